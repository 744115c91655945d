# A terminal that cannot place the cursor is refused at start, on standard
# error with status 1, before any file is written.
source "$(dirname "$0")/harness.bash"

make_dictionary
printf 'This is a wrod\n' >"$work/letter.txt"

pane_start
pane_type "run() { TERM=dumb '$program' letter.txt 2>err.txt; echo \"status=\$?\"; }"
pane_type 'clear; run'
pane_wait_for '^status=1$'
[[ $(cat "$work/err.txt") == 'rizevevi: the terminal of type "dumb" cannot place the cursor' ]] ||
  fail "standard error reads: $(cat "$work/err.txt")"
[[ $(pane_text | grep '[^ ]') == $'status=1\n$ ' ]] || fail "the refusal wrote on the terminal"
[[ ! -e $work/letter.!S! && ! -e $work/vocra.\$\$\$ && ! -e $work/user.dic ]] ||
  fail "a file was written: $(ls "$work")"
[[ $(cat "$work/letter.txt") == 'This is a wrod' ]] || fail "the document changed"
expect_normal_modes
echo "dumb terminal: ok"

# A TERM that would set the window title and hide what follows is named in
# the refusal with its control bytes shown, never sent to the terminal.
printf '%s\n' "TERM=\$'\\e]0;owned\\a\\e[8m' '$program' letter.txt 2>err.txt; echo \"status=\$?\"" >"$work/odd_term.sh"
pane_type 'clear; bash odd_term.sh'
pane_wait_for '^status=1$'
[[ $(cat "$work/err.txt") == 'rizevevi: cannot set up the terminal of type "\033]0;owned\007\033[8m"' ]] ||
  fail "standard error reads: $(cat -v "$work/err.txt")"
[[ ! -e $work/letter.!S! && ! -e $work/vocra.\$\$\$ ]] || fail "a file was written: $(ls "$work")"
echo "control bytes in TERM: ok"
