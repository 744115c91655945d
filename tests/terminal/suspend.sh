# Ctrl-Z suspends the run with the terminal in its normal mode, and fg
# brings back the same screen, in its colours, at the same key wait.
source "$(dirname "$0")/harness.bash"

make_dictionary
run_to_wrod "'$program' letter.txt"
screen=$(pane_text)
colours=$(pane_attributes)

tmux_ send-keys C-z
pane_wait_for 'Stopped'
expect_normal_modes
pane_type 'fg'
expect_soon pane_shows "after fg the terminal" "$screen" "$colours"

tmux_ send-keys s
pane_wait_for '^\$ $'
pane_type 'echo "status=$?"'
pane_wait_for '^status=0$'
echo "suspend: ok"
