# Sourced by the real-terminal tests: runs the program in an 80x25 tmux pane
# on a private server, in a temporary directory, and reads the pane back.
#   source harness.bash "$@"    (the first argument is the program's path)
set -euo pipefail
export LC_ALL=C.UTF-8

program=$(realpath "${1:?usage: $0 <path of rizevevi>}")
test_name=$(basename "$0" .sh)

if ! command -v tmux >/dev/null; then
  echo "$test_name: FAIL: tmux is not installed (scripts/install-deps installs it)" >&2
  exit 1
fi
[[ -x $program ]] || { echo "$test_name: FAIL: no program at $program" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/rizevevi-$test_name.XXXXXX")
panes=0
socket="rizevevi-$test_name-$$-$panes"
tmux_() { tmux -L "$socket" -f "$work/tmux.conf" "$@"; }
# Whatever the pane still runs must end with its terminal, by the hang-up,
# even a program blocked in opening a FIFO. One that outlives it fails the
# test, and is killed so that it does not outlive the test as well.
end_pane() {
  local pid
  pid=$(pane_program_pid 2>/dev/null) || pid=""
  tmux_ kill-server 2>/dev/null || true
  if [[ -n $pid ]] && ! process_ends "$pid"; then
    kill -KILL "$pid" 2>/dev/null || true
    echo "$test_name: FAIL: process $pid lives on after its terminal is gone" >&2
    return 1
  fi
}
cleanup() {
  local status=$?
  trap - EXIT
  end_pane || status=1
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
printf 'set -g status off\nset -g history-limit 0\n' >"$work/tmux.conf"

fail() {
  echo "$test_name: FAIL: $*" >&2
  if tmux_ has-session 2>/dev/null; then
    echo "--- the pane:" >&2
    tmux_ capture-pane -p -N >&2 || true
    echo "---" >&2
  fi
  exit 1
}

# A fresh pane: an interactive shell with a plain prompt in the work
# directory, on a server of its own (a server being shut down cannot be
# trusted with a new session).
pane_start() {
  end_pane || exit 1
  socket="rizevevi-$test_name-$$-$((++panes))"
  tmux_ new-session -d -x 80 -y 25 -c "$work" \
    -e TERM=xterm-256color -e LC_ALL=C.UTF-8 -e PS1='$ ' -e HISTFILE=/dev/null \
    -e PATH="$PATH" bash --norc --noprofile
  local size
  size=$(tmux_ display -p '#{pane_width}x#{pane_height}')
  [[ $size == 80x25 ]] || fail "the pane is $size, not 80x25"
  pane_wait_for '^\$ '
}

# Types a command line into the pane and presses Enter.
pane_type() {
  tmux_ send-keys -l "$1"
  tmux_ send-keys Enter
}

# The pane as plain text, 25 lines of 80 columns.
pane_text() { tmux_ capture-pane -p -N; }

# Waits, at most 15 seconds, until a line of the pane matches the pattern
# (ERE) and the pane has stayed the same for a moment, so that the rest of an
# update in flight has arrived.
pane_wait_for() {
  local pattern=$1 tries before="" after
  for ((tries = 0; tries < 150; tries++)); do
    after=$(tmux_ capture-pane -p -e -N)
    if [[ $after == "$before" ]] && pane_text | grep -Eq -- "$pattern"; then
      return 0
    fi
    before=$after
    sleep 0.1
  done
  fail "waited in vain for a line matching: $pattern"
}

# The pane's colours, one line a row, two hex digits a cell as the PC wrote
# its attributes: background then foreground (PC palette order), 'd' for the
# terminal's default colour. A bold normal colour counts as its bright one.
pane_attributes() {
  tmux_ capture-pane -p -e -N | perl -CS -ne '
    BEGIN { @pc = (0, 4, 2, 6, 1, 5, 3, 7); ($fg, $bg, $bold) = (-1, -1, 0); }
    sub palette { my $c = shift; $c < 8 ? $pc[$c] : $c < 16 ? 8 + $pc[$c - 8] : $c }
    chomp;
    my $cells = "";
    while (length) {
      if (s/^\e\[([0-9;:]*)m//) {
        my @p = split /[;:]/, $1;
        @p = (0) unless @p;
        while (@p) {
          my $n = shift @p;
          if ($n == 0) { ($fg, $bg, $bold) = (-1, -1, 0) }
          elsif ($n == 1) { $bold = 1 }
          elsif ($n == 22) { $bold = 0 }
          elsif ($n >= 30 && $n <= 37) { $fg = $pc[$n - 30] }
          elsif ($n == 39) { $fg = -1 }
          elsif ($n >= 40 && $n <= 47) { $bg = $pc[$n - 40] }
          elsif ($n == 49) { $bg = -1 }
          elsif ($n >= 90 && $n <= 97) { $fg = 8 + $pc[$n - 90] }
          elsif ($n >= 100 && $n <= 107) { $bg = 8 + $pc[$n - 100] }
          elsif ($n == 38 || $n == 48) {
            my $kind = shift @p;
            my $c = $kind == 5 ? palette(shift @p) : -1;
            if ($n == 38) { $fg = $c } else { $bg = $c }
          }
        }
      } elsif (s/^\e[^A-Za-z]*[A-Za-z]//) {
      } else {
        s/^.//;
        my $f = $fg < 0 ? "d" : sprintf("%x", $bold && $fg < 8 ? $fg + 8 : $fg);
        my $b = $bg < 0 ? "d" : sprintf("%x", $bg);
        $cells .= "$b$f";
      }
    }
    print "$cells\n";'
}

# Fails unless the pane's terminal is in its normal mode: canonical input
# with echo.
expect_normal_modes() {
  pane_type 'printf "modes: %s\n" "$(stty -a | tr " ;" "\n\n" | grep -xE -- "-?(icanon|echo)" | tr "\n" " ")"'
  pane_wait_for '^modes: '
  local modes
  modes=$(pane_text | grep '^modes: ')
  [[ $modes == "modes: icanon echo " ]] || fail "the terminal is left in $modes"
}

# n copies of a string.
repeat() { local out="" i; for ((i = 0; i < $2; i++)); do out+=$1; done; printf '%s' "$out"; }

# The main dictionary the program needs to load: a few upper-case words,
# sorted, in CR LF lines, in the work directory.
make_dictionary() {
  printf '%s\r\n' A CHECK IS THE THIS WORD >"$work/vocra.dic"
}

# Writes letter.txt, one line with the unknown word "wrod", types the
# command line into a fresh pane and waits for that word's prompt.
#   run_to_wrod COMMAND-LINE
run_to_wrod() {
  printf 'This is a wrod\n' >"$work/letter.txt"
  pane_start
  pane_type "$1"
  pane_wait_for '^Unknown word wrod '
}

# Starts the program on a large document in a fresh pane and stops it with
# SIGSTOP as soon as its backup appears, so that it stays on the start-up
# screen with "Making Backup File....". Sets pid.
start_held_at_backup() {
  pane_start
  hold_at_backup
  pane_wait_for '^ +Making Backup File\.\.\.\.'
}

# Starts the program on a large document in the pane as it is and stops it
# with SIGSTOP as soon as its backup appears (made under a name of its own,
# .held.!S!.XXXXXX, until it is whole), busy with its start-up and reading
# no key. Sets pid.
hold_at_backup() {
  [[ -e $work/held.txt ]] || head -c 100000000 /dev/zero | tr '\0' 'w' | fold -w 70 >"$work/held.txt"
  rm -f "$work/held.!S!" "$work"/.held.\!S\!.??????
  # Under a shell without job control, which never sees the stop.
  pane_type "sh -c \"'$program' held.txt; :\""
  local tries shell stat child parent
  pid=""
  for ((tries = 0; tries < 100000; tries++)); do
    [[ -e $work/held.!S! ]] || compgen -G "$work/.held.!S!.??????" >/dev/null && break
  done
  shell=$(pane_program_pid) || fail "the program's shell is not found"
  for stat in /proc/[0-9]*/stat; do
    read -r child _ _ parent _ 2>/dev/null <"$stat" || continue
    [[ $parent == "$shell" ]] && pid=$child
  done
  [[ -n $pid ]] || fail "the program's process is not found"
  kill -STOP "$pid"
}

# What the pane's terminal says, asked without it becoming ours: with
# "unread", the count of bytes typed that the program has not read yet; with
# "size", its size as COLUMNSxROWS.
pane_tty_says() {
  perl -MFcntl -e '
    my ($question, $path) = @ARGV;
    sysopen(my $tty, $path, O_RDONLY | O_NOCTTY | O_NONBLOCK) or die "$path: $!\n";
    if ($question eq "unread") {
      my $count = pack("L", 0);
      ioctl($tty, 0x541B, $count) or die "FIONREAD: $!\n";
      print unpack("L", $count), "\n";
    } else {
      my $size = pack("S4", 0, 0, 0, 0);
      ioctl($tty, 0x5413, $size) or die "TIOCGWINSZ: $!\n";
      my ($rows, $columns) = unpack("S2", $size);
      print "${columns}x$rows\n";
    }' "$1" "$(tmux_ display -p '#{pane_tty}')"
}

# Waits, at most 5 seconds, until the pane's terminal says that answer.
#   wait_for_tty unread|size ANSWER
wait_for_tty() {
  local tries
  for ((tries = 0; tries < 50; tries++)); do
    [[ $(pane_tty_says "$1") == "$2" ]] && return 0
    sleep 0.1
  done
  fail "the pane's terminal says $1 $(pane_tty_says "$1"), not $2"
}

# Resizes the pane and waits until its terminal has the new size, which has
# sent the program its SIGWINCH.
pane_resize() {
  tmux_ resize-window -x "$1" -y "$2"
  wait_for_tty size "$1x$2"
}

# Waits, at most 5 seconds, until the process is gone; false if it never goes.
# A zombie counts as gone: it has ended, whether or not anyone reaps it.
process_ends() {
  local tries state
  for ((tries = 0; tries < 50; tries++)); do
    kill -0 "$1" 2>/dev/null || return 0
    read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" || return 0
    [[ $state == Z ]] && return 0
    sleep 0.1
  done
  return 1
}

# Fails unless the pane has left the alternate screen and shows its cursor.
expect_screen_given_back() {
  [[ $(tmux_ display -p '#{alternate_on} #{cursor_flag}') == "0 1" ]] ||
    fail "$1: the terminal is left on its alternate screen or with the cursor hidden"
}

# Fails unless the run in the pane has ended by a signal the way a signal
# should end it: the shell's prompt back below the program's last screen in
# plain text (a line matching the pattern, ERE), the status 128 + the
# signal's number, the terminal in its normal mode, the process gone.
expect_ended_by_signal() {
  local label=$1 pid=$2 status=$3 last_screen=$4 text
  pane_wait_for '^\$ $'
  expect_screen_given_back "$label"
  text=$(pane_text)
  # What the terminal library sends belongs on the wire, never on the screen.
  if grep -Eq $'\e|\\^\\[|\\[\\?[0-9]+[hl]' <<<"$text"; then
    fail "$label: control sequences show on the screen"
  fi
  grep -Eq -- "$last_screen" <<<"$text" || fail "$label: the last screen is not left on the terminal"
  # The status is asked for on a line of its own: a shell drops the rest of
  # a command line whose command died of an interrupt.
  pane_type 'echo "status=$?"'
  pane_wait_for "^status=$status\$"
  expect_normal_modes
  process_ends "$pid" || fail "$label: process $pid lives on"
}

# The pid of the process the pane's shell runs in the foreground.
pane_program_pid() {
  local shell_pid stat pid parent
  shell_pid=$(tmux_ display -p '#{pane_pid}' 2>/dev/null) || return 1
  for stat in /proc/[0-9]*/stat; do
    # Field 4 is the parent; field 2, the name, has no blanks here.
    read -r pid _ _ parent _ 2>/dev/null <"$stat" || continue
    [[ $parent == "$shell_pid" ]] && { echo "$pid"; return 0; }
  done
  return 1
}
