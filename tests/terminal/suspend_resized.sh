# A terminal resized while the run is suspended: the resize went to the
# shell, not to the stopped program, so fg must draw for the size the
# terminal has then, the notice on a small one, and back at 80x25 the same
# screen in its colours at the same key wait.
source "$(dirname "$0")/harness.bash"

make_dictionary
run_to_wrod "'$program' letter.txt"
screen=$(pane_text)
colours=$(pane_attributes)

tmux_ send-keys C-z
pane_wait_for 'Stopped'
pane_resize 60 20
pane_type 'fg'
pane_wait_for '^RIZEVEVI needs a terminal of 80x24; this one is 60x20 *$'

pane_resize 80 25
expect_soon pane_shows "back at 80x25 the terminal" "$screen" "$colours"

tmux_ send-keys s
pane_wait_for '^\$ $'
pane_type 'echo "status=$?"'
pane_wait_for '^status=0$'
echo "suspend resized: ok"
