# Alt and Ctrl with keys reach the program as the PC's extended keys: Alt+A
# at the prompt neither quits (Escape) nor adds the word (A), and Ctrl+Left,
# Alt+Left and Alt+B in the correction neither erase nor type.
source "$(dirname "$0")/harness.bash"

make_dictionary
run_to_wrod "'$program' letter.txt; echo \"status=\$?\""
tmux_ send-keys M-a
tmux_ send-keys m
pane_wait_for '^Enter correction: *$'

tmux_ send-keys -l 'wx'
tmux_ send-keys C-Left M-Left M-b
tmux_ send-keys -l 'y'
pane_wait_for '^Enter correction: wxy *$'
tmux_ send-keys BSpace BSpace
tmux_ send-keys -l 'ord'
tmux_ send-keys Enter
pane_wait_for '^status=0$'
[[ $(cat "$work/letter.txt") == $'This is a word\r' ]] || fail "the document holds: $(od -c "$work/letter.txt")"
[[ ! -e $work/user.dic ]] || fail "Alt+A added the word"
echo "alt keys: ok"
