# A stack limit smaller than the terminal library needs is raised where the
# hard limit allows, and the run goes on as any other; where it does not,
# the start is refused with the reason and status 1, before any file is
# written, rather than die by SIGSEGV.
source "$(dirname "$0")/harness.bash"

make_dictionary
run_to_wrod "(ulimit -S -s 100; exec '$program' letter.txt); echo status=\$?"
tmux_ send-keys Q
pane_wait_for '^status=0 *$'
[[ $(cat "$work/letter.txt") == $'This is a wrod\r' ]] || fail "the document is not written back"
echo "a soft stack limit of 100 KB: ok"

rm -f "$work/letter.!S!"
pane_start
pane_type "(ulimit -s 100; exec '$program' letter.txt 2>err.txt); echo status=\$?"
pane_wait_for '^status=1 *$'
[[ $(cat "$work/err.txt") == 'rizevevi: the stack limit (ulimit -s) of 100 KB is too small: the terminal needs 256 KB' ]] ||
  fail "standard error reads: $(cat "$work/err.txt")"
[[ ! -e $work/letter.!S! && ! -e $work/vocra.\$\$\$ ]] || fail "a file was written: $(ls "$work")"
echo "a hard stack limit of 100 KB: refused, ok"
