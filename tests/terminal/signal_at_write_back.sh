# A termination or a hang-up while "Writing Updated File...." shows waits
# until the document and the dictionaries are saved, then ends the run by
# that signal: the corrected document and the word added are both there.
source "$(dirname "$0")/harness.bash"

printf '%s\r\n' A AND CHECK IS THE THIS WORD >"$work/vocra.dic"
# A large document, so that its write-back lasts long enough to be held.
document() {
  printf 'A zorp and a wrod qqq\r\n'
  head -n 3000000 < <(yes $'this is a word check the word this is\r')
}

for signal in TERM HUP; do
  document >"$work/letter.txt"
  rm -f "$work/user.dic"
  pane_start
  pane_type "sh -c \"'$program' letter.txt; exit \\\$?\""
  pane_wait_for '^Unknown word zorp '
  pid=$(program_under_sh) || fail "SIG$signal: the program's process is not found"
  tmux_ send-keys A
  pane_wait_for '^Unknown word wrod '
  tmux_ send-keys M
  pane_wait_for 'Enter correction'
  tmux_ send-keys word Enter
  pane_wait_for '^Unknown word qqq '
  tmux_ send-keys Q
  # Stopped as it writes the new document file, so that the signal comes
  # during the write-back however loaded the machine: a stopped process
  # takes its signals when it goes on.
  watch_for "$work/.letter.txt.??????"
  kill -STOP "$pid"
  [[ -e $work/vocra.\$\$\$ ]] || fail "SIG$signal: the write-back was over before the stop"
  pane_wait_for 'Writing Updated File\.\.\.\.'
  kill -s "$signal" "$pid"
  kill -CONT "$pid"
  expect_ended_by_signal "SIG$signal" "$pid" $((128 + $(kill -l "$signal"))) '.'
  [[ $(head -n 1 "$work/letter.txt") == $'A zorp and a word qqq\r' ]] ||
    fail "SIG$signal: the document was not written back: $(head -c 60 "$work/letter.txt")"
  cmp -s <(tail -n +2 "$work/letter.txt") <(document | tail -n +2) || fail "SIG$signal: the document's rest changed"
  [[ $(cat "$work/user.dic" 2>/dev/null) == $'ZORP\r' ]] || fail "SIG$signal: the word added is not in user.dic"
  [[ ! -e $work/vocra.\$\$\$ ]] || fail "SIG$signal: vocra.\$\$\$ is left behind"
  echo "SIG$signal during the write-back waits until everything is saved: ok"
done
