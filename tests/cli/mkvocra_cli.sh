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


# --utf8: a table of word lists, each row "name|input|the dictionary, with
# \r\n line ends", printf escapes in each. Words of Unicode letters are
# upper-cased by the simple mappings and sorted by their bytes with the
# rest; a combining mark stays with its letter; a right single quotation
# mark is an apostrophe; what the scan of --utf8 cannot give is dropped.
utf8_cases=(
  'accents|café\nZürich\nAtatürk\nélan\n|ATATÜRK\r\nCAFÉ\r\nZÜRICH\r\nÉLAN\r\n'
  'after the ASCII words they begin with|café\ncafes\ncafe\n|CAFE\r\nCAFES\r\nCAFÉ\r\n'
  'one word in any case|café\nCAFÉ\nCafé\n|CAFÉ\r\n'
  'other scripts|мир\nstraße\nΣοφία\n|STRAßE\r\nΣΟΦΊΑ\r\nМИР\r\n'
  'a mapping to fewer bytes|kızıl\n|KIZIL\r\n'
  'combining marks, composed as the lookup composes them|nai\xcc\x88ve\ncafe\xcc\x81\nq\xcc\x81\n|CAF\xc3\x89\r\nNA\xc3\x8fVE\r\nQ\xcc\x81\r\n'
  'right single quotation marks|don’t\ndon'"'"'t\nrock-’n’-roll\n|DON'"'"'T\r\nROCK-'"'"'N'"'"'-ROLL\r\n'
  'no letters of UTF-8|caf\xe9\n\xcc\x81ab\n€uro\ncafé2\na\xc2\xa0b\n’tis\nfiancés’\nab--cd\n|'
  'a list of ASCII as without it|zebra\r\nApple\rapple\nco-op\n\n  can'"'"'t \t\nab--cd\nZebra|APPLE\r\nCAN'"'"'T\r\nCO-OP\r\nZEBRA\r\n'
)
for row in "${utf8_cases[@]}"; do
  IFS='|' read -r name input dic <<<"$row"
  # shellcheck disable=SC2059 # the rows hold printf escapes
  printf "$input" >utf8.txt
  rm -f utf8.dic
  run --utf8 utf8.txt utf8.dic
  expect_status 0 "--utf8: $name"
  # shellcheck disable=SC2059
  cmp -s utf8.dic <(printf "$dic") || fail "--utf8: $name: the dictionary reads: $(od -c utf8.dic)"
done

# The limit is 77 bytes, whatever the characters: 38 two-byte letters and
# one of ASCII fit, 39 do not, nor 26 that take three bytes each once in
# upper case (U+023F, two bytes, becomes U+2C7E). Each drop is reported.
e38=$(printf 'é%.0s' {1..38})
printf '%s\n' "${e38}a" "${e38}é" "$(printf 'ȿ%.0s' {1..26})" 'caf\xe9' | sed 's/\\xe9/\xe9/' >long_utf8.txt
run --utf8 long_utf8.txt long_utf8.dic
expect_status 0 "--utf8 at the limit of bytes"
[[ $(cat long_utf8.dic) == "$(printf 'É%.0s' {1..38})A"$'\r' ]] || fail "--utf8 at the limit wrote: $(od -c long_utf8.dic)"
expect_error_line 'mkvocra: 4 lines read, 1 words written (78 bytes with terminators)'
expect_error_line "mkvocra: dropped 2, longer than 77 bytes: \"$(printf 'é%.0s' {1..15})...\" \"$(printf 'ȿ%.0s' {1..15})...\""
expect_error_line $'mkvocra: dropped 1, not a word the scanner can produce: "caf\xe9"'
# Without --utf8 the letters of UTF-8 are no letters, as before.
run list.txt >/dev/null
expect_error_line $'mkvocra: dropped 2, not a word the scanner can produce: "ab--cd" "na\xc3\xafve"'
run --utf8 list.txt >/dev/null
expect_error_line 'mkvocra: dropped 1, not a word the scanner can produce: "ab--cd"'

# With --commonness a word keeps the lowest level of its lines in any case.
printf 'café\t35\nCafé\t20\nZürich\t50\n' >utf8_levels.txt
run --utf8 --commonness utf8.frq utf8_levels.txt utf8.dic
expect_status 0 "--utf8 with --commonness"
cmp -s utf8.frq <(printf 'CAFÉ 20\r\nZÜRICH 50\r\n') || fail "--utf8 with --commonness: $(od -c utf8.frq)"

# The commonness file: a table of word lists, each row "name|input|the
# commonness file, with \r\n line ends|the dictionary", printf escapes in
# each. A word keeps its lowest level, wherever it stands; a word without a
# level gets no line; the lines are in the dictionary's order.
commonness_cases=(
  'levels and none|zebra\t60\nApple\t20\napple\t10\nfoo\n|APPLE 10\r\nZEBRA 60\r\n|APPLE\r\nFOO\r\nZEBRA\r\n'
  'lowest level kept|a\t30\nA\t10\na\t20\n|A 10\r\n|A\r\n'
  'level after none|cat\ncat\t40\n|CAT 40\r\n|CAT\r\n'
  'level before none|cat\t40\ncat\n|CAT 40\r\n|CAT\r\n'
  'bounds and a leading zero|x\t0\ny\t99\nz\t07\n|X 0\r\nY 99\r\nZ 7\r\n|X\r\nY\r\nZ\r\n'
  'blanks and CR LF|  dog \t 15 \r\nemu\t5\r\n|DOG 15\r\nEMU 5\r\n|DOG\r\nEMU\r\n'
  'byte order|b\t1\nab\t2\na-b\t3\na'"'"'b\t4\n|A'"'"'B 4\r\nA-B 3\r\nAB 2\r\nB 1\r\n|A'"'"'B\r\nA-B\r\nAB\r\nB\r\n'
  'not a word with a level|mp3\t10\nok\t5\n|OK 5\r\n|OK\r\n'
  'no levels at all|one\ntwo\n||ONE\r\nTWO\r\n'
)
for row in "${commonness_cases[@]}"; do
  IFS='|' read -r name input frq dic <<<"$row"
  # shellcheck disable=SC2059 # the rows hold printf escapes
  printf "$input" >levels.txt
  rm -f levels.frq levels.dic
  run --commonness levels.frq levels.txt levels.dic
  expect_status 0 "$name"
  # shellcheck disable=SC2059
  cmp -s levels.frq <(printf "$frq") || fail "$name: the commonness file reads: $(od -c levels.frq)"
  # shellcheck disable=SC2059
  cmp -s levels.dic <(printf "$dic") || fail "$name: the dictionary reads: $(od -c levels.dic)"
  no_new_file_left
done

# A level that is not 0 to 99 drops its line, and says so; without
# --commonness a tab and a level are no part of a word.
printf 'bar\t100\nbaz\tx\nqux\t-1\nok\t5\n' >bad_levels.txt
run --commonness bad.frq bad_levels.txt bad.dic
expect_status 0 "levels out of range"
[[ $(cat bad.frq; echo .) == $'OK 5\r\n.' ]] || fail "levels out of range: the commonness file reads: $(od -c bad.frq)"
[[ $(cat bad.dic; echo .) == $'OK\r\n.' ]] || fail "levels out of range: the dictionary reads: $(od -c bad.dic)"
expect_error_line $'mkvocra: dropped 3, a level that is not a number from 0 to 99: "bar\t100" "baz\tx" "qux\t-1"'
run bad_levels.txt plain.dic
expect_status 0 "levels without --commonness"
[[ ! -s plain.dic ]] || fail "levels without --commonness made words: $(cat plain.dic)"
expect_error_line $'mkvocra: dropped 4, not a word the scanner can produce: "bar\t100" "baz\tx" "qux\t-1" "ok\t5"'

# The option anywhere, joined by "=" or not; the file's mode as the
# dictionary's: the umask's when new, its own when replaced.
printf 'cat\t40\n' >one.txt
run one.txt --commonness=joined.frq joined.dic
expect_status 0 "--commonness=FILE after the input"
[[ $(cat joined.frq) == $'CAT 40\r' ]] || fail "--commonness=FILE wrote: $(od -c joined.frq)"
(umask 077 && "$mkvocra" --commonness private.frq one.txt private.dic 2>err.txt) || fail "umask 077: $(cat err.txt)"
[[ $(stat -c %a private.frq) == 600 ]] || fail "a new commonness file under umask 077 has mode $(stat -c %a private.frq)"
chmod 640 joined.frq
(umask 000 && "$mkvocra" --commonness joined.frq one.txt joined.dic 2>err.txt) || fail "umask 000: $(cat err.txt)"
[[ $(stat -c %a joined.frq) == 640 ]] || fail "a replaced commonness file has mode $(stat -c %a joined.frq)"

# A commonness file that cannot be written: status 1, its new file cleaned
# away; the dictionary, written first, is whole.
touch plain
rm -f first.dic
run --commonness plain/vocra.frq one.txt first.dic
expect_status 1 "a commonness file in a directory that is a file"
expect_error_line 'mkvocra: cannot write plain/vocra.frq'
[[ $(cat first.dic) == $'CAT\r' ]] || fail "the dictionary before a failed commonness file reads: $(od -c first.dic)"
mkdir -p frq_taken
run --commonness frq_taken one.txt first.dic
expect_status 1 "a directory as the commonness file"
expect_error_line 'mkvocra: cannot write frq_taken'
no_new_file_left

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
run --bogus list.txt
expect_status 2 "an unknown option"
expect_error_line "mkvocra: unknown option '--bogus'"
expect_error_line 'usage: mkvocra [--utf8] [--commonness FILE] [INPUT [OUTPUT]]'
run list.txt --commonness
expect_status 2 "--commonness without its file"
expect_error_line "mkvocra: option needs a value: '--commonness'"
run --commonness - list.txt >out.txt
expect_status 2 "the dictionary and the commonness file both on standard output"
expect_error_line 'mkvocra: the dictionary and the commonness file cannot both go to standard output'
[[ ! -s out.txt ]] || fail "both on standard output still wrote: $(cat out.txt)"
printf 'cat\t40\n' | "$mkvocra" --commonness - - stdout.dic >out.txt 2>err.txt || fail "the commonness file on standard output: $(cat err.txt)"
[[ $(cat out.txt) == $'CAT 40\r' ]] || fail "the commonness file on standard output reads: $(od -c out.txt)"

# The bundled dictionary: each line read back as one word (78 bytes would
# fill the checker's 79-byte read and leave the line end as an empty word),
# upper case, a word one of the scans looks up, in strictly ascending byte
# order, within 150,000 words and 1,800,000 bytes with terminators. A word of
# ASCII alone is one the DOS scan gives; the others are UTF-8 of the scan of
# --utf8, which mkvocra --utf8 keeps as they are.
bundled=$build/vocra.dic
[[ -f $bundled ]] || fail "the build made no $bundled"
[[ -s $bundled ]] || fail "$bundled is empty"
awk -v limit_words=150000 -v limit_bytes=1800000 '
  !/\r$/ { print "line " NR " does not end in CR LF"; bad = 1; exit }
  { word = substr($0, 1, length($0) - 1); bytes += length(word) + 1 }
  word ~ /[a-z]/ || word ~ /^['"'"'-]|['"'"'-]$|--/ { print "line " NR " is no word: " word; bad = 1; exit }
  word !~ /[^ -~]/ && word !~ /^[A-Z]([A-Z'"'"'-]*[A-Z])?$/ { print "line " NR " is no word: " word; bad = 1; exit }
  length(word) > 77 { print "line " NR " is longer than one read: " word; bad = 1; exit }
  NR > 1 && word <= previous { print "line " NR " is out of order: " previous " then " word; bad = 1; exit }
  { previous = word }
  END {
    if (bad) exit 1
    if (NR > limit_words) { print NR " words"; exit 1 }
    if (bytes > limit_bytes) { print bytes " bytes"; exit 1 }
  }' "$bundled" >check.txt || fail "$bundled: $(cat check.txt)"
tail -c 2 "$bundled" | cmp -s - <(printf '\r\n') || fail "$bundled does not end in CR LF"
iconv -f UTF-8 -t UTF-8 "$bundled" >/dev/null || fail "$bundled is not UTF-8 throughout"
run --utf8 "$bundled" remade.dic
expect_status 0 "the bundled dictionary as the word list"
cmp -s remade.dic "$bundled" || fail "a dictionary made from $bundled differs from it"
[[ $(wc -l <err.txt) == 1 ]] || fail "mkvocra dropped words of $bundled: $(cat err.txt)"
# Read without --utf8 the same file keeps its words of ASCII alone, in their
# order; every other word is one the DOS scan never gives.
run "$bundled" ascii.dic
expect_status 0 "the bundled dictionary read without --utf8"
grep -avP '[^\x00-\x7f]' "$bundled" | cmp -s - ascii.dic || fail "without --utf8 $bundled loses other words"
accented=$(grep -acP '[^\x00-\x7f]' "$bundled")
((accented > 250)) || fail "$bundled holds only $accented words beyond ASCII"
grep -q "^mkvocra: dropped $accented, not a word the scanner can produce: " err.txt ||
  fail "without --utf8 the words beyond ASCII are not dropped as no scanner words: $(cat err.txt)"

# The bundled commonness file beside it: a line for each of its words, in the
# same order, each level one of SCOWL's sizes up to 60, or 70 for the forms
# of its words that SCOWL files only there; a word in two of SCOWL's lists
# keeps the lower size ("doctor" is size 20 among the words, 10 among the
# proper names).
bundled_commonness=$build/vocra.frq
[[ -f $bundled_commonness ]] || fail "the build made no $bundled_commonness"
awk '
  !/\r$/ { print "line " NR " does not end in CR LF"; exit 1 }
  { sub(/\r$/, "") }
  !/^[^ ]+ (10|20|35|40|50|55|60|70)$/ { print "line " NR " is no word and level of SCOWL: " $0; exit 1 }
  { print $1 }' "$bundled_commonness" >frq_words.txt || fail "$bundled_commonness: $(cat frq_words.txt)"
tr -d '\r' <"$bundled" | cmp -s - frq_words.txt || fail "$bundled_commonness does not list the words of $bundled in its order"
grep -qx $'DOCTOR 10\r' "$bundled_commonness" || fail "DOCTOR has not its lowest level: $(grep '^DOCTOR ' "$bundled_commonness")"
grep -qx $'MERCHANTABILITY 70\r' "$bundled_commonness" ||
  fail "MERCHANTABILITY, MERCHANTABLE's form of size 70, is not listed at 70: $(grep '^MERCHANTABILITY ' "$bundled_commonness")"
grep -qx $'COPYLEFT 50\r' "$bundled_commonness" ||
  fail "COPYLEFT, of the computing words of size 50, is not listed at 50: $(grep '^COPYLEFT ' "$bundled_commonness")"

echo "mkvocra command line: ok"

# The user's own files of like names are never touched.
printf 'the user'"'"'s own\n' >mine.dic.new
run list.txt mine.dic
expect_status 0 "an output beside a file of the user's named like a new file"
[[ $(cat mine.dic.new) == "the user's own" ]] || fail "mine.dic.new was changed"
no_new_file_left
