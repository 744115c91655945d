# A FIFO as the document never holds the program: it is refused at once with
# its access error, and nothing is written. Quit and the loss of the terminal
# at a key wait end the run by their signals, the terminal given back, no
# process left.
source "$(dirname "$0")/harness.bash"

make_dictionary
mkfifo "$work/held.txt"
pane_start
pane_type "'$program' held.txt; echo \"status=\$?\""
pane_wait_for '^FATAL ERROR: Unable To Access: held\.txt'
pane_wait_for '^status=2$'
[[ ! -e $work/held.!S! && ! -e $work/vocra.\$\$\$ ]] || fail "a file was written for the FIFO"
expect_normal_modes
echo "a FIFO as the document is refused at once: ok"

start_at_prompt() {
  run_to_wrod "ulimit -c 0; '$program' letter.txt"
  pid=$(pane_program_pid) || fail "$1: the program's process is not found"
}

start_at_prompt quit
tmux_ send-keys 'C-\'
expect_ended_by_signal quit "$pid" 131 '^Unknown word wrod \[A\]dd'
echo "quit at a key: ok"

# The terminal goes away with its tmux server: the hang-up ends the run.
start_at_prompt hang-up
tmux_ kill-server
process_ends "$pid" || fail "hang-up: process $pid lives on after its terminal is gone"
[[ $(cat "$work/letter.txt") == "This is a wrod" ]] || fail "hang-up: the document was changed"
echo "hang-up at a key: ok"
