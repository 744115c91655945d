# The start-up screen on a real 80x25 terminal: the title bar's frame,
# title and shadow, each cell in its colours. The program is stopped while it
# makes the backup copy of a large document, so it stays on this screen.
source "$(dirname "$0")/harness.bash"

make_dictionary
start_held_at_backup

text=$(pane_text)
attributes=$(pane_attributes)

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

mapfile -t text_rows <<<"$text"
mapfile -t attribute_rows <<<"$attributes"
((${#text_rows[@]} == 25)) || fail "the pane has ${#text_rows[@]} rows of text"
((${#attribute_rows[@]} == 25)) || fail "the pane has ${#attribute_rows[@]} rows of colours"
for ((row = 1; row <= 25; row++)); do
  [[ ${text_rows[row - 1]} == "${expected_text[row - 1]}" ]] ||
    fail "row $row reads '${text_rows[row - 1]}', expected '${expected_text[row - 1]}'"
  [[ ${attribute_rows[row - 1]} == "${expected_attributes[row - 1]}" ]] ||
    fail "row $row has colours ${attribute_rows[row - 1]}, expected ${expected_attributes[row - 1]}"
done

# The title itself, by its place: columns 4 to 56 of row 3.
row3=${text_rows[2]}
[[ ${row3:3:53} == "$title" ]] || fail "columns 4-56 of row 3 read '${row3:3:53}'"

# The cursor is hidden while the program runs.
[[ $(tmux_ display -p '#{cursor_flag}') == 0 ]] || fail "the cursor is visible during the run"

kill -KILL "$pid"
process_ends "$pid" || fail "process $pid lives on"
echo "start-up screen: ok"
