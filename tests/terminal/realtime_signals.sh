# A real-time signal at a prompt, whose default ends the process, ends the run
# the way the other ending signals do: the terminal given back in its normal
# mode, the process ended by that very signal, the document as it was. Their
# numbers are only known at run time, so they are asked of the shell.
source "$(dirname "$0")/harness.bash"

make_dictionary

lowest=$(kill -l RTMIN)
highest=$(kill -l RTMAX)
for number in "$lowest" $(((lowest + highest) / 2)) "$highest"; do
  run_to_wrod "'$program' letter.txt"
  pid=$(pane_program_pid) || fail "signal $number: the program's process is not found"
  kill -n "$number" "$pid"
  expect_ended_by_signal "signal $number" "$pid" $((128 + number)) '^Unknown word wrod \[A\]dd'
  [[ $(cat "$work/letter.txt") == "This is a wrod" ]] || fail "signal $number: the document was changed"
  echo "ended by real-time signal $number at a key: ok"
done
