# Sourced by the tests that run the program as a user who cannot write the
# install: `make_test_user` makes a system user of its own for the test and
# sets test_user; `remove_test_user` takes it away again (call it from the
# caller's exit trap). Without root there is none to make: the caller is
# told so by a false status and skips.
test_user=""

make_test_user() {
  [[ $(id -u) -eq 0 ]] || return 1
  command -v useradd >/dev/null && command -v runuser >/dev/null || return 1
  local name="rzv$$$RANDOM"
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$name" ||
    return 1
  test_user=$name
}

remove_test_user() {
  [[ -z $test_user ]] || userdel "$test_user" 2>/dev/null || true
  test_user=""
}

# Runs a command as the test user, with a HOME of its own that it may write.
#   as_test_user HOME COMMAND...
as_test_user() {
  local home=$1
  shift
  runuser -u "$test_user" -- env -i PATH=/usr/bin:/bin HOME="$home" LC_ALL=C "$@"
}
