# The start-up screen on a real 80x25 terminal: the title bar's frame,
# title and shadow, each cell in its colours. The program is stopped while it
# makes the backup copy of a large document, so it stays on this screen.
source "$(dirname "$0")/harness.bash"

make_dictionary
start_held_at_backup

blank=$(repeat ' ' 80)
line=$(repeat '─' 75)
title='VOCRA V3.1 (XMS) Speller             CORVANE SOFTWARE'
expected_text=(
  "$blank"
  " ┌$line┐▀ "
  " │ $title$(repeat ' ' 21)│  "
  " └$line┘  "
  "  $(repeat '▄' 77) "
)
for ((row = 6; row <= 22; row++)); do expected_text+=("$blank"); done
expected_text+=("$(repeat ' ' 27)Making Backup File....$(repeat ' ' 31)" "$blank" "$blank")

# Blue on light grey (71) everywhere but the box, black on green (20), its
# shadow in light grey on black (07), and the status window, black on light
# grey (70).
grey=$(repeat 71 80)
box_row="71$(repeat 20 77)0771"
expected_attributes=("$grey" "$box_row" "$box_row" "$box_row" "7171$(repeat 07 77)71")
for ((row = 6; row <= 21; row++)); do expected_attributes+=("$grey"); done
expected_attributes+=("$(repeat 70 80)" "$(repeat 70 80)" "$(repeat 70 80)" "$grey")

# Succeeds when the pane is the start-up screen, cell for cell, else says
# why and fails: on a busy machine the screen can reach the pane in pieces.
is_startup_screen() {
  local text_rows attribute_rows row
  mapfile -t text_rows < <(pane_text)
  mapfile -t attribute_rows < <(pane_attributes)
  ((${#text_rows[@]} == 25)) || { echo "the pane has ${#text_rows[@]} rows of text"; return 1; }
  ((${#attribute_rows[@]} == 25)) || { echo "the pane has ${#attribute_rows[@]} rows of colours"; return 1; }
  for ((row = 1; row <= 25; row++)); do
    [[ ${text_rows[row - 1]} == "${expected_text[row - 1]}" ]] ||
      { echo "row $row reads '${text_rows[row - 1]}', expected '${expected_text[row - 1]}'"; return 1; }
    [[ ${attribute_rows[row - 1]} == "${expected_attributes[row - 1]}" ]] ||
      { echo "row $row has colours ${attribute_rows[row - 1]}, expected ${expected_attributes[row - 1]}"; return 1; }
  done
  # The title itself, by its place: columns 4 to 56 of row 3.
  [[ ${text_rows[2]:3:53} == "$title" ]] || { echo "columns 4-56 of row 3 read '${text_rows[2]:3:53}'"; return 1; }
}
expect_soon is_startup_screen

# The cursor is hidden while the program runs.
[[ $(tmux_ display -p '#{cursor_flag}') == 0 ]] || fail "the cursor is visible during the run"

kill -KILL "$pid"
process_ends "$pid" || fail "process $pid lives on"
echo "start-up screen: ok"
