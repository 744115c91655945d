# A fault's signal at a prompt gives the terminal back there and then: the
# normal screen, the cursor shown, the modes of before, and the process ends
# by that very signal, leaving the document as it was.
source "$(dirname "$0")/harness.bash"

make_dictionary
for case in "SEGV 139" "ABRT 134" "BUS 135" "FPE 136" "XCPU 152"; do
  read -r what status <<<"$case"
  run_to_wrod "ulimit -c 0; '$program' letter.txt"
  pid=$(pane_program_pid) || fail "$what: the program's process is not found"
  kill -s "$what" "$pid"
  pane_wait_for '^\$ $'
  expect_screen_given_back "$what"
  pane_type 'echo "status=$?"'
  pane_wait_for "^status=$status\$"
  expect_normal_modes
  process_ends "$pid" || fail "$what: process $pid lives on"
  [[ $(cat "$work/letter.txt") == "This is a wrod" ]] || fail "$what: the document was changed"
  echo "ended by SIG$what at a key: ok"
done
