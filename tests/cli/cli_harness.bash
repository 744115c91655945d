# Sourced by the command-line tests: the build's program named by the caller,
# a fresh working directory removed at the end, and `fail`.
#   test_name=NAME tool=PROGRAM source cli_harness.bash   (RIZEVEVI_BUILD: the build directory)
set -euo pipefail
export LC_ALL=C

build=${RIZEVEVI_BUILD:?RIZEVEVI_BUILD names the build directory}
binary=$build/$tool
[[ -x $binary ]] || { echo "$test_name: FAIL: no $tool at $binary" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/rizevevi-$test_name.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
  echo "$test_name: FAIL: $*" >&2
  exit 1
}
