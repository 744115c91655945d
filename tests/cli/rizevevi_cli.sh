# rizevevi's own options: --help and -h print the usage, the keys and the
# files on standard output, --version the name and version, both with
# status 0 and without a terminal, a dictionary or a file written; every
# other argument is a document, ./--help included.
#   bash rizevevi_cli.sh    (RIZEVEVI_BUILD: the build directory)
test_name=rizevevi_cli tool=rizevevi
source "$(dirname "$0")/cli_harness.bash"
program=$binary

# Runs the program with the arguments, no terminal and an empty PATH; its
# status goes to $status, its output to out.txt and err.txt.
run() {
  status=0
  PATH=/nonexistent "$program" "$@" </dev/null >out.txt 2>err.txt || status=$?
}

for option in --help -h; do
  run "$option"
  [[ $status == 0 ]] || fail "$option: exit status $status; stderr: $(cat err.txt)"
  [[ ! -s err.txt ]] || fail "$option wrote on standard error: $(cat err.txt)"
  [[ $(head -n 1 out.txt) == 'Usage: rizevevi document' ]] || fail "$option begins: $(head -n 1 out.txt)"
  for line in '  A         add the word to your own words, in user.dic' \
              '  Q, Esc    stop checking; the rest of the document is kept as it is' \
              '  vocra.$$$ the checked text while checking, in the current directory;' \
              "            mv 'NAME.!S!' document" \
              '       rizevevi --list [FILE...]' \
              '       rizevevi --keep-line-ends document' \
              '  --utf8            read the document and the dictionaries as UTF-8: any'; do
    grep -qxF -- "$line" out.txt || fail "$option lacks the line '$line'"
  done
  grep -q '^  NAME\.!S!' out.txt || fail "$option names no backup file"
  grep -q '^  user\.dic' out.txt || fail "$option names no user.dic"
done

version=$(sed -n 's/^project(rizevevi VERSION \([0-9.]*\).*/\1/p' "${RIZEVEVI_SOURCE:?}/CMakeLists.txt")
run --version
[[ $status == 0 ]] || fail "--version: exit status $status"
[[ $(cat out.txt) == "rizevevi $version" ]] || fail "--version prints: $(cat out.txt)"

[[ $(ls) == $'err.txt\nout.txt' ]] || fail "the options wrote files: $(ls)"

# Any other argument is a document: without a terminal it is refused as a run.
run ./--help
[[ $status == 1 ]] || fail "./--help: exit status $status"
[[ ! -s out.txt ]] || fail "./--help printed: $(cat out.txt)"
[[ $(cat err.txt) == 'rizevevi: standard input is not a terminal' ]] || fail "./--help: $(cat err.txt)"
run --help extra
[[ $status == 1 && $(cat out.txt) == $'\nERROR: Usage is RIZEVEVI document' ]] ||
  fail "--help with a second argument: status $status, $(cat out.txt)"

# A working directory deeper than PATH_MAX reaches no file by its path: the
# refusal names the directory, not the first file it missed.
name=$(printf 'd%.0s' {1..200})
deep=$(
  for ((level = 0; level < 22; level++)); do mkdir "$name" && cd "$name"; done
  cp "$build/vocra.dic" vocra.dic
  set +e
  printf 'wrod\n' | "$binary" --list >out.txt 2>err.txt
  echo "status=$?"
  cat err.txt
)
expected="rizevevi: $work$(printf "/$name%.0s" {1..22}): File name too long"
[[ $deep == "status=1"$'\n'"$expected" ]] || fail "a directory deeper than PATH_MAX: ${deep:0:80}...${deep: -60}"
rm -rf "$name"
echo "rizevevi command line: ok"
