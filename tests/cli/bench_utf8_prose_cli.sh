# The UTF-8 section of scripts/bench on small cases: bench/utf8_prose makes
# the same UTF-8 prose for the same seed, valid UTF-8 holding typographic
# quotes, apostrophes and the dictionary's accented words, and its ASCII twin
# is the same text in ASCII, which the checker knows word for word.
#   bash bench_utf8_prose_cli.sh    (RIZEVEVI_BUILD, RIZEVEVI_SOURCE)
test_name=bench_utf8_prose tool=rizevevi source "$(dirname "$0")/cli_harness.bash"
source_dir=${RIZEVEVI_SOURCE:?RIZEVEVI_SOURCE names the source directory}
maker=$source_dir/bench/utf8_prose

# Lower-case ASCII prose, as scripts/bench makes it from the manual.
cat >prose.txt <<'EOF'
the quick brown fox jumps over the lazy dog, and the dog sleeps on.
	when a window is split, each part shows the same buffer (see below).
this file explains how to use the options; read it once before you start.
the user types a word and the program looks it up in the dictionary.
   an empty line follows:

every line of the text is checked, word by word, until the end.
EOF
# A dictionary with accented words (one of them, with ae, has no base letter),
# contractions, a name with an apostrophe, possessives, and the prose's words.
{ printf '%s\n' "CAF$(printf '\303\211')" "CAF$(printf '\303\211')'S" "NA$(printf '\303\217')VE" \
    "Z$(printf '\303\234')RICH" "R$(printf '\303\211')SUM$(printf '\303\211')" "$(printf '\303\206')ON" \
    "DON'T" "WE'LL" "O'CONNOR" "DOG'S" "FILE'S" "USER'S" "WORD'S"
  tr -cs 'a-z' '\n' <prose.txt | grep . | tr 'a-z' 'A-Z'; } | sort -u | sed 's/$/\r/' >vocra.dic

# The accented words drawn from: those with a base letter, in lower case.
"$maker" --accented vocra.dic >accented.txt || fail "--accented: status $?"
[[ $(cat accented.txt) == $'caf\303\251\ncaf\303\251'"'"$'s\nna\303\257ve\nr\303\251sum\303\251\nz\303\274rich' ]] ||
  fail "the accented words: $(cat accented.txt)"

"$maker" prose.txt vocra.dic 20000 >utf8.txt || fail "the document: status $?"
"$maker" prose.txt vocra.dic 20000 >again.txt
"$maker" prose.txt vocra.dic 20000 7 >other_seed.txt
cmp -s utf8.txt again.txt || fail "the same seed made another document"
cmp -s utf8.txt other_seed.txt && fail "another seed made the same document"
# SIZE bytes, cut after the whole line that reaches them.
bytes=$(wc -c <utf8.txt) before_last=$(sed '$d' utf8.txt | wc -c)
((bytes >= 20000 && before_last < 20000)) || fail "the document is $bytes bytes, $before_last before its last line"
iconv -f UTF-8 -t UTF-8 utf8.txt >/dev/null 2>&1 || fail "the document is no valid UTF-8"

# Each typographic mark is there, the apostrophe inside words; every word
# holding a byte past ASCII is an accented word of the dictionary, which is
# mixed in, in lower case or capitalised after an opening quote.
open2=$'\342\200\234' close2=$'\342\200\235' open1=$'\342\200\230' apostrophe=$'\342\200\231'
for mark in "$open2" "$close2" "$open1" "[a-z]${apostrophe}[a-z]" "don${apostrophe}t\|we${apostrophe}ll"; do
  grep -q "$mark" utf8.txt || fail "no $mark in the document"
done
grep -q "'" utf8.txt && fail "an ASCII apostrophe in the document: $(grep -m1 "'" utf8.txt)"
# Each line closes the double quotes it opens.
awk -v opening="$open2" -v closing="$close2" '
  { line = $0; opened = gsub(opening, "", line); closed = gsub(closing, "", line) }
  opened != closed || index($0, closing) < index($0, opening) { print; exit 1 }' utf8.txt >unbalanced.txt ||
  fail "quotes not closed: $(cat unbalanced.txt)"
sed "s/$open2\|$close2\|$open1/ /g; s/$apostrophe/'/g" utf8.txt | tr -s ' \t,.;:()' '\n' |
  grep -a "[^ -~]" | sed "s/'$//" | LC_ALL=C.UTF-8 sed 's/.*/\L&/' | sort -u >document_accented.txt
[[ -s document_accented.txt ]] || fail "no accented word in the document"
unexpected=$(comm -23 document_accented.txt accented.txt)
[[ -z $unexpected ]] || fail "words past ASCII that are no accented word of the dictionary: $unexpected"
grep -q "${open2}[A-Z]" utf8.txt || fail "no capital after an opening quote"
grep -q "${open2}[a-z]\|${open2}$(printf '\303')[$(printf '\240-\276')]" utf8.txt &&
  fail "a small letter after an opening quote: $(grep -m1 "${open2}[a-z]" utf8.txt)"

# The twin: ASCII, as many lines and words, each character of the document
# one character of the twin, and what a transliteration of the document gives.
"$maker" --ascii utf8.txt >twin.txt || fail "--ascii: status $?"
LC_ALL=C grep -q '[^ -~	]' twin.txt && fail "the twin is not ASCII: $(LC_ALL=C grep -m1 '[^ -~	]' twin.txt)"
[[ $(wc -l <twin.txt) == $(wc -l <utf8.txt) ]] || fail "the twin has $(wc -l <twin.txt) lines"
[[ $(wc -w <twin.txt) == $(wc -w <utf8.txt) ]] || fail "the twin has $(wc -w <twin.txt) words"
[[ $(wc -c <twin.txt) == $(LC_ALL=C.UTF-8 wc -m <utf8.txt) ]] || fail "the twin has other characters"
LC_ALL=C.UTF-8 iconv -f UTF-8 -t ASCII//TRANSLIT utf8.txt | cmp -s - twin.txt ||
  fail "the twin is not the document in ASCII: $(LC_ALL=C.UTF-8 iconv -f UTF-8 -t ASCII//TRANSLIT utf8.txt | diff - twin.txt | head -4)"
# The twin is all known to the checker with the dictionary and the accented
# words' ASCII forms: nothing was added that is no word.
{ tr -d '\r' <vocra.dic; "$maker" --ascii accented.txt | tr 'a-z' 'A-Z'; } | LC_ALL=C sort -u | sed 's/$/\r/' >known.dic
mkdir twin && cp known.dic twin/vocra.dic
listed=$(cd twin && "$binary" --list ../twin.txt) || fail "--list on the twin: status $?"
[[ -z $listed ]] || fail "unknown words in the twin: $(head -5 <<<"$listed")"
# So is the document with --utf8: each accented word whole, each apostrophe
# inside its word.
mkdir utf8 && cp known.dic utf8/vocra.dic
listed=$(cd utf8 && "$binary" --utf8 --list ../utf8.txt) || fail "--utf8 --list on the document: status $?"
[[ -z $listed ]] || fail "unknown words in the document: $(head -5 <<<"$listed")"

# --ascii changes only the quotes and the letters with a base letter; any
# other byte stays as it is.
while IFS='|' read -r input expected; do
  input=$(printf '%b' "$input") expected=$(printf '%b' "$expected")
  [[ $(printf '%s\n' "$input" | "$maker" --ascii) == "$expected" ]] || fail "--ascii of $input: $(printf '%s\n' "$input" | "$maker" --ascii)"
done <<'EOF'
\342\200\234Yes,\342\200\235 she said|"Yes," she said
don\342\200\231t \342\200\230vim\342\200\231|don't 'vim'
\303\200\303\205\303\207\303\211\303\216\303\221\303\226\303\234\303\235|AACEINOUY
\303\240\303\245\303\247\303\251\303\256\303\261\303\266\303\274\303\275|aaceinouy
\303\206on stra\303\237e \303\270 \303\267 \303\277 \303\276 \303\260|\303\206on stra\303\237e \303\270 \303\267 \303\277 \303\276 \303\260
\342\200\224 \377 plain|\342\200\224 \377 plain
EOF

# A dictionary without accented words: SCOWL's are mixed in.
grep -av "$(printf '\303')" vocra.dic >plain.dic
"$maker" --accented plain.dic >scowl.txt || fail "--accented without accented words: status $?"
grep -qx "$(printf 'caf\303\251')" scowl.txt || fail "SCOWL's accented words lack cafe: $(head -3 scowl.txt)"

# Mistakes of the command line.
status=0
"$maker" prose.txt >out.txt 2>err.txt || status=$?
[[ $status == 2 && $(cat err.txt) == 'usage: bench/utf8_prose PROSE VOCRA_DIC [SIZE [SEED]] | --ascii [FILE] | --accented VOCRA_DIC' ]] ||
  fail "one argument: status $status: $(cat err.txt)"
status=0
"$maker" missing.txt vocra.dic >out.txt 2>err.txt || status=$?
[[ $status == 1 && $(cat err.txt) == 'bench/utf8_prose: missing.txt is missing or empty' ]] ||
  fail "a missing prose: status $status: $(cat err.txt)"
echo "bench utf8 prose: ok"
