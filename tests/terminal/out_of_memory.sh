# Runs under a limit of address space, swept from too little to start the
# process up to enough for the whole run, with a user.dic that makes every
# whole run rewrite both dictionaries. Wherever an allocation fails the run
# ends in order: "Not enough memory" on standard output with status 1 before
# the terminal is opened, the fatal banner with status 2 after it, never an
# abort; no .new file is left, each dictionary is old or new and whole, and
# the terminal is given back in its normal mode.
source "$(dirname "$0")/harness.bash"

if ldd "$program" | grep -q libasan; then
  echo "$test_name: skipped: a sanitized build reserves more address space than any limit here allows"
  exit 0
fi

# A main dictionary of 60,000 words, LF lines, so that its save needs room.
awk 'BEGIN { for (i = 0; i < 60000; i++) { w = ""; n = i; for (k = 0; k < 4; k++) { w = sprintf("%c", 65 + n % 26) w; n = int(n / 26) } print w } print "IS"; print "THIS"; print "WORD"; print "A" }' |
  LC_ALL=C sort >"$work/vocra.dic"
# Steps of 50 KB: the limits at which one allocation is the first to fail can
# span less than 100 KB, and a coarser sweep steps over them.
limits=$(seq -s " " 6000 50 18000)

# Before the terminal: standard input is no terminal, so a run that gets as
# far as opening it is refused there; a refusal for memory comes before.
refused_for_memory=0
for limit in $limits; do
  printf 'This is a word\n' >"$work/letter.txt"
  set +e
  out=$(cd "$work" && ulimit -v "$limit" && "$program" letter.txt </dev/null 2>&1)
  status=$?
  set -e
  case $status in
    127) ;;  # the loader itself found no room: the program never ran
    # The blocks of extended memory are the largest allocations: where they
    # find no room the driver's refusal says so; any other allocation that
    # fails is "Not enough memory".
    1) [[ $out == $'\nNot enough memory' || $out == $'\nUnable to allocate XMS' ]] && ((++refused_for_memory)) ;;
    *) fail "limit $limit before the terminal: status $status: $out" ;;
  esac
done
((refused_for_memory > 0)) || fail "no limit ran out of memory before the terminal"
echo "out of memory before the terminal: ok"

# After the terminal: the sweep runs in the pane, each run's outcome logged.
cat >"$work/sweep.sh" <<SWEEP
for limit in $limits; do
  printf 'This is a word\n' >letter.txt
  printf 'WORD\n' >user.dic
  cp vocra.dic.old vocra.dic
  (ulimit -v \$limit; exec '$program' letter.txt)
  status=\$?
  modes=\$(stty -a | tr " ;" "\n\n" | grep -xE -- "-?(icanon|echo)" | tr "\n" ",")
  echo "\$limit \$status [\$(ls *.new 2>/dev/null | tr '\n' ',')] [\$modes] \$(od -An -c user.dic | tr -d ' \n')" >>sweep.log
  cmp -s vocra.dic vocra.dic.old || sed 's/\$/\r/' vocra.dic.old | cmp -s - vocra.dic || echo "\$limit cut" >>sweep.log
done
echo sweep-done
SWEEP
cp "$work/vocra.dic" "$work/vocra.dic.old"
pane_start
pane_type "bash sweep.sh"
# Some 240 runs: on a loaded machine that takes minutes.
sweep_done() { grep -q . "$work/sweep.log" 2>/dev/null && pane_text | grep -q '^sweep-done'; }
wait_until 500 sweep_done || fail "the sweep did not end"
banners=0
while read -r limit status new modes user; do
  [[ $status == cut ]] && fail "limit $limit: vocra.dic was cut"
  [[ $new == "[]" ]] || fail "limit $limit: left $new"
  [[ $modes == "[icanon,echo,]" ]] || fail "limit $limit: the terminal is left in $modes"
  [[ $user == 'WORD\n' || $user == 'WORD\r\n' ]] || fail "limit $limit: user.dic holds $user"
  case $status in
    0|1|127) ;;  # 127: the loader found no room; 1: too little for the terminal library
    2) ((++banners)) && banner_limit=$limit ;;
    *) fail "limit $limit after the terminal: status $status" ;;
  esac
done <"$work/sweep.log"
((banners > 0)) || fail "no limit ran out of memory after the terminal opened"

# The banner itself, at a limit that gave it.
printf 'WORD\n' >"$work/user.dic"
pane_start
pane_type "(ulimit -v $banner_limit; exec '$program' letter.txt); echo status=\$?"
pane_wait_for '^status=2$'
pane_text | grep -q '^FATAL ERROR: Not enough memory$' || fail "no banner at limit $banner_limit"
echo "out of memory after the terminal ($banners limits): ok"
