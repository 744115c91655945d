# Sourced by the command-line tests: the build's program named by the caller,
# a fresh working directory removed at the end, and `fail`.
#   test_name=NAME tool=PROGRAM source cli_harness.bash   (RIZEVEVI_BUILD: the build directory)
set -euo pipefail
export LC_ALL=C

# The caller's test_name and tool are set for the source command alone.
name_of_test=${test_name:?}
build=${RIZEVEVI_BUILD:?RIZEVEVI_BUILD names the build directory}
binary=$build/$tool
[[ -x $binary ]] || { echo "$name_of_test: FAIL: no $tool at $binary" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/rizevevi-$name_of_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "$name_of_test: FAIL: $*" >&2
  exit 1
}
