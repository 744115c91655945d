# A document larger than the file-size limit allows: the backup's write
# fails and the run ends with the fatal banner, status 2, the terminal given
# back, the document as it was and the previous backup too, rather than
# being killed by SIGXFSZ.
source "$(dirname "$0")/harness.bash"

make_dictionary
for ((i = 0; i < 100000; i++)); do echo "this is a word check the word this is"; done >"$work/big.txt"
cp "$work/big.txt" "$work/big.orig"
printf 'the previous backup\r\n' >"$work/big.!S!"
pane_start
pane_type "(ulimit -f 2000; exec '$program' big.txt); echo status=\$?"
pane_wait_for '^status=2$'
pane_text | grep -q '^FATAL ERROR: Disk write error$' || fail "no disk write error banner"
expect_screen_given_back "file-size limit"
expect_normal_modes
cmp -s "$work/big.txt" "$work/big.orig" || fail "the document was changed"
[[ $(cat "$work/big.!S!") == $'the previous backup\r' ]] || fail "the previous backup is lost"
! compgen -G "$work/.big.!S!.*" >/dev/null || fail "a part of the new backup is left: $(ls -A "$work")"
echo "file-size limit: ok"

# A short document whose backup fits the limit but whose checked text, with
# CR LF line ends, does not: the pages wait in vocra.$$$'s buffer until the
# write-back, and their failed write is a disk write error all the same.
for ((i = 0; i < 1040; i++)); do echo "this is a word check the word this is"; done >"$work/short.txt"
cp "$work/short.txt" "$work/short.orig"
(( $(stat -c %s "$work/short.txt") < 39 * 1024 )) || fail "the short document does not fit the limit"
pane_start
pane_type "(ulimit -f 39; exec '$program' short.txt); echo status=\$?"
pane_wait_for '^status=2$'
pane_text | grep -q '^FATAL ERROR: Disk write error$' || fail "no disk write error banner for vocra.\$\$\$"
cmp -s "$work/short.txt" "$work/short.orig" || fail "the short document was changed"
cmp -s "$work/short.!S!" "$work/short.orig" || fail "the short document's backup is not its bytes"
echo "file-size limit on vocra.\$\$\$: ok"
