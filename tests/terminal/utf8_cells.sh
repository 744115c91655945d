# The real program with --utf8 on a UTF-8 page, in a UTF-8 locale and in one
# that is not: the start-up screen's title bar as in the default, and the
# page cell for cell: accented letters, two wide characters, a combining
# mark, a byte that is not UTF-8. Where the locale lacks a character, each
# of its cells shows a stand-in, so that nothing after it moves.
source "$(dirname "$0")/harness.bash"

make_dictionary
blank=$(repeat ' ' 80)
title='VOCRA V3.1 (XMS) Speller             CORVANE SOFTWARE'
# wrod café naïve 中文 e+U+0301 x, then byte 0x82 (é in code page 437) and !
printf 'wrod caf\xc3\xa9 na\xc3\xafve \xe4\xb8\xad\xe6\x96\x87 e\xcc\x81x \x82!\n' >"$work/page.txt"

# Checks the start-up screen and the page in LANG=$1, the page's row 1
# showing as $2 (26 cells).
#   check_locale LANG PAGE-ROW
check_locale() {
  local page_row=$2 rows row
  pane_lang=$1
  pane_output="$work/written-$1"
  held_options=--utf8
  start_held_at_backup
  rows=("$blank")
  if [[ $1 == C.UTF-8 ]]; then
    rows+=(" ┌$(repeat ─ 75)┐▀ " " │ $title$(repeat " " 21)│  " " └$(repeat ─ 75)┘  " "  $(repeat ▄ 77) ")
  else
    # The frame in the terminal's line drawing, the half blocks as ASCII.
    rows+=(" ┌$(repeat ─ 75)┐\" " " │ $title$(repeat " " 21)│  " " └$(repeat ─ 75)┘  " "  $(repeat _ 77) ")
  fi
  for ((row = 6; row <= 22; row++)); do rows+=("$blank"); done
  rows+=("$(repeat ' ' 27)Making Backup File....$(repeat ' ' 31)" "$blank" "$blank")
  expect_soon pane_rows "${rows[@]}"
  kill -KILL "$pid"
  process_ends "$pid" || fail "process $pid lives on"

  pane_start
  pane_type "'$program' --utf8 page.txt"
  pane_wait_for '^Unknown word wrod '
  rows=("$page_row$(repeat ' ' 54)")
  for ((row = 2; row <= 21; row++)); do rows+=("$blank"); done
  rows+=("$(printf '%-80s' 'Unknown word wrod [A]dd  [I]gnore  [C]orrect  [M]anual  [S]kip')" "$blank" "$blank" "$blank")
  expect_soon pane_rows "${rows[@]}"
  tmux_ send-keys Escape
  pane_wait_for '^\$ '
}

check_locale C.UTF-8 $'wrod caf\u00e9 na\u00efve \u4e2d\u6587 e\u0301x \u00e9!'
# Letters with accents as their letters, each wide character as two
# stand-ins, the mark left off its letter.
check_locale C 'wrod cafe naive ???? ex e!'
# Typed in the correction line: an accented letter and a wide character,
# each one key, the wide one erased by one Backspace over its two cells.
pane_lang=C.UTF-8
pane_output=""
printf 'wrod\n' >"$work/typed.txt"
pane_start
pane_type "'$program' --utf8 typed.txt"
pane_wait_for '^Unknown word wrod '
tmux_ send-keys M
pane_wait_for '^Enter correction: '
tmux_ send-keys -l 'wé中'
pane_wait_for '^Enter correction: wé中 *$'
tmux_ send-keys BSpace
pane_wait_for '^Enter correction: wé *$'
tmux_ send-keys -l 'rd'
tmux_ send-keys Enter
pane_wait_for '^\$ '
[[ $(cat "$work/typed.txt") == $'w\u00e9rd\r' ]] || fail "typed.txt holds '$(cat -v "$work/typed.txt")'"

if LC_ALL=C grep -q $'[\x80-\xff]' "$work/written-C"; then
  fail "bytes above 127 were written to a terminal whose character set is ASCII"
fi
echo "utf8 cells: ok"
