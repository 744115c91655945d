# cmake --install, as the README gives it: the programs stripped and
# optimised, the bundled dictionary read-only in share/rizevevi, the man
# pages in their place; the installed program finds that dictionary after
# the PATH, and a user who cannot write the install lists a text against it,
# with the words of a user.dic of their own.
test_name=install tool=rizevevi source "$(dirname "$0")/cli_harness.bash"
source "${RIZEVEVI_SOURCE:?}/tests/support/test_user.bash"
trap 'remove_test_user; rm -rf "$work"' EXIT

if grep -q '^RIZEVEVI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "install: skipped: a sanitized debug build is no build to install"
  exit 0
fi
cmake --install "$build" --prefix "$work/prefix" >install.log 2>&1 || fail "the install failed: $(cat install.log)"
for file in bin/rizevevi bin/mkvocra share/rizevevi/vocra.dic share/rizevevi/vocra.frq share/man/man1/rizevevi.1 share/man/man1/mkvocra.1; do
  [[ -s $work/prefix/$file ]] || fail "$file is not installed"
done
[[ ! -e $work/prefix/bin/vocra.dic ]] || fail "the dictionary is installed among the programs"
[[ $(stat -c %a "$work/prefix/share/rizevevi/vocra.dic") == 444 ]] ||
  fail "the dictionary is installed with mode $(stat -c %a "$work/prefix/share/rizevevi/vocra.dic")"
for program in rizevevi mkvocra; do
  if readelf -S "$work/prefix/bin/$program" | grep -q '\.debug_info'; then
    fail "$program is installed with its debug information"
  fi
  readelf -S "$work/prefix/bin/$program" | grep -q '\.symtab' && fail "$program is installed unstripped"
done
size=$(stat -c %s "$work/prefix/bin/rizevevi")
((size < 2 * 1024 * 1024)) || fail "the installed program is $size bytes"
mkdir "$work/elsewhere"
words=$(cd "$work/elsewhere" && printf 'A wrod\n' | PATH="$work/prefix/bin:/usr/bin:/bin" rizevevi --list)
[[ $words == wrod ]] || fail "the installed program lists: '$words'"
[[ -z $(ls -A "$work/elsewhere") ]] || fail "--list left files: $(ls -A "$work/elsewhere")"

if ! make_test_user; then
  echo "install: ok ($size bytes); the run as another user skipped: it needs root"
  exit 0
fi
chmod 755 "$work"
mkdir -p "$work/home/.local/share/rizevevi"
printf 'WROD\n' >"$work/home/.local/share/rizevevi/user.dic"
chown -R "$test_user" "$work/home"
before=$(ls -lR --time-style=full-iso "$work/prefix")
words=$(cd "$work/home" && printf 'A wrod and zorp\n' | as_test_user "$work/home" "$work/prefix/bin/rizevevi" --list 2>&1) ||
  fail "--list as $test_user failed: $words"
[[ $words == zorp ]] || fail "--list as $test_user lists: '$words'"
[[ $(ls -lR --time-style=full-iso "$work/prefix") == "$before" ]] || fail "the run as $test_user changed the install"
echo "install: ok ($size bytes)"
