# mkvocra from the command line: the dictionary it writes, its report on
# standard error, its exit statuses, and the bundled vocra.dic it made.
#   bash mkvocra_cli.sh    (RIZEVEVI_BUILD: the build directory)
test_name=mkvocra_cli tool=mkvocra
source "$(dirname "$0")/cli_harness.bash"
mkvocra=$binary

# Runs mkvocra with the arguments; its status goes to $status, its standard
# error to err.txt.
run() {
  status=0
  "$mkvocra" "$@" 2>err.txt || status=$?
}

expect_status() {
  [[ $status == "$1" ]] || fail "$2: exit status $status, expected $1; stderr: $(cat err.txt)"
}

# The new file of a named output (".NAME.XXXXXX") never stays behind.
no_new_file_left() {
  local left
  left=$(find . -name '.*.??????' -print)
  [[ -z $left ]] || fail "new files left behind: $left"
}

expect_error_line() {
  grep -qxF -- "$1" err.txt || fail "standard error lacks the line '$1'; it reads: $(cat err.txt)"
}

# Every line end, duplicates in other cases, blank lines, blanks around a
# word, two hyphens in a row and a UTF-8 letter.
printf 'zebra\r\nApple\rapple\nco-op\n\n  can'"'"'t \t\nab--cd\nna\xc3\xafve\nZebra' >list.txt
expected=$'APPLE\r\nCAN\'T\r\nCO-OP\r\nZEBRA\r\n'

run list.txt vocra.dic
expect_status 0 "a word list"
[[ $(cat vocra.dic; echo .) == "$expected." ]] || fail "vocra.dic reads: $(od -c vocra.dic)"
no_new_file_left
expect_error_line 'mkvocra: 9 lines read, 4 words written (24 bytes with terminators)'
expect_error_line $'mkvocra: dropped 2, not a word the scanner can produce: "ab--cd" "na\xc3\xafve"'
expect_error_line 'mkvocra: dropped 2, duplicate: "apple" "Zebra"'
[[ $(wc -l <err.txt) == 3 ]] || fail "more reported than was dropped: $(cat err.txt)"

# Standard input and output, unnamed or named "-".
status=0
"$mkvocra" <list.txt >piped.dic 2>err.txt || status=$?
expect_status 0 "standard input to standard output"
cmp -s piped.dic vocra.dic || fail "the piped dictionary differs from the named one"
run - - <list.txt >dashed.dic
expect_status 0 "input and output named -"
cmp -s dashed.dic vocra.dic || fail "the dictionary through - differs from the named one"

# A dictionary made again from its own output is the same file.
run vocra.dic again.dic
expect_status 0 "a dictionary as the word list"
cmp -s again.dic vocra.dic || fail "a dictionary made from vocra.dic differs from it"

# A dictionary that is replaced keeps its permission bits.
chmod 600 again.dic
run list.txt again.dic
expect_status 0 "a dictionary replaced"
[[ $(stat -c %a again.dic) == 600 ]] || fail "the replaced dictionary lost its permission bits"

# A new dictionary has the mode the umask gives a new file.
for mask_mode in 022:644 077:600 002:664; do
  rm -f masked.dic
  (umask "${mask_mode%:*}" && "$mkvocra" list.txt masked.dic 2>err.txt) || fail "mkvocra failed under umask ${mask_mode%:*}"
  [[ $(stat -c %a masked.dic) == "${mask_mode#*:}" ]] ||
    fail "under umask ${mask_mode%:*} the new dictionary has mode $(stat -c %a masked.dic)"
done

# Input that cannot be read: nothing is written.
run missing.txt out.dic
expect_status 1 "a missing input"
expect_error_line 'mkvocra: cannot read missing.txt'
[[ ! -e out.dic ]] || fail "a missing input still wrote a dictionary"
no_new_file_left
mkdir folder
run folder out.dic
expect_status 1 "a directory as the input"
expect_error_line 'mkvocra: cannot read folder'

# Output that cannot be written. A regular file in place of a directory
# refuses even root; a directory in place of the file lets the new file be
# written, but not renamed into place, and it is cleaned away.
touch plain
run list.txt plain/vocra.dic
expect_status 1 "an output in a directory that is a file"
expect_error_line 'mkvocra: cannot write plain/vocra.dic'
mkdir taken
touch taken/keep
run list.txt taken
expect_status 1 "a directory as the output"
expect_error_line 'mkvocra: cannot write taken'
[[ -d taken && -e taken/keep ]] || fail "the directory in the output's place was changed"
no_new_file_left
if [[ -w /dev/full ]]; then
  status=0
  "$mkvocra" list.txt >/dev/full 2>err.txt || status=$?
  expect_status 1 "a full standard output"
  expect_error_line 'mkvocra: cannot write standard output'
fi

# Lists just at each limit and just past it. `words COUNT LENGTH` prints
# COUNT distinct lower-case words of LENGTH letters, falling, one a line;
# 23,076 words of 77 letters take 1,799,928 bytes with their terminators.
words() {
  awk -v count="$1" -v length_="$2" 'BEGIN {
    for (n = count; n > 0; n--) {
      word = ""
      for (k = n; length(word) < length_; k = int(k / 26)) word = substr("abcdefghijklmnopqrstuvwxyz", k % 26 + 1, 1) word
      print word
    }
  }'
}
words 150000 4 >most.txt
words 23076 77 >long.txt
q71=$(printf 'q%.0s' {1..71})
q72=${q71}q
{ cat most.txt; echo aaab; echo mp3; } >at_words.txt
{ cat most.txt; echo; echo zzzz; echo zzzy; } >over_words.txt
{ cat long.txt; echo "$q71"; } >at_bytes.txt
{ cat long.txt; echo "$q72"; echo a; } >over_bytes.txt

run at_words.txt at.dic
expect_status 0 "150,000 words, a duplicate and a non-word"
[[ $(wc -l <at.dic) == 150000 ]] || fail "150,000 words gave $(wc -l <at.dic) lines"
expect_error_line 'mkvocra: 150002 lines read, 150000 words written (750000 bytes with terminators)'
run at_bytes.txt at.dic
expect_status 0 "1,800,000 bytes"
expect_error_line 'mkvocra: 23077 lines read, 23077 words written (1800000 bytes with terminators)'

# Past a limit nothing is written: not the named output, not its new file,
# not standard output; a dictionary already there stays as it was.
printf 'OLD\r\n' >kept.dic
cp kept.dic kept.before
for list in over_words.txt over_bytes.txt; do
  run "$list" kept.dic
  expect_status 1 "$list"
  cmp -s kept.dic kept.before || fail "$list changed the dictionary already there"
  no_new_file_left
  [[ $(wc -l <err.txt) == 1 ]] || fail "$list: more than the error reported: $(cat err.txt)"
  run "$list" fresh.dic
  expect_status 1 "$list to a new file"
  [[ ! -e fresh.dic ]] || fail "$list still wrote a dictionary"
  no_new_file_left
done
expect_error_line "mkvocra: over_bytes.txt is over the limit of 1,800,000 bytes with terminators; the first word left out is \"$q72\", on line 23077; no dictionary written"
run over_words.txt kept.dic
expect_error_line 'mkvocra: over_words.txt is over the limit of 150,000 words; the first word left out is "zzzz", on line 150002; no dictionary written'
run <over_words.txt >piped.dic
expect_status 1 "standard input over the limit"
[[ ! -s piped.dic ]] || fail "a list over the limit wrote $(wc -c <piped.dic) bytes to standard output"
expect_error_line 'mkvocra: standard input is over the limit of 150,000 words; the first word left out is "zzzz", on line 150002; no dictionary written'

# The command line.
run list.txt out.dic extra
expect_status 2 "three arguments"
grep -q '^usage: mkvocra' err.txt || fail "no usage for three arguments"
[[ ! -e out.dic ]] || fail "a wrong command line still wrote a dictionary"
status=0
"$mkvocra" --help >help.txt 2>err.txt || status=$?
expect_status 0 "--help"
grep -q '^usage: mkvocra' help.txt || fail "--help shows no usage"

# The bundled dictionary: each line read back as one word (78 characters
# would fill the checker's 79-byte read and leave the line end as an empty
# word), upper case, a word the scanner looks up, in strictly ascending byte
# order, within 150,000 words and 1,800,000 bytes with terminators.
bundled=$build/vocra.dic
[[ -f $bundled ]] || fail "the build made no $bundled"
[[ -s $bundled ]] || fail "$bundled is empty"
awk -v limit_words=150000 -v limit_bytes=1800000 '
  !/\r$/ { print "line " NR " does not end in CR LF"; bad = 1; exit }
  { word = substr($0, 1, length($0) - 1); bytes += length(word) + 1 }
  word !~ /^[A-Z]([A-Z'"'"'-]*[A-Z])?$/ || word ~ /--/ { print "line " NR " is no word: " word; bad = 1; exit }
  length(word) > 77 { print "line " NR " is longer than one read: " word; bad = 1; exit }
  NR > 1 && word <= previous { print "line " NR " is out of order: " previous " then " word; bad = 1; exit }
  { previous = word }
  END {
    if (bad) exit 1
    if (NR > limit_words) { print NR " words"; exit 1 }
    if (bytes > limit_bytes) { print bytes " bytes"; exit 1 }
  }' "$bundled" >check.txt || fail "$bundled: $(cat check.txt)"
tail -c 2 "$bundled" | cmp -s - <(printf '\r\n') || fail "$bundled does not end in CR LF"
run "$bundled" remade.dic
expect_status 0 "the bundled dictionary as the word list"
cmp -s remade.dic "$bundled" || fail "a dictionary made from $bundled differs from it"
[[ $(wc -l <err.txt) == 1 ]] || fail "mkvocra dropped words of $bundled: $(cat err.txt)"

echo "mkvocra command line: ok"

# The user's own files of like names are never touched.
printf 'the user'"'"'s own\n' >mine.dic.new
run list.txt mine.dic
expect_status 0 "an output beside a file of the user's named like a new file"
[[ $(cat mine.dic.new) == "the user's own" ]] || fail "mine.dic.new was changed"
no_new_file_left
