# rizevevi --list in a pipeline, as a Linux user runs it: no terminal, the
# bundled dictionary found along PATH, the words on standard output, nothing
# written, failures on standard error with status 1.
test_name=list_mode tool=rizevevi source "$(dirname "$0")/cli_harness.bash"

export PATH="$build:/usr/bin:/bin"
# "spelt" is the British past tense, which the bundled American list lacks.
printf 'I recieve teh letter.\nIt is spelt rihgt.\n' >letter.txt
before=$(ls -A)

words=$(printf 'A wrod in a pipe\n' | "$binary" --list)
[[ $words == wrod ]] || fail "from a pipe: '$words'"
words=$("$binary" --list letter.txt - </dev/null)
[[ $words == $'recieve\nteh\nspelt\nrihgt' ]] || fail "from a file: '$words'"
words=$(cat letter.txt | "$binary" --list - letter.txt | sort | uniq -c | awk '{print $1}' | sort -u)
[[ $words == 2 ]] || fail "standard input and the file give the same words twice: '$words'"
[[ $(ls -A) == "$before" ]] || fail "files were written: $(ls -A)"

set +e
"$binary" --list missing.txt letter.txt >out.txt 2>err.txt
status=$?
set -e
[[ $status == 1 ]] || fail "a missing file: status $status"
[[ $(cat err.txt) == 'rizevevi: Unable To Access: missing.txt' ]] || fail "a missing file: $(cat err.txt)"
[[ $(cat out.txt) == $'recieve\nteh\nspelt\nrihgt' ]] || fail "the files after a missing one: $(cat out.txt)"

set +e
PATH=/usr/bin:/bin "$binary" --list letter.txt >out.txt 2>err.txt
status=$?
set -e
[[ $status == 1 ]] || fail "no dictionary: status $status"
[[ $(cat err.txt) == 'rizevevi: Unable To Access: vocra.dic' ]] || fail "no dictionary: $(cat err.txt)"
[[ ! -s out.txt ]] || fail "no dictionary printed: $(cat out.txt)"

# A list that cannot be written is never taken for a whole one.
write_error() {  # EXPECTED-REASON, then the redirection as a command
  local reason=$1 status
  shift
  set +e
  "$@" 2>err.txt
  status=$?
  set -e
  [[ $status == 1 ]] || fail "$reason: status $status"
  [[ $(cat err.txt) == "rizevevi: write error: $reason" ]] || fail "$reason: $(cat err.txt)"
}
write_error 'No space left on device' sh -c '"$0" --list letter.txt >/dev/full' "$binary"
write_error 'Bad file descriptor' sh -c '"$0" --list letter.txt >&-' "$binary"
if [[ $(id -u) == 0 ]] && mkdir small && mount -t tmpfs -o size=64k tmpfs small 2>/dev/null; then
  trap 'umount "$work/small"; rm -rf "$work"' EXIT
  head -c 65536 /dev/zero >small/filler 2>/dev/null || true
  write_error 'No space left on device' sh -c '"$0" --list letter.txt >small/list.txt' "$binary"
else
  echo "list mode: a full disk is not tried: mounting a small tmpfs needs root"
fi
# With --utf8 a word is a run of Unicode letters, printed as its bytes stand,
# and ’ is an apostrophe; without it each byte from 128 up separates.
mkdir accents
printf 'CAF\xc3\x89\r\nDON'"'"'T\r\nI\r\nLIKE\r\n' >accents/vocra.dic
printf 'I don\xe2\x80\x99t like caf\xc3\xa9 na\xc3\xafve\n' >accents/text.txt
words=$(cd accents && PATH=/usr/bin:/bin "$binary" --list --utf8 text.txt)
[[ $words == $'na\xc3\xafve' ]] || fail "with --utf8: '$words'"
words=$(cd accents && PATH=/usr/bin:/bin "$binary" --list text.txt)
[[ $words == $'don\nt\ncaf\nna\nve' ]] || fail "without --utf8: '$words'"
echo "list mode: ok"
