# The screen in a locale that is not UTF-8 and in one that is: the start-up
# screen's box and shadow and a page of text, row by row, each glyph in one
# cell. Where the terminal's character set is ASCII, nothing else reaches it.
source "$(dirname "$0")/harness.bash"

make_dictionary
blank=$(repeat ' ' 80)
title='VOCRA V3.1 (XMS) Speller             CORVANE SOFTWARE'
# The page: an unknown word, then e acute, a horizontal line and a full block.
printf 'This is a wrod \x82\xc4\xdb\n' >"$work/page.txt"

# Checks both screens in LANG=$1, where the frame's corners, its line, the
# shadow's upper and lower half blocks and the page's three glyphs show as
# the rest of the arguments say.
#   check_locale LANG CORNERS LINE UPPER LOWER GLYPHS
check_locale() {
  local corners=$2 line=$3 upper=$4 lower=$5 glyphs=$6 rows row
  pane_lang=$1
  pane_output="$work/written-$1"
  start_held_at_backup
  rows=(
    "$blank"
    " ${corners:0:1}$(repeat "$line" 75)${corners:1:1}$upper "
    " │ $title$(repeat " " 21)│  "
    " ${corners:2:1}$(repeat "$line" 75)${corners:3:1}  "
    "  $(repeat "$lower" 77) "
  )
  for ((row = 6; row <= 22; row++)); do rows+=("$blank"); done
  rows+=("$(repeat ' ' 27)Making Backup File....$(repeat ' ' 31)" "$blank" "$blank")
  expect_soon pane_rows "${rows[@]}"
  kill -KILL "$pid"
  process_ends "$pid" || fail "process $pid lives on"

  pane_start
  pane_type "'$program' page.txt"
  pane_wait_for '^Unknown word wrod '
  rows=("This is a wrod $glyphs$(repeat ' ' 62)")
  for ((row = 2; row <= 21; row++)); do rows+=("$blank"); done
  rows+=("$(printf '%-80s' 'Unknown word wrod [A]dd  [I]gnore  [C]orrect  [M]anual  [S]kip')" "$blank" "$blank" "$blank")
  expect_soon pane_rows "${rows[@]}"
  tmux_ send-keys Escape
  pane_wait_for '^\$ '
}

check_locale C.UTF-8 '┌┐└┘' '─' '▀' '▄' 'é─█'
# The frame, the line and the block in the terminal's line drawing; the
# half blocks, which it lacks, and e acute as their ASCII stand-ins.
check_locale C '┌┐└┘' '─' '"' '_' 'e─█'
for lang in C.UTF-8 C; do
  [[ -s $work/written-$lang ]] || fail "nothing written to the pane in LANG=$lang was recorded"
done
if LC_ALL=C grep -q $'[\x80-\xff]' "$work/written-C"; then
  fail "bytes above 127 were written to a terminal whose character set is ASCII"
fi
echo "locale glyphs: ok"
