# --utf8 on the real binary in a terminal: key C offers café for Cafe, the
# accented letter in its cell of the offer line, in the default order and
# ranked, and key M takes a typed élan in the unknown word's case; the
# document gets the UTF-8 bytes. By default CAFÉ is never offered.
source "$(dirname "$0")/harness.bash"

printf '%s\r\n' AU CAFES CAFÉ CAGE HERE IS LAIT >"$work/vocra.dic"

# Runs the program with the options on a document, types the keys (a key
# "=>PATTERN" waits for a line of the pane matching it instead) and checks
# what it wrote.
#   correct_in_pane DOCUMENT WRITTEN KEY... -- OPTION...
correct_in_pane() {
  local document=$1 written=$2 keys=() key
  shift 2
  while [[ $1 != -- ]]; do keys+=("$1"); shift; done
  shift
  printf '%s\n' "$document" >"$work/letter.txt"
  pane_start
  pane_type "'$program' $* letter.txt; echo status=\$?"
  pane_wait_for '^Unknown word '
  for key in "${keys[@]}"; do
    [[ $key == "=>"* ]] && { pane_wait_for "${key#=>}"; continue; }
    tmux_ send-keys -l "$key"
  done
  pane_wait_for '^status=0$'
  expect_normal_modes
  cmp -s "$work/letter.txt" <(printf '%s\r\n' "$written") ||
    fail "$* wrote: $(od -c "$work/letter.txt" | head -5)"
}

correct_in_pane 'Cafe au lait' 'Café au lait' C n '=>^Replace Cafe With Café Yes No Continue *$' y -- --utf8
correct_in_pane 'Cafe au lait' 'Café au lait' C '=>^Replace Cafe With Café Yes No Continue *$' y -- --utf8 --ranked
# Key M: a typed élan takes Elen's case.
correct_in_pane 'Elen is here' 'Élan is here' M '=>^Enter correction: *$' élan '=>^Enter correction: élan *$' \
  $'\r' -- --utf8
# By default the same dictionary never offers CAFÉ: CAGE follows CAFES.
correct_in_pane 'Cafe au lait' 'Cage au lait' C '=>^Replace Cafe With Cafes Yes' n \
  '=>^Replace Cafe With Cage Yes No Continue *$' y --
echo "--utf8 corrections in a terminal: ok"
