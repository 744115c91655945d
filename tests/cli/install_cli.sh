# cmake --install, as the README gives it: the programs stripped and
# optimised beside the bundled dictionary, the man pages in their place, and
# the installed program checks a list against that dictionary.
test_name=install tool=rizevevi source "$(dirname "$0")/cli_harness.bash"

if grep -q '^RIZEVEVI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "install: skipped: a sanitized debug build is no build to install"
  exit 0
fi
cmake --install "$build" --prefix "$work/prefix" >install.log 2>&1 || fail "the install failed: $(cat install.log)"
for file in bin/rizevevi bin/mkvocra bin/vocra.dic bin/vocra.frq share/man/man1/rizevevi.1 share/man/man1/mkvocra.1; do
  [[ -s $work/prefix/$file ]] || fail "$file is not installed"
done
for program in rizevevi mkvocra; do
  if readelf -S "$work/prefix/bin/$program" | grep -q '\.debug_info'; then
    fail "$program is installed with its debug information"
  fi
  readelf -S "$work/prefix/bin/$program" | grep -q '\.symtab' && fail "$program is installed unstripped"
done
size=$(stat -c %s "$work/prefix/bin/rizevevi")
((size < 2 * 1024 * 1024)) || fail "the installed program is $size bytes"
words=$(printf 'A wrod\n' | PATH="$work/prefix/bin:/usr/bin:/bin" rizevevi --list)
[[ $words == wrod ]] || fail "the installed program lists: '$words'"
echo "install: ok ($size bytes)"
