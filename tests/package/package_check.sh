# The Debian package scripts/package builds: its name, what it declares and
# holds, and, unpacked with dpkg -x into a scratch root, its program listing
# a text against its own dictionary for a user who cannot write any of it.
#   tests/package/package_check.sh PACKAGE.deb
set -euo pipefail
package=$(realpath "${1:?usage: $0 PACKAGE.deb}")
fail() { echo "package: FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/../support/test_user.bash"
root=$(mktemp -d "${TMPDIR:-/tmp}/rizevevi-package.XXXXXX")
trap 'remove_test_user; rm -rf "$root"' EXIT

version=$(dpkg-deb -f "$package" Version)
architecture=$(dpkg-deb -f "$package" Architecture)
[[ $(basename "$package") == "rizevevi_${version}_${architecture}.deb" ]] ||
  fail "the package is named $(basename "$package")"
[[ $architecture == "$(dpkg --print-architecture)" ]] || fail "the package is for $architecture"
[[ $(dpkg-deb -f "$package" Depends) == *libc6* ]] || fail "the package declares no dependency on the C library"

expected=$(printf '%s\n' ./usr/bin/mkvocra ./usr/bin/rizevevi ./usr/share/man/man1/mkvocra.1 \
  ./usr/share/man/man1/rizevevi.1 ./usr/share/rizevevi/vocra.dic ./usr/share/rizevevi/vocra.frq)
listing=$(dpkg-deb -c "$package")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
[[ $files == "$expected" ]] || fail "the package holds:
$files"
for file in vocra.dic vocra.frq; do
  grep -q "^-r--r--r-- root/root .* \./usr/share/rizevevi/$file\$" <<<"$listing" ||
    fail "$file is not read-only for all: $(grep "$file" <<<"$listing")"
done

dpkg -x "$package" "$root/unpacked"
chmod 755 "$root"
mkdir "$root/home"
printf 'A wrod and zorp\n' >"$root/home/text.txt"
if make_test_user; then
  chown -R "$test_user" "$root/home"
  listed=$(cd "$root/home" && as_test_user "$root/home" "$root/unpacked/usr/bin/rizevevi" --list text.txt 2>&1) ||
    fail "--list as $test_user failed: $listed"
  who="as $test_user"
else
  listed=$(cd "$root/home" && "$root/unpacked/usr/bin/rizevevi" --list text.txt)
  who="(no user without write access can be made without root)"
fi
[[ $listed == $'wrod\nzorp' ]] || fail "--list $who lists: '$listed'"
[[ $(ls -A "$root/home") == text.txt ]] || fail "--list left files: $(ls -A "$root/home")"
echo "package: ok: $(basename "$package"), --list $who"
