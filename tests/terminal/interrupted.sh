# A run ended by a signal gives the terminal back in its normal mode, without
# the terminal library's leftovers, and ends by that very signal.
source "$(dirname "$0")/harness.bash"

make_dictionary

# How the signal is sent, and the status the shell then sees (128 + signal).
cases=(
  "key C-c 130"
  "kill TERM 143"
  "kill HUP 129"
)
for case in "${cases[@]}"; do
  read -r how what status <<<"$case"
  rm -f "$work/held.txt"
  mkfifo "$work/held.txt"
  pane_start
  # The status is asked for on a line of its own: a shell drops the rest of
  # a command line whose command died of an interrupt.
  pane_type "'$program' held.txt"
  pane_wait_for '^ +Making Backup File\.\.\.\.'
  if [[ $how == key ]]; then
    tmux_ send-keys "$what"
  else
    pid=$(pane_program_pid) || fail "$case: the program's process is not found"
    kill -s "$what" "$pid"
  fi
  # The program holds the signal while the open of the FIFO blocks and acts
  # on it at its next screen update.
  release_fifo "$work/held.txt"
  pane_wait_for '^\$ $'
  text=$(pane_text)
  # What the terminal library sends belongs on the wire, never on the screen.
  if grep -Eq $'\e|\\^\\[|\\[\\?[0-9]+[hl]' <<<"$text"; then
    fail "$case: control sequences show on the screen"
  fi
  # The screen the program last showed is left in plain text above the prompt.
  grep -q '^ │ VOCRA V3.1 (XMS) Speller             CORVANE SOFTWARE  *│ *$' <<<"$text" ||
    fail "$case: the last screen is not left on the terminal"
  pane_type 'echo "status=$?"'
  pane_wait_for "^status=$status\$"
  expect_normal_modes
  echo "interrupted by $how $what: ok"
done
