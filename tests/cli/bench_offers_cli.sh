# The offers section of scripts/bench on small cases: bench/misspellings
# draws the same pairs of the form the walk reads, and offer_walk walks key
# C's offers of the real program as the screen shows them, giving each
# misspelling the correction's rank, and says when the program refused to
# start.
#   bash bench_offers_cli.sh    (RIZEVEVI_BUILD, RIZEVEVI_SOURCE)
test_name=bench_offers tool=rizevevi source "$(dirname "$0")/cli_harness.bash"
source_dir=${RIZEVEVI_SOURCE:?RIZEVEVI_SOURCE names the source directory}

offer_walk=$build/bench/offer_walk
[[ -x $offer_walk ]] || fail "no offer_walk at $offer_walk"

# The sample of misspellings from the bundled dictionary: "misspelling
# correction", the misspelling unknown and the correction known, no
# misspelling twice, the same draw for the same seed and another for another.
"$source_dir/bench/misspellings" "$build/vocra.dic" >drawn.txt
"$source_dir/bench/misspellings" "$build/vocra.dic" >again.txt
"$source_dir/bench/misspellings" "$build/vocra.dic" 1000 7 >other_seed.txt
[[ $(wc -l <drawn.txt) == 1000 ]] || fail "the sample holds $(wc -l <drawn.txt) pairs"
cmp -s drawn.txt again.txt || fail "the same seed drew other misspellings"
cmp -s drawn.txt other_seed.txt && fail "another seed drew the same misspellings"
tr -d '\r' <"$build/vocra.dic" | awk '
  FNR == NR { known[$0] = 1; next }
  NF != 2 { print "line " FNR " is no pair: " $0; bad = 1; exit }
  toupper($1) in known { print "line " FNR ": the misspelling is known: " $1; bad = 1; exit }
  !(toupper($2) in known) { print "line " FNR ": the correction is unknown: " $2; bad = 1; exit }
  $1 in seen { print "line " FNR ": drawn twice: " $1; bad = 1; exit }
  { seen[$1] = 1 }
  END { exit bad }' - drawn.txt >check.txt || fail "the sample: $(cat check.txt)"

# The walk on a dictionary whose offers are known in their order. recieve's
# similar words come in the dictionary's order, the correction fourth;
# Acheive's first, offered in its case; Teh's only offer is not the
# correction; nothing resembles zzzz; bbbbbx's correction is the sixth, past
# the five the walk looks at.
printf '%s\r\n' ACHIEVE BBBBBA BBBBBB BBBBBC BBBBBD BBBBBE BBBBBG BELIEVE DECEIVE RECEIVE TEA THE >vocra.dic
printf '%s\n' 'recieve receive' 'Acheive achieve' 'Teh the' 'zzzz zoo' 'bbbbbx bbbbbg' 'recieve receive' >pairs.txt
printf '%s\n' recieve Acheive Teh zzzz bbbbbx >document.txt
head -5 pairs.txt >five.txt
status=0
"$offer_walk" --timeout 60 five.txt -- "$binary" document.txt >walk.txt 2>err.txt || status=$?
[[ $status == 0 ]] || fail "the walk: status $status: $(cat err.txt)"
expected=$'recieve receive 4\nAcheive achieve 1\nTeh the 0\nzzzz zoo 0\nbbbbbx bbbbbg 0'
[[ $(cut -d' ' -f1-3 walk.txt) == "$expected" ]] || fail "the walk's ranks: $(cat walk.txt)"
# Milliseconds to the first offer, and none where nothing was offered.
awk '$1 == "zzzz" ? $4 != "-" : $4 !~ /^[0-9]+\.[0-9]+$/ { exit 1 }' walk.txt ||
  fail "the walk's times: $(cat walk.txt)"
# The program writes its text back with CR LF line ends.
[[ $(tr -d '\r' <document.txt) == $'recieve\nAcheive\nTeh\nzzzz\nbbbbbx' ]] ||
  fail "giving up the offers changed the document: $(cat document.txt)"

# A program that ends before its first prompt refused to start: status 3 and
# its screen, so that the bench reports the refusal rather than a figure.
status=0
"$offer_walk" --timeout 60 five.txt -- "$binary" --no-such-option document.txt >walk.txt 2>err.txt || status=$?
[[ $status == 3 ]] || fail "a refused start: status $status: $(cat err.txt)"
[[ $(head -2 err.txt) == $'offer_walk: the command ended before showing the prompt for recieve\nits screen:' ]] ||
  fail "a refused start: $(cat err.txt)"
[[ $(sed -n 3p err.txt) == *[A-Za-z]* ]] || fail "a refused start shows no screen: $(cat err.txt)"
[[ ! -s walk.txt ]] || fail "a refused start gave figures: $(cat walk.txt)"

# A list that does not follow the document is an error of the walk, not a
# refusal.
status=0
"$offer_walk" --timeout 5 pairs.txt -- "$binary" document.txt >walk.txt 2>err.txt || status=$?
[[ $status == 1 ]] || fail "a list longer than the document: status $status: $(cat err.txt)"
grep -qxF 'offer_walk: the command ended before showing the prompt for recieve' err.txt ||
  fail "a list longer than the document: $(cat err.txt)"
echo "bench offers: ok"
