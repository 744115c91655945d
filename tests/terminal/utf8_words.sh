# --utf8 on the real binary in a UTF-8 terminal: an accented word asked
# about whole and highlighted over its cells, don’t known as DON'T, a byte
# that is not UTF-8 shown as its DOS glyph; with --keep-line-ends the
# document comes back byte for byte after a skip, and a typed correction is
# its only change.
source "$(dirname "$0")/harness.bash"

printf '%s\r\n' 'CAFÉ' "DON'T" UN WORRY >"$work/vocra.dic"
printf 'Un caf\xc3\xa9 na\xc3\xafve, don\xe2\x80\x99t worry. \xe9\n' >"$work/doc.txt"
cp "$work/doc.txt" "$work/doc.orig"
row1="Un café naïve, don’t worry. Θ$(repeat ' ' 51)"
colours1="$(repeat 70 8)$(repeat 4f 5)$(repeat 70 67)"

pane_lang=C.UTF-8
for answer in S M; do
  pane_start
  pane_type "'$program' --utf8 --keep-line-ends doc.txt; echo status=\$?"
  pane_wait_for '^Unknown word naïve '
  [[ $(pane_text | head -n 1) == "$row1" ]] || fail "the page reads: $(pane_text | head -n 1)"
  [[ $(pane_attributes | head -n 1) == "$colours1" ]] || fail "the page's colours: $(pane_attributes | head -n 1)"
  tmux_ send-keys "$answer"
  if [[ $answer == M ]]; then
    pane_wait_for '^Enter correction: *$'
    tmux_ send-keys naive Enter
  fi
  pane_wait_for '^status=0$'
  if [[ $answer == S ]]; then
    cmp -s "$work/doc.txt" "$work/doc.orig" || fail "a skip changed the document: $(od -c "$work/doc.txt")"
  else
    cmp -s "$work/doc.txt" <(printf 'Un caf\xc3\xa9 naive, don\xe2\x80\x99t worry. \xe9\n') ||
      fail "the correction wrote: $(od -c "$work/doc.txt")"
    cp "$work/doc.orig" "$work/doc.txt"
  fi
  cmp -s "$work/doc.!S!" "$work/doc.orig" || fail "the backup is not the document's bytes"
done
echo "utf8 words: ok"
