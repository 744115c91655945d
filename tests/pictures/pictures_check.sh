# The pictures scripts/screenshots makes, as the README shows them: four of
# them, each 80x25 cells of one size, and the colours the README names at a
# few cells: the page's light grey, the unknown word's red, the status rows
# light grey between black rows, the title bar's green.
#   tests/pictures/pictures_check.sh DIRECTORY
set -euo pipefail
pictures=${1:?usage: $0 DIRECTORY}
fail() { echo "pictures: FAIL: $*" >&2; exit 1; }

grey=AAAAAA red=AA0000 black=000000 green=00AA00
for name in startup prompt offer fatal; do
  [[ -s $pictures/$name.png ]] || fail "$name.png was not made"
  read -r width height < <(identify -format '%w %h\n' "$pictures/$name.png")
  ((width % 80 == 0 && height % 25 == 0)) || fail "$name.png is ${width}x$height, no 80x25 cells"
done
cell_width=$((width / 80)) cell_height=$((height / 25))
((cell_height > cell_width)) || fail "cells of ${cell_width}x$cell_height"

# The colour behind the cell at COLUMN, ROW (from 1), read at its top-left pixel.
colour_at() {
  local x=$((($2 - 1) * cell_width)) y=$((($3 - 1) * cell_height))
  convert "$pictures/$1.png" -crop "1x1+$x+$y" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | tr -d '#'
}
expect() {
  local got
  got=$(colour_at "$1" "$2" "$3")
  [[ $got == "$4" ]] || fail "$1.png at column $2, row $3: #$got, not #$4"
}

# "I recieve so many": the word stands on row 5 from column 54.
for column in 54 60; do expect prompt "$column" 5 "$red"; done
expect prompt 53 5 "$grey"
expect prompt 70 2 "$grey"
expect prompt 40 20 "$grey"
expect prompt 40 21 "$black"
for row in 22 23 24; do expect prompt 75 "$row" "$grey"; done
expect prompt 40 25 "$black"
expect offer 75 23 "$grey"
expect offer 54 5 "$red"
expect startup 70 3 "$green"
expect startup 40 12 "$grey"
expect fatal 40 12 "$black"
echo "pictures: ok (cells of ${cell_width}x$cell_height)"
