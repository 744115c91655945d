# The real program's refusals of its command line and of the file of
# defaults: the exact standard error, output and status, the file found
# through XDG_CONFIG_HOME or else HOME, and --dos leaving it unread.
#   bash options_cli.sh    (RIZEVEVI_BUILD: the build directory)
test_name=options_cli tool=rizevevi
source "$(dirname "$0")/cli_harness.bash"
program=$binary
try_help="Try 'rizevevi --help' for more information."

# Runs the program with the arguments, no terminal, an empty PATH and the
# environment given in $environment; its status goes to $status, its
# output to out.txt and err.txt.
run() {
  status=0
  env -u XDG_CONFIG_HOME HOME="$work/home" PATH=/nonexistent ${environment:-} "$program" "$@" \
    </dev/null >out.txt 2>err.txt || status=$?
}

# expect STATUS OUTPUT ERROR LABEL
expect() {
  [[ $status == "$1" ]] || fail "$4: exit status $status; stderr: $(cat err.txt)"
  [[ $(cat out.txt) == "$2" ]] || fail "$4: standard output: $(cat out.txt)"
  [[ $(cat err.txt) == "$3" ]] || fail "$4: standard error: $(cat err.txt)"
}

mkdir -p home/.config/rizevevi xdg/rizevevi
printf 'hello\n' >doc.txt

run --bogus doc.txt
expect 1 "" "rizevevi: unknown option '--bogus'"$'\n'"$try_help" "an unknown option"
run --ranked $'--\e[2J' doc.txt
expect 1 "" "rizevevi: unknown option '--\\033[2J'"$'\n'"$try_help" "control bytes in an option"
run --ranked --compounds
expect 1 $'\nERROR: Usage is RIZEVEVI document' "$try_help" "options without a document"
run doc.txt --ranked
expect 1 $'\nERROR: Usage is RIZEVEVI document' "$try_help" "an option after the document"

# Past the argument checks, a run without a terminal is refused for that.
no_terminal='rizevevi: standard input is not a terminal'
run --ranked --keep-line-ends --compounds --skip-urls doc.txt
expect 1 "" "$no_terminal" "every option at once"
run -- --bogus
expect 1 "" "$no_terminal" "a document named like an option after --"

printf '# mine\nranked\n\nbogus\n' >home/.config/rizevevi/options
run doc.txt
expect 1 "" "rizevevi: $work/home/.config/rizevevi/options, line 4: unknown option 'bogus'"$'\n'"$try_help" \
  "a bad line under HOME"
run --dos doc.txt
expect 1 "" "$no_terminal" "--dos with a bad file"
run --help
[[ $status == 0 && -s out.txt && ! -s err.txt ]] || fail "--help with a bad file: status $status, $(cat err.txt)"

# XDG_CONFIG_HOME is taken before HOME.
printf 'keep-line-ends\nlist\n' >xdg/rizevevi/options
environment="XDG_CONFIG_HOME=$work/xdg" run doc.txt
expect 1 "" "rizevevi: $work/xdg/rizevevi/options, line 2: 'list' cannot be a default"$'\n'"$try_help" \
  "a bad line under XDG_CONFIG_HOME"
printf 'compounds\n' >xdg/rizevevi/options
environment="XDG_CONFIG_HOME=$work/xdg" run doc.txt
expect 1 "" "$no_terminal" "a good file under XDG_CONFIG_HOME"

# utf8 in the file is taken: --list then reads café as one word, which the
# dictionary knows; --dos leaves it unread, and the DOS scan cuts the word
# at its accent, whose bytes are no letters.
printf 'CAF\xc3\x89\r\n' >vocra.dic
printf 'caf\xc3\xa9\n' >accents.txt
printf '# my text is UTF-8\nutf8\n' >home/.config/rizevevi/options
run doc.txt
expect 1 "" "$no_terminal" "utf8 in the file"
run --list accents.txt
expect 0 "" "" "--list with utf8 in the file"
run --dos --list accents.txt
expect 0 "caf" "" "--list with utf8 in the file and --dos"
run --dos --utf8 --list accents.txt
expect 0 "" "" "--list with --dos and --utf8"
rm vocra.dic

rm home/.config/rizevevi/options
mkdir home/.config/rizevevi/options
run doc.txt
expect 1 "" "rizevevi: $work/home/.config/rizevevi/options: cannot be read"$'\n'"$try_help" "a directory as the file"

[[ $(cat doc.txt) == hello && ! -e doc.!S! && ! -e vocra.\$\$\$ && ! -e accents.!S! ]] || fail "a refusal wrote files: $(ls)"
echo "rizevevi options: ok"
