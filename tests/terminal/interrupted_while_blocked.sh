# A run blocked in a system call that no key can end, the open of a FIFO
# nobody writes for the backup copy, still ends by a signal at once: the
# terminal given back in its normal mode, the status that of the signal, no
# process left. So does a run whose terminal goes away.
source "$(dirname "$0")/harness.bash"

make_dictionary
mkfifo "$work/held.txt"
title='^ │ VOCRA V3.1 \(XMS\) Speller             CORVANE SOFTWARE  *│ *$'

# Starts the program on the FIFO in a fresh pane and sets pid once it blocks.
start_blocked() {
  pane_start
  # Quit would leave a core dump in the work directory.
  pane_type "ulimit -c 0; '$program' held.txt"
  pane_wait_for '^ +Making Backup File\.\.\.\.'
  pid=$(pane_program_pid) || fail "$1: the program's process is not found"
}

# How the signal is sent, and the status the shell then sees (128 + signal).
cases=(
  "key C-c 130"
  "key C-\\ 131"
  "kill TERM 143"
  "kill HUP 129"
)
for case in "${cases[@]}"; do
  read -r how what status <<<"$case"
  start_blocked "$case"
  if [[ $how == key ]]; then
    tmux_ send-keys "$what"
  else
    kill -s "$what" "$pid"
  fi
  expect_ended_by_signal "$case" "$pid" "$status" "$title"
  # The failed open ends the run by the signal, not by the access error.
  ! pane_text | grep -q 'FATAL ERROR' || fail "$case: the fatal-error banner is shown"
  echo "interrupted by $how $what in the open of a FIFO: ok"
done

# The terminal goes away with its tmux server: the hang-up ends the run.
start_blocked "hang-up"
tmux_ kill-server
process_ends "$pid" || fail "hang-up: process $pid lives on after its terminal is gone"
echo "hang-up in the open of a FIFO: ok"
