# The options beside the DOS behaviour on the real binary in a terminal:
# --list prints the unknown words and leaves the terminal as it was, never
# taking the screen; --keep-line-ends checks on the full screen and gives an
# LF file back with its LF lines, the correction the only change; a file of
# defaults under XDG_CONFIG_HOME gives a run its options, and --dos leaves it
# unread.
source "$(dirname "$0")/harness.bash"

make_dictionary
printf 'This is a wrod\nThis is the word\r\nA chekc\n' >"$work/letter.txt"
cp "$work/letter.txt" "$work/letter.orig"

pane_start
pane_type "'$program' --list letter.txt; echo status=\$?"
pane_wait_for '^status=0$'
[[ $(pane_text | grep -A2 -- '--list letter.txt' | tail -n 2 | tr -d ' ') == $'wrod\nchekc' ]] ||
  fail "--list printed: $(pane_text)"
expect_screen_given_back "--list"
expect_normal_modes
cmp -s "$work/letter.txt" "$work/letter.orig" || fail "--list changed the document"
[[ ! -e $work/letter.!S! ]] || fail "--list made a backup"
echo "--list in a terminal: ok"

pane_start
pane_type "'$program' --keep-line-ends letter.txt; echo status=\$?"
pane_wait_for '^Unknown word wrod '
tmux_ send-keys M
pane_wait_for '^Enter correction: *$'
tmux_ send-keys word Enter
pane_wait_for '^Unknown word chekc '
tmux_ send-keys S
pane_wait_for '^status=0$'
expect_normal_modes
cmp -s "$work/letter.txt" <(printf 'This is a word\nThis is the word\r\nA chekc\n') ||
  fail "--keep-line-ends wrote: $(od -c "$work/letter.txt" | head -5)"
cmp -s "$work/letter.!S!" "$work/letter.orig" || fail "the backup is not the document's bytes"
echo "--keep-line-ends in a terminal: ok"

# The defaults ask for compounds, addresses passed over and the line ends
# kept: only the compound with an unknown part and the word after the
# address are asked about, and the LF file comes back as it was.
mkdir -p "$work/config/rizevevi"
printf '# mine\ncompounds\nskip-urls\nkeep-line-ends\n' >"$work/config/rizevevi/options"
printf 'This is a check-word, this https://wrod.example/wrod this-wrod\n' >"$work/letter.txt"
cp "$work/letter.txt" "$work/letter.orig"
pane_start
pane_type "XDG_CONFIG_HOME='$work/config' '$program' letter.txt; echo status=\$?"
pane_wait_for '^Unknown word this-wrod '
row=$(pane_text | head -n 1)
[[ $row == 'This is a check-word, this https://wrod.example/wrod this-wrod'* ]] || fail "the page reads: $row"
tmux_ send-keys S
pane_wait_for '^status=0$'
cmp -s "$work/letter.txt" "$work/letter.orig" || fail "the defaults' run wrote: $(od -c "$work/letter.txt" | head -5)"
echo "a file of defaults in a terminal: ok"

pane_start
pane_type "XDG_CONFIG_HOME='$work/config' '$program' --dos letter.txt; echo status=\$?"
pane_wait_for '^Unknown word check-word '
tmux_ send-keys S
for word in https wrod example wrod this-wrod; do
  pane_wait_for "^Unknown word $word "
  tmux_ send-keys S
done
pane_wait_for '^status=0$'
cmp -s "$work/letter.txt" <(printf 'This is a check-word, this https://wrod.example/wrod this-wrod\r\n') ||
  fail "--dos wrote: $(od -c "$work/letter.txt" | head -5)"
echo "--dos in a terminal: ok"
