# scripts/try as the README gives it: it says what it does while it builds,
# builds what it runs, and opens a copy of the bundled sample at its first
# unknown word; the sample itself never changes.
source "$(dirname "$0")/harness.bash"

top=$(cd "$(dirname "$0")/../.." && pwd)
sample_before=$(cksum <"$top/data/sample.txt")
pane_start
# What it says goes to standard error, the screen to the terminal.
pane_type "'$top/scripts/try' 2>steps.txt; echo status=\$?"
# A first build on a small machine takes minutes, not seconds.
at_first_prompt() {
  pane_text | grep -q '^status=' && fail "scripts/try ended before the first prompt"
  pane_text | grep -q '^Unknown word recieve '
}
wait_until 800 at_first_prompt || fail "scripts/try never reached the first prompt"
pane_wait_for '^Unknown word recieve '
tmux_ send-keys Q
pane_wait_for '^status=0$'
for step in 'Checking the Debian packages it needs' 'Configuring the build in build/' \
            'Building rizevevi, mkvocra and the dictionary' 'Checking a copy of the sample in '; do
  grep -q "^$step" "$work/steps.txt" || fail "scripts/try did not say: $step: $(cat "$work/steps.txt")"
done
[[ $(cksum <"$top/data/sample.txt") == "$sample_before" ]] || fail "the bundled sample changed"
echo "scripts/try: ok"
