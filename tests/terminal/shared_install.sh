# A dictionary installed for all users, checked with by a user who cannot
# write it: the word added goes to the user's own user.dic under
# ~/.local/share/rizevevi, made with its directories, vocra.dic and the
# user.dic beside it stay as they were, and the next run knows the word.
source "$(dirname "$0")/harness.bash"
source "$(dirname "$0")/../support/test_user.bash"
trap 'remove_test_user; cleanup' EXIT
if ! make_test_user; then
  echo "shared install: skipped: making a user without write access needs root"
  exit 0
fi

chmod 755 "$work"
mkdir "$work/share" "$work/home"
printf '%s\r\n' A AND IS THIS WORD >"$work/share/vocra.dic"
printf 'ZORP\r\n' >"$work/share/user.dic"
printf 'This is a wrod and zorp\n' >"$work/home/letter.txt"
chown -R "$test_user" "$work/home"
before=$(cd "$work/share" && ls -l --time-style=full-iso && md5sum vocra.dic user.dic)

run_as_user() {
  pane_type "cd '$work/home' && runuser -u $test_user -- env -i TERM=xterm-256color LC_ALL=C.UTF-8 HOME='$work/home' PATH='$work/share:/usr/bin:/bin' '$program' letter.txt; echo \"status=\$?\""
}
pane_start
run_as_user
pane_wait_for '^Unknown word wrod '
tmux_ send-keys a
pane_wait_for '^status=0$'
[[ $(cat "$work/home/.local/share/rizevevi/user.dic") == $'WROD\r' ]] ||
  fail "the user's user.dic holds: $(od -c "$work/home/.local/share/rizevevi/user.dic")"
[[ $(stat -c '%U %a' "$work/home/.local/share/rizevevi") == "$test_user 700" ]] ||
  fail "the user's directory is $(stat -c '%U %a' "$work/home/.local/share/rizevevi")"
[[ $(cd "$work/share" && ls -l --time-style=full-iso && md5sum vocra.dic user.dic) == "$before" ]] ||
  fail "the install changed"

# The next run knows wrod from the user's own user.dic and zorp from the
# one beside vocra.dic: nothing to ask.
pane_start
run_as_user
pane_wait_for '^status=0$'
[[ $(cat "$work/home/letter.txt") == $'This is a wrod and zorp\r' ]] ||
  fail "the document holds: $(od -c "$work/home/letter.txt")"
echo "shared install: ok"
