# A run that ends normally leaves a cleared terminal in its normal mode, the
# cursor visible at the top-left, where the shell goes on.
source "$(dirname "$0")/harness.bash"

make_dictionary
printf 'This is the word\n' >"$work/letter.txt"

pane_start
pane_type 'echo EARLIER OUTPUT'
pane_wait_for '^EARLIER OUTPUT$'
pane_type "'$program' letter.txt; echo \"status=\$?\""
pane_wait_for '^status='

mapfile -t rows < <(pane_text)
[[ ${rows[0]} =~ ^status=0\ *$ ]] || fail "row 1 reads '${rows[0]}', expected the status at the top-left"
[[ ${rows[1]} =~ ^\$\ *$ ]] || fail "row 2 reads '${rows[1]}', expected the prompt"
for ((row = 3; row <= 25; row++)); do
  [[ ${rows[row - 1]} =~ ^\ *$ ]] || fail "row $row is not blank: '${rows[row - 1]}'"
done
[[ $(tmux_ display -p '#{cursor_flag}') == 1 ]] || fail "the cursor stays hidden"
expect_normal_modes
echo "exit screen: ok"
