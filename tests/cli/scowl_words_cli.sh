# data/scowl-words over a small SCOWL directory of its own: each list in
# UTF-8 whether it was written in UTF-8 or in ISO-8859-1, with its size
# after a tab, and the forms of its words from the next size up.
#   bash scowl_words_cli.sh    (RIZEVEVI_BUILD: the build directory; RIZEVEVI_SOURCE: the sources)
test_name=scowl_words_cli tool=mkvocra
source "$(dirname "$0")/cli_harness.bash"
scowl_words=${RIZEVEVI_SOURCE:?RIZEVEVI_SOURCE names the source directory}/data/scowl-words

mkdir scowl
printf 'caf\xc3\xa9\ncat\r\n' >scowl/english-words.10             # UTF-8, one line in CR LF
printf 'r\xe9sum\xe9\nnaive\n' >scowl/english-words.20             # ISO-8859-1
printf 'Z\xfcrich\nZ\xfcrich'"'"'s\n' >scowl/english-proper-names.50  # ISO-8859-1
printf 'r\xe9sum\xe9less\nnaiveness\nzebra\n' >scowl/english-words.70  # the next size, ISO-8859-1
printf 'Fran\xc3\xa7ois\n' >scowl/english-proper-names.80          # past the next size

status=0
"$scowl_words" 60 scowl >words.txt 2>err.txt || status=$?
[[ $status == 0 && ! -s err.txt ]] || fail "status $status: $(cat err.txt)"
expected=$'café\t10\ncat\t10\nrésumé\t20\nnaive\t20\nZürich\t50\nZürich\'s\t50\nrésuméless\t70\nnaiveness\t70\n'
[[ $(cat words.txt; echo .) == "$expected." ]] || fail "the words read: $(od -c words.txt)"

# Through mkvocra --utf8, as the build makes the bundled dictionary.
"$binary" --utf8 --commonness vocra.frq words.txt vocra.dic 2>err.txt || fail "mkvocra: $(cat err.txt)"
cmp -s vocra.frq <(printf 'CAF\xc3\x89 10\r\nCAT 10\r\nNAIVE 20\r\nNAIVENESS 70\r\nR\xc3\x89SUM\xc3\x89 20\r\nR\xc3\x89SUM\xc3\x89LESS 70\r\nZ\xc3\x9cRICH 50\r\nZ\xc3\x9cRICH'"'"'S 50\r\n') ||
  fail "vocra.frq reads: $(od -c vocra.frq)"
echo "scowl-words: ok"
