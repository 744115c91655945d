# A run killed outright while it writes the checked text of a 195 MB
# document back leaves the document as it was, whole; the next run then makes
# its backup from the whole document and replaces the leftovers of the first.
source "$(dirname "$0")/harness.bash"

make_dictionary
# CR LF lines throughout, so that after Q the text written back is the same
# bytes as the document.
document() {
  printf 'This is a wrod\r\n'
  head -n 5000000 < <(yes $'this is a word check the word this is\r')
}
document >"$work/letter.txt"

pane_start
pane_type "'$program' letter.txt; echo status=\$?"
pane_wait_for '^Unknown word wrod '
pid=$(pane_program_pid) || fail "the program's process is not found"
tmux_ send-keys Q
# The new document is made beside it under a name of its own:
# .letter.txt.XXXXXX. It is watched without a pause and without starting a
# process, since on an idle machine it is written and renamed within moments.
new_file_written() {
  local file
  for file in "$work"/.letter.txt.??????; do
    [[ -s $file ]] && return 0
  done
  return 1
}
# Copying 195 MB into vocra.$$$ comes first: on a loaded machine that takes a while.
deadline=$((SECONDS + 300))
until new_file_written; do
  ((SECONDS < deadline)) || fail "the new document file never appeared"
done
kill -KILL "$pid"
pane_wait_for '^status=137 *$'
cmp -s "$work/letter.txt" <(document) || fail "the killed run changed the document"
echo "killed while writing back: the document is whole"

pane_start
pane_type "'$program' letter.txt; echo status=\$?"
pane_wait_for '^Unknown word wrod '
tmux_ send-keys Q
# The whole write-back of 195 MB, twice over.
run_ended() { pane_text | grep -q '^status='; }
wait_until 300 run_ended || fail "the next run did not end"
pane_wait_for '^status=0$'
cmp -s "$work/letter.!S!" <(document) || fail "the next run's backup is not the whole document"
cmp -s "$work/letter.txt" <(document) || fail "the next run changed the document"
[[ ! -e $work/vocra.\$\$\$ ]] || fail "vocra.\$\$\$ is left behind"
echo "the next run: whole backup, whole document: ok"
