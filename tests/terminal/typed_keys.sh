# Keys typed on the real terminal reach the program as PC keys: a non-ASCII
# character as its code page 437 code (and shown as its glyph), Backspace and
# Left-arrow erasing, a lone Escape once the input falls quiet, and other
# extended keys ignored without leaking a byte of their sequences.
source "$(dirname "$0")/harness.bash"

make_dictionary
run_to_wrod "'$program' letter.txt; echo \"status=\$?\""
tmux_ send-keys m
pane_wait_for '^Enter correction: *$'

tmux_ send-keys -l 'wö'
tmux_ send-keys Escape
pane_wait_for '^Enter correction: wö← *$'
tmux_ send-keys BSpace
tmux_ send-keys -l 'X'
tmux_ send-keys Left Up Down F1 F5 F12 Home End PageUp PageDown IC DC
tmux_ send-keys -l 'rd'
pane_wait_for '^Enter correction: wörd *$'
tmux_ send-keys Enter
pane_wait_for '^status=0$'

# The correction went into the document in code page 437, ö being 148.
expected=$(printf 'This is a w\x94rd\r\n' | od -An -tx1)
actual=$(od -An -tx1 "$work/letter.txt")
[[ $actual == "$expected" ]] || fail "the document holds:$actual, expected:$expected"
echo "typed keys: ok"
