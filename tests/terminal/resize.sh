# The screen follows the terminal's size while the program waits for a key:
# one smaller than 80x24, even by one row or one column, shows a notice of
# the size needed and drops the keys typed meanwhile, a larger one shows the
# whole screen at its top-left, and back at 80x25 nothing is lost.
source "$(dirname "$0")/harness.bash"

# Succeeds when the pane holds nothing but the rows of the notice that
# match the patterns (ERE), in order from the top.
shows_the_notice_alone() {
  local shown row=0 pattern
  shown=$(pane_text)
  for pattern in "$@"; do
    ((++row))
    sed -n "${row}p" <<<"$shown" | grep -Eq -- "$pattern" || { echo "row $row of the notice reads:"; echo "$shown"; return 1; }
  done
  [[ $(grep -c '[^ ]' <<<"$shown") == "$#" ]] || { echo "the terminal shows more than the notice:"; echo "$shown"; return 1; }
}

make_dictionary
run_to_wrod "'$program' letter.txt; echo \"status=\$?\""
pane_wait_for '^This is a wrod {66}$'
full=$(pane_text)

for size in 80x23 79x24 79x25; do
  tmux_ resize-window -x "${size%x*}" -y "${size#*x}"
  expect_soon shows_the_notice_alone "^RIZEVEVI needs a terminal of 80x24; this one is $size *\$" \
    '^Ctrl-C quits and leaves the document as it was\. *$'
done

tmux_ resize-window -x 40 -y 10
expect_soon shows_the_notice_alone '^RIZEVEVI needs a terminal of 80x24; this *$' '^one is 40x10 *$' \
  '^Ctrl-C quits and leaves the document as *$' '^it was\. *$'
tmux_ resize-window -x 79 -y 30
pane_wait_for '^RIZEVEVI needs a terminal of 80x24; this one is 79x30 *$'
# Answers typed at a prompt nobody can see are dropped: A would add the word.
# The key reaches the terminal before the resize that follows it, and the
# program reads it behind the notice.
tmux_ send-keys a
wait_for_tty unread 0

tmux_ resize-window -x 100 -y 30
expected=$(sed "s/\$/$(repeat ' ' 20)/" <<<"$full"; for _ in 1 2 3 4 5; do repeat ' ' 100; echo; done)
expect_soon pane_shows "the 100x30 terminal" "$expected"

tmux_ resize-window -x 80 -y 25
expect_soon pane_shows "back at 80x25 the terminal" "$full"

# The program still takes its keys: Q ends the check.
tmux_ send-keys q
pane_wait_for '^status=0$'
[[ ! -e $work/user.dic ]] || fail "a key typed at the notice added the word"
echo "resize: ok"
