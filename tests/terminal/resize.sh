# The screen follows the terminal's size while the program waits for a key:
# one smaller than 80x24, even by one row or one column, shows a notice of
# the size needed and drops the keys typed meanwhile, a larger one shows the
# whole screen at its top-left, and back at 80x25 nothing is lost.
source "$(dirname "$0")/harness.bash"

make_dictionary
run_to_wrod "'$program' letter.txt; echo \"status=\$?\""
full=$(pane_text)

for size in 80x23 79x24 79x25; do
  tmux_ resize-window -x "${size%x*}" -y "${size#*x}"
  pane_wait_for "^RIZEVEVI needs a terminal of 80x24; this one is $size *\$"
  [[ $(pane_text | sed -n 2p) == 'Ctrl-C quits and leaves the document as it was.'* ]] ||
    fail "the $size notice does not say how to leave"
  [[ $(pane_text | grep -c '[^ ]') == 2 ]] || fail "the $size terminal shows more than the notice"
done

tmux_ resize-window -x 40 -y 10
pane_wait_for '^RIZEVEVI needs a terminal of 80x24; this *$'
pane_wait_for '^one is 40x10 *$'
pane_wait_for '^Ctrl-C quits and leaves the document as *$'
pane_wait_for '^it was\. *$'
[[ $(pane_text | grep -c '[^ ]') == 4 ]] || fail "the 40x10 terminal shows more than the notice"
tmux_ resize-window -x 79 -y 30
pane_wait_for '^RIZEVEVI needs a terminal of 80x24; this one is 79x30 *$'
# Answers typed at a prompt nobody can see are dropped: A would add the word.
tmux_ send-keys a
sleep 0.3

tmux_ resize-window -x 100 -y 30
pane_wait_for '^This is a wrod {86}$'
large=$(pane_text)
expected=$(sed "s/\$/$(repeat ' ' 20)/" <<<"$full"; for _ in 1 2 3 4 5; do repeat ' ' 100; echo; done)
[[ $large == "$expected" ]] || fail "the 100x30 terminal shows:
$large"

tmux_ resize-window -x 80 -y 25
pane_wait_for '^This is a wrod {66}$'
# The first row can come back before the rest of the redraw on a busy machine.
for ((tries = 0; tries < 30; tries++)); do
  [[ $(pane_text) == "$full" ]] && break
  sleep 0.1
done
[[ $(pane_text) == "$full" ]] || fail "back at 80x25 the screen is not the one before"

# The program still takes its keys: Q ends the check.
tmux_ send-keys q
pane_wait_for '^status=0$'
[[ ! -e $work/user.dic ]] || fail "a key typed at the notice added the word"
echo "resize: ok"
