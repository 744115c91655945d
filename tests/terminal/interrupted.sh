# A run ended by a signal while it waits for a key gives the terminal back in
# its normal mode, without the terminal library's leftovers, ends by that very
# signal, and leaves the document as it was.
source "$(dirname "$0")/harness.bash"

make_dictionary

# How the signal is sent, and the status the shell then sees (128 + signal).
cases=(
  "key C-c 130"
  "kill TERM 143"
  "kill HUP 129"
  "kill USR1 138"
  "kill ALRM 142"
  "kill PROF 155"
)
for case in "${cases[@]}"; do
  read -r how what status <<<"$case"
  run_to_wrod "'$program' letter.txt"
  pid=$(pane_program_pid) || fail "$case: the program's process is not found"
  if [[ $how == key ]]; then
    tmux_ send-keys "$what"
  else
    kill -s "$what" "$pid"
  fi
  expect_ended_by_signal "$case" "$pid" "$status" '^Unknown word wrod \[A\]dd'
  [[ $(cat "$work/letter.txt") == "This is a wrod" ]] || fail "$case: the document was changed"
  echo "interrupted by $how $what at a key: ok"
done
