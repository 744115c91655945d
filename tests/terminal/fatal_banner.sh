# The fatal-error banner stays on the terminal after the program ends, in
# place of what the terminal showed before, with the line on standard error
# that says why and the shell's prompt after it.
source "$(dirname "$0")/harness.bash"

make_dictionary

pane_start
pane_type 'echo EARLIER OUTPUT'
pane_wait_for '^EARLIER OUTPUT$'
pane_type "'$program' missing.txt; echo \"status=\$?\""
pane_wait_for '^status='

mapfile -t rows < <(pane_text)
expected=(
  "CORVANE SOFTWARE"
  ""
  "VOCRA V3.1 (XMS)"
  "FATAL ERROR: Unable To Access: missing.txt"
  ""
  "rizevevi: missing.txt: No such file or directory"
  "status=2"
)
for ((row = 1; row <= ${#expected[@]}; row++)); do
  actual=${rows[row - 1]%"${rows[row - 1]##*[! ]}"}  # without trailing blanks
  [[ $actual == "${expected[row - 1]}" ]] ||
    fail "row $row reads '$actual', expected '${expected[row - 1]}'"
done
pane_text | grep -q 'EARLIER OUTPUT' && fail "the terminal's earlier contents came back"

# The terminal is in its normal mode: what is typed is echoed and runs.
expect_normal_modes
pane_type 'echo "typed and run: $((6 * 7))"'
pane_wait_for '^typed and run: 42$'
[[ $(tmux_ display -p '#{cursor_flag}') == 1 ]] || fail "the cursor stays hidden"
echo "fatal banner: ok"
