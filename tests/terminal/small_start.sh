# A run started in a terminal smaller than 80x24: the notice names the size
# needed while the start-up work goes on behind it, the keys typed meanwhile
# are dropped, and at 80x25 the run shows its prompt and goes on from there.
source "$(dirname "$0")/harness.bash"

make_dictionary
printf 'This is a wrod\n' >"$work/letter.txt"

pane_start
tmux_ resize-window -x 60 -y 20
pane_type "clear; '$program' letter.txt; echo \"status=\$?\""
pane_wait_for '^RIZEVEVI needs a terminal of 80x24; this one is 60x20 *$'
notice_alone() {
  [[ $(pane_text | grep -c '[^ ]') == 2 ]] || { echo "the 60x20 terminal shows more than the notice"; return 1; }
}
expect_soon notice_alone
# The backup is made and checking has begun, with nobody pressing a key.
checking_begun() { [[ -e $work/letter.!S! && -e $work/vocra.\$\$\$ ]]; }
wait_until "$patience" checking_begun || fail "the run did not go on behind the notice"
# The key reaches the terminal before the resize that follows it, and the
# program reads it behind the notice.
tmux_ send-keys a
wait_for_tty unread 0

tmux_ resize-window -x 80 -y 25
pane_wait_for '^Unknown word wrod \[A\]dd  \[I\]gnore  \[C\]orrect  \[M\]anual  \[S\]kip *$'
page_back() {
  [[ $(pane_text | sed -n 1p) == "This is a wrod"* ]] || { echo "the page is not back at the top"; return 1; }
  [[ $(pane_attributes | sed -n 1p) == "$(repeat 70 10)$(repeat 4f 4)$(repeat 70 66)" ]] ||
    { echo "the page row has the colours $(pane_attributes | sed -n 1p)"; return 1; }
}
expect_soon page_back

tmux_ send-keys m
pane_wait_for '^Enter correction: *$'
tmux_ send-keys -l 'word'
tmux_ send-keys Enter
pane_wait_for '^status=0$'
[[ $(cat "$work/letter.txt") == $'This is a word\r' ]] || fail "the document holds: $(od -c "$work/letter.txt")"
[[ ! -e $work/user.dic ]] || fail "the key typed at the notice added the word"
echo "small start: ok"
