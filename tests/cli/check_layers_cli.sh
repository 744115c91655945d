# scripts/check-layers: the source tree passes; a copy of it with an include
# planted up the layers, and one across them, is refused with the place of
# each, status 1.
#   bash check_layers_cli.sh    (RIZEVEVI_BUILD, RIZEVEVI_SOURCE)
test_name=check_layers tool=rizevevi source "$(dirname "$0")/cli_harness.bash"
source_dir=${RIZEVEVI_SOURCE:?RIZEVEVI_SOURCE names the source directory}
check=$source_dir/scripts/check-layers

"$check" "$source_dir" 2>err.txt || fail "the source tree is refused: $(cat err.txt)"

cp -r "$source_dir/src" tree_src
mkdir tree && mv tree_src tree/src
# Up: the store, below the checking, reaching for it. Across: the screen and
# the dictionary stand side by side. Down, for contrast: the check using the
# text layer, which is allowed.
printf '#include "check/page_reader.hpp"\n' >>tree/src/store/word_store.hpp
printf '#include "screen/console.hpp"\n' >>tree/src/dictionary/word_list.hpp
printf '#include "text/letters.hpp"\n' >>tree/src/check/page_reader.hpp
status=0
"$check" "$PWD/tree" 2>err.txt || status=$?
[[ $status == 1 ]] || fail "a planted upward include gives status $status"
sort err.txt >found.txt
printf '%s\n' \
  "src/dictionary/word_list.hpp:$(grep -c '' tree/src/dictionary/word_list.hpp): dictionary includes screen/console.hpp, of a layer not below it" \
  "src/store/word_store.hpp:$(grep -c '' tree/src/store/word_store.hpp): store includes check/page_reader.hpp, of a layer not below it" |
  sort >expected.txt
cmp -s found.txt expected.txt || fail "the refusal reads:
$(cat err.txt)"
echo "check_layers: ok"
