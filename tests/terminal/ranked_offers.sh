# --ranked on the real binary in a terminal: key C offers the likeliest
# correction first, read with vocra.frq beside vocra.dic, on the screen and
# with the keys of the search in stored order, and Y puts it in the document.
source "$(dirname "$0")/harness.bash"

printf '%s\r\n' A IS ROD THIS WOOD WORD WORDS WORLD >"$work/vocra.dic"
printf '%s\n' 'A 10' 'IS 10' 'ROD 35' 'THIS 10' 'WOOD 20' 'WORD 10' 'WORDS 20' 'WORLD 10' >"$work/vocra.frq"
printf 'This is a wrod\n' >"$work/letter.txt"

pane_start
pane_type "'$program' --ranked letter.txt; echo status=\$?"
pane_wait_for '^Unknown word wrod '
tmux_ send-keys C
pane_wait_for '^Replace wrod With word Yes No Continue *$'
tmux_ send-keys y
pane_wait_for '^status=0$'
expect_normal_modes
cmp -s "$work/letter.txt" <(printf 'This is a word\r\n') || fail "--ranked wrote: $(od -c "$work/letter.txt" | head -5)"
echo "--ranked in a terminal: ok"
