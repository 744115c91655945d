# The 80x24 that most terminals open at: the run goes on there, its rows 1
# to 24 cell for cell as at 80x25, since row 25 never holds a character. One
# row or one column fewer shows the size notice, and the run goes on once
# the terminal has 80x24.
source "$(dirname "$0")/harness.bash"

make_dictionary
run_to_wrod "'$program' letter.txt; echo \"status=\$?\""
text_25=$(pane_text | head -n 24)
colours_25=$(pane_attributes | head -n 24)
[[ $(pane_text | sed -n 25p) =~ ^\ *$ && $(pane_attributes | sed -n 25p) == "$(repeat 0f 80)" ]] ||
  fail "row 25 holds something at 80x25"
tmux_ send-keys q
pane_wait_for '^status=0$'

printf 'This is a wrod\n' >"$work/letter.txt"
pane_start
pane_resize 80 24
pane_type "'$program' letter.txt; echo \"status=\$?\""
pane_wait_for '^Unknown word wrod '
[[ $(pane_text | wc -l) == 24 ]] || fail "the pane is not 24 rows high"
[[ $(pane_text) == "$text_25" ]] || fail "at 80x24 the screen reads:
$(pane_text)"
[[ $(pane_attributes) == "$colours_25" ]] || fail "at 80x24 the colours are:
$(pane_attributes)"
tmux_ send-keys m
pane_wait_for '^Enter correction: *$'
tmux_ send-keys -l 'word'
tmux_ send-keys Enter
pane_wait_for '^status=0$'
[[ $(cat "$work/letter.txt") == $'This is a word\r' ]] || fail "the document holds: $(od -c "$work/letter.txt")"

for size in 79x24 80x23; do
  printf 'This is a wrod\n' >"$work/letter.txt"
  pane_start
  pane_resize "${size%x*}" "${size#*x}"
  pane_type "'$program' letter.txt; echo \"status=\$?\""
  pane_wait_for "^RIZEVEVI needs a terminal of 80x24; this one is $size *\$"
  [[ $(pane_text | grep -c '[^ ]') == 2 ]] || fail "the $size terminal shows more than the notice"
  pane_resize 80 24
  pane_wait_for '^Unknown word wrod '
  [[ $(pane_text) == "$text_25" ]] || fail "from $size to 80x24 the screen reads:
$(pane_text)"
  tmux_ send-keys q
  pane_wait_for '^status=0$'
done
echo "terminal 80x24: ok"
