# A run killed outright while it rewrites the user's own user.dic in place
# (its directory takes no new files, beside a vocra.dic only read) leaves
# the old words behind a mark at the file's end; the next run to read the
# dictionary gives them back, every one, before it uses them.
source "$(dirname "$0")/harness.bash"

if [[ $(id -u) != 0 ]]; then
  echo "$test_name: not tried: making a directory immutable needs root"
  exit 0
fi
words=$work/words own=$work/data/rizevevi
mkdir -p "$words" "$own"
chattr +i "$words" 2>/dev/null && chattr -i "$words" || {
  echo "$test_name: not tried: no directory can be made immutable here"
  exit 0
}
trap 'status=$?; chattr -i "$words" "$own" 2>/dev/null; (exit "$status"); cleanup' EXIT

printf '%s\r\n' A IS THIS >"$words/vocra.dic"
chattr +i "$words"
# 10,000 words the run loads and 200,000 lines behind them that it keeps,
# with line feeds alone, so that the save writes them all again.
user_words() {
  awk 'BEGIN {
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    for (i = 0; i < 210000; i++) {
      word = "Q"
      for (n = i; length(word) < 5; n = int(n / 26)) word = word substr(letters, n % 26 + 1, 1)
      print word
    }
  }'
}
user_words >"$work/user.orig"
(( $(wc -l <"$work/user.orig") == 210000 )) || fail "the user words are not 210,000"
old_size=$(stat -c %s "$work/user.orig")

recovered=""
for ((attempt = 1; attempt <= 8; attempt++)); do
  chattr -i "$own"
  cp "$work/user.orig" "$own/user.dic"
  chattr +i "$own"
  run_to_wrod "XDG_DATA_HOME='$work/data' PATH='$words:/usr/bin:/bin' '$program' letter.txt; echo status=\$?"
  pid=$(pane_program_pid) || fail "the program's process is not found"
  # The mark goes first, and makes the file larger than any text of it: the
  # kill comes as soon as it is seen.
  python3 - "$own/user.dic" "$old_size" "$pid" <<'WATCH' &
import os, signal, sys, time
path, old_size, pid = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
end = time.monotonic() + 30
while time.monotonic() < end:
    if os.stat(path).st_size > old_size:
        break
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        break
try:
    os.kill(pid, signal.SIGKILL)
except ProcessLookupError:
    pass
WATCH
  watcher=$!
  sleep 0.5
  # The list of user words is full: A shows the notice, whose key ends it;
  # the save comes then all the same.
  tmux_ send-keys A
  pane_wait_for '^Press A key'
  tmux_ send-keys x
  wait "$watcher"
  pane_wait_for '^status=(137|0) *$'
  if pane_text | grep -q '^status=0 *$'; then
    echo "attempt $attempt: the save was done before the kill"
    continue
  fi
  size=$(stat -c %s "$own/user.dic")
  if (( size <= old_size )); then
    echo "attempt $attempt: killed before the save began"
    continue
  fi
  grep -q 'RIZEVEVI OLD TEXT' <(tail -c 60 "$own/user.dic") || fail "killed in the save, but no mark at the end"
  echo "attempt $attempt: killed in the save, user.dic $size bytes"

  listed=$(cd "$work" && printf 'QAAAA QBAAA QPUOA wrod\n' |
    XDG_DATA_HOME="$work/data" PATH="$words:/usr/bin:/bin" "$program" --list) ||
    fail "the next run failed"
  [[ $listed == wrod ]] || fail "the next run does not know the user words: $listed"
  cmp -s "$own/user.dic" "$work/user.orig" || fail "user.dic is not its old text after the next run"
  (( $(wc -l <"$own/user.dic") == 210000 )) || fail "words are lost"
  recovered=yes
  break
done
[[ -n $recovered ]] || fail "no kill landed in the save"
echo "killed in the save: the next run recovers all 210,000 words"
