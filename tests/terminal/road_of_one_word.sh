# The road of one word on the real binary in an 80x25 terminal: "recieve" is
# shown white on red, the prompt asks about it, C offers the dictionary's
# similar words until "receive", Y puts it into the document, and the run
# ends with the document rewritten, its backup beside it and no vocra.$$$.
#   bash road_of_one_word.sh <path of rizevevi>
# RIZEVEVI_BUILD, when set, is the build directory holding the bundled
# vocra.dic; a copy of it is found along the PATH. Without it a small
# dictionary of our own stands in the same place.
source "$(dirname "$0")/harness.bash"

row() { tmux_ capture-pane -p | sed -n "${1}p"; }

row_matches() { row "$1" | grep -Eq -- "$2"; }

# Waits until the row matches the pattern (ERE).
wait_for_row() { wait_until "$patience" row_matches "$1" "$2" || fail "row $1 never matched: $2"; }

# The colours of a row's cells as "foreground/background" SGR numbers, one
# cell a line: 97 for bright white (or bold 37), 41 red, 30 black, 47 grey.
cell_colours() {
  tmux_ capture-pane -p -e | sed -n "${1}p" | perl -CS -ne '
    chomp;
    my ($fg, $bg, $bold) = (39, 49, 0);
    while (length) {
      if (s/^\e\[([0-9;]*)m//) {
        my @p = split /;/, ($1 eq "" ? "0" : $1);
        while (@p) {
          my $c = shift @p;
          if ($c == 0) { ($fg, $bg, $bold) = (39, 49, 0) }
          elsif ($c == 1) { $bold = 1 }
          elsif ($c == 22) { $bold = 0 }
          elsif (($c >= 30 && $c <= 37) || $c == 39 || ($c >= 90 && $c <= 97)) { $fg = $c }
          elsif (($c >= 40 && $c <= 47) || $c == 49 || ($c >= 100 && $c <= 107)) { $bg = $c }
          elsif ($c == 38 || $c == 48) { my $k = shift @p; shift @p if $k == 5; splice @p, 0, 3 if $k == 2 }
        }
      } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
      } else {
        s/^.//s;
        my $shown = ($bold && $fg >= 30 && $fg <= 37) ? $fg + 60 : $fg;
        print "$shown/$bg\n";
      }
    }'
}

# The dictionary's directory goes on the PATH: the program searches the
# current directory first, then the PATH. The bundled dictionary is copied,
# so that neither a user.dic left beside it by an earlier run nor this run's
# write-back touches the build.
dictionary_dir=$work/dictionary
mkdir "$dictionary_dir"
if [[ -n ${RIZEVEVI_BUILD:-} && -f $RIZEVEVI_BUILD/vocra.dic ]]; then
  cp "$RIZEVEVI_BUILD/vocra.dic" "$dictionary_dir/vocra.dic"
else
  printf '%s\r\n' DECEIVE I IT RECEIVE RECEIVED >"$dictionary_dir/vocra.dic"
fi
mkdir "$work/run"
printf 'I recieve it\r\n' >"$work/run/doc.txt"

# The pane runs the program once and keeps its last screen while the status
# is read from a file.
cat >"$work/run.bash" <<EOF
export PATH='$dictionary_dir':/usr/bin:/bin
'$program' doc.txt
echo \$? >'$work/status'
exec sleep 600
EOF
tmux_ new-session -d -x 80 -y 25 -c "$work/run" -e TERM=xterm-256color -e LC_ALL=C.UTF-8 \
  "bash '$work/run.bash'"
size=$(tmux_ display -p '#{pane_width}x#{pane_height}')
[[ $size == 80x25 ]] || fail "the pane is $size, not 80x25"

wait_for_row 22 '^Unknown word recieve \[A\]dd  \[I\]gnore  \[C\]orrect  \[M\]anual  \[S\]kip *$'
[[ $(row 1) =~ ^"I recieve it"\ *$ ]] || fail "row 1 is: $(row 1)"
mapfile -t colours < <(cell_colours 1)
for cell in 2 3 4 5 6 7 8; do
  [[ ${colours[cell]} == 97/41 ]] || fail "cell $((cell + 1)) of row 1 is ${colours[cell]}, not white on red"
done
for cell in 0 1 9 10; do
  [[ ${colours[cell]} == 30/47 ]] || fail "cell $((cell + 1)) of row 1 is ${colours[cell]}, not black on grey"
done

# Whether row 22 offers a word other than the one given.
next_offer_after() {
  local next
  next=$(row 22)
  [[ $next =~ "NO ALTERNATIVES FOUND" || $(row 23) =~ "NO ALTERNATIVES FOUND" ]] &&
    fail "the search ended without offering receive"
  [[ $next != "$1" && $next =~ Replace\ recieve\ With ]]
}

# Similar words come in dictionary order: pass over those before "receive".
tmux_ send-keys C
offer_pattern='^Replace recieve With [a-z]+ Yes No Continue *$'
wait_for_row 22 "$offer_pattern"
first_offer=$(row 22)
for ((offers = 1; ; offers++)); do
  offer=$(row 22)
  [[ $offer =~ ^"Replace recieve With receive Yes No Continue"\ *$ ]] && break
  ((offers < 60)) || fail "receive was not offered among the first $offers words"
  tmux_ send-keys N
  wait_until "$patience" next_offer_after "$offer" || fail "no offer came after: $offer"
done
# The README's words on the bundled dictionary: the first offer is achieve,
# and receive the thirteenth.
if [[ -n ${RIZEVEVI_BUILD:-} && -f $RIZEVEVI_BUILD/vocra.dic ]]; then
  [[ $first_offer =~ ^"Replace recieve With achieve Yes No Continue"\ *$ ]] ||
    fail "the bundled dictionary's first offer is not achieve: $first_offer"
  ((offers == 13)) || fail "receive is offer $offers of the bundled dictionary, not the thirteenth"
fi
tmux_ send-keys Y

status_written() { [[ -s $work/status ]]; }
wait_until "$patience" status_written || fail "the program did not end"
status=$(<"$work/status")
[[ $status == 0 ]] || fail "exit status $status"

expected=$(printf 'I receive it\r\n' | od -An -c)
actual=$(od -An -c "$work/run/doc.txt")
[[ $actual == "$expected" ]] || fail "the document holds:$actual"
expected=$(printf 'I recieve it\r\n' | od -An -c)
[[ -f $work/run/doc.!S! ]] || fail "no backup doc.!S!"
actual=$(od -An -c "$work/run/doc.!S!")
[[ $actual == "$expected" ]] || fail "the backup holds:$actual"
[[ ! -e $work/run/vocra.\$\$\$ ]] || fail "vocra.\$\$\$ was left behind"
echo "road of one word: ok"
