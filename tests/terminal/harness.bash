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

# Every wait is for a state: the seconds it may take before the run counts as
# stuck are far more than any state needs on a machine however loaded.
patience=90

# Runs the command every tenth of a second until it succeeds, for at most
# SECONDS; false if it never did.
#   wait_until SECONDS COMMAND...
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Waits until the check succeeds; fails with what the check printed last
# when it never does. A check prints why it fails, and is run again until
# the state it looks for has come: a screen can arrive in pieces.
#   expect_soon CHECK [ARGUMENT...]
expect_soon() {
  local deadline=$((SECONDS + patience)) why
  until why=$("$@"); do
    ((SECONDS < deadline)) || fail "$why"
    sleep 0.1
  done
}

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
# trusted with a new session). With pane_lang set, the shell runs with
# LANG set to it and LC_ALL unset, as a user's login gives it; with
# pane_output set, every byte written to the pane is added to that file.
pane_lang=""
pane_output=""
pane_start() {
  end_pane || exit 1
  socket="rizevevi-$test_name-$$-$((++panes))"
  local shell=(bash --norc --noprofile)
  [[ -z $pane_lang ]] || shell=(env -u LC_ALL LANG="$pane_lang" "${shell[@]}")
  tmux_ new-session -d -x 80 -y 25 -c "$work" \
    -e TERM=xterm-256color -e LC_ALL=C.UTF-8 -e PS1='$ ' -e HISTFILE=/dev/null \
    -e PATH="$PATH" "${shell[@]}"
  [[ -z $pane_output ]] || tmux_ pipe-pane -o "cat >>'$pane_output'"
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

# Waits until a line of the pane matches the pattern (ERE) and the pane has
# stayed the same for a moment, so that the rest of an update in flight has
# most likely arrived; a test that needs every cell checks them with
# expect_soon.
pane_wait_for() {
  local pattern=$1 before="" after deadline=$((SECONDS + patience))
  for (( ; ; )); do
    after=$(tmux_ capture-pane -p -e -N)
    if [[ $after == "$before" ]] && pane_text | grep -Eq -- "$pattern"; then
      return 0
    fi
    ((SECONDS < deadline)) || fail "waited in vain for a line matching: $pattern"
    before=$after
    sleep 0.1
  done
}

# The pane as the terminal shows it: the cells drawn in its alternate
# character set (shifted out, between SO and SI) as the line drawing they
# show, the rest as text.
pane_drawn() {
  tmux_ capture-pane -p -e -N | perl -CS -pe '
    BEGIN { %line = ("`" => "\x{25C6}", a => "\x{2592}", f => "\x{B0}", g => "\x{B1}",
      j => "\x{2518}", k => "\x{2510}", l => "\x{250C}", m => "\x{2514}", n => "\x{253C}",
      q => "\x{2500}", t => "\x{251C}", u => "\x{2524}", v => "\x{2534}", w => "\x{252C}",
      x => "\x{2502}", y => "\x{2264}", z => "\x{2265}", "{" => "\x{3C0}", "}" => "\x{A3}",
      "~" => "\x{B7}", 0 => "\x{2588}"); }
    s/\e\[[0-9;:]*m//g;
    s{\x0e([^\x0f]*)\x0f?}{join "", map { $line{$_} // "?" } split //, $1}ge;'
}

# Succeeds when the pane, as pane_drawn gives it, shows the 25 rows given,
# else says the first that differs and fails.
#   pane_rows ROW...
pane_rows() {
  local shown row
  mapfile -t shown < <(pane_drawn)
  ((${#shown[@]} == 25)) || { echo "the pane has ${#shown[@]} rows"; return 1; }
  for ((row = 1; row <= 25; row++)); do
    [[ ${shown[row - 1]} == "${!row}" ]] ||
      { echo "row $row reads '${shown[row - 1]}', expected '${!row}'"; return 1; }
  done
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

# Succeeds when the pane shows the text and, when they are given, the
# colours (as pane_attributes gives them); else says what it shows and
# fails. For expect_soon: a redraw can reach the pane in pieces.
#   pane_shows LABEL TEXT [COLOURS]
pane_shows() {
  local shown
  shown=$(pane_text)
  [[ $shown == "$2" ]] || { echo "$1 shows:"; echo "$shown"; return 1; }
  (($# < 3)) || [[ $(pane_attributes) == "$3" ]] || { echo "$1 shows other colours"; return 1; }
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
# SIGSTOP while it makes its backup, so that it stays on the start-up
# screen with "Making Backup File....". Sets pid.
start_held_at_backup() {
  hold_in_a_fresh_pane
  pane_wait_for '^ +Making Backup File\.\.\.\.'
}

# A fresh pane, its size set by the arguments when given (COLUMNS ROWS), and
# in it the program held by hold_at_backup; a run that got past its backup
# before the stop is ended and started again, in a new pane.
hold_in_a_fresh_pane() {
  local attempt
  for ((attempt = 1; ; attempt++)); do
    pane_start
    (($# == 0)) || pane_resize "$@"
    hold_at_backup && return 0
    ((attempt < 5)) || fail "the program got past its backup before the stop $attempt times"
  done
}

# The size of a file in bytes; 0 for none.
file_size() { stat -c %s "$1" 2>/dev/null || echo 0; }

# Options the held program runs with (words, unquoted); none by default.
held_options=""

# Starts the program on a large document in the pane as it is and stops it
# with SIGSTOP while it makes its backup, busy with its start-up and reading
# no key: the screen then stays as its start-up showed it. False, with the
# program ended, when the stop came only after the backup was whole (on a
# busy machine the watch may not run for a while). Sets pid.
hold_at_backup() {
  [[ -e $work/held.txt ]] || head -c 100000000 /dev/zero | tr '\0' 'w' | fold -w 70 >"$work/held.txt"
  rm -f "$work/held.!S!"* "$work/.held.!S!"*
  # Under a shell without job control, which never sees the stop; at the
  # lowest priority, so that on a loaded machine the copy is slowed rather
  # than the watch.
  pane_type "sh -c \"nice -n 19 '$program' $held_options held.txt; :\""
  # Found first, so that the stop follows the first sight of the backup at
  # once; the backup may be made under a name of its own, then renamed.
  wait_until "$patience" program_started || fail "the program's process is not found"
  watch_for "$work/held.!S!*" "$work/.held.!S!*"
  kill -STOP "$pid"
  [[ -e $watched ]] && (($(file_size "$watched") < $(file_size "$work/held.txt"))) && return 0
  kill -KILL "$pid"
  process_ends "$pid" || fail "process $pid lives on"
  return 1
}

# Watches until a file matching one of the patterns (globs) appears, and
# sets watched to it: without a pause between looks and without starting a
# process, as what the file stands for may last only a moment.
#   watch_for PATTERN...
watch_for() {
  local deadline=$((SECONDS + patience)) pattern file IFS=
  for (( ; ; )); do
    for pattern; do
      for file in $pattern; do
        [[ -e $file ]] && { watched=$file; return 0; }
      done
    done
    ((SECONDS < deadline)) || fail "no file appeared like $1"
  done
}

# Sets pid to the program under `sh -c` in the pane, once it runs.
program_started() { pid=$(program_under_sh); }

# The pid of the program that the pane's foreground process runs: a
# program run by `sh -c`, under a shell without job control, which never
# sees the program stopped and so leaves the terminal to it.
program_under_sh() {
  local shell stat child parent
  shell=$(pane_program_pid) || return 1
  for stat in /proc/[0-9]*/stat; do
    read -r child _ _ parent _ 2>/dev/null <"$stat" || continue
    [[ $parent == "$shell" ]] && { echo "$child"; return 0; }
  done
  return 1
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

# Waits until the pane's terminal says that answer.
#   wait_for_tty unread|size ANSWER
wait_for_tty() {
  wait_until "$patience" tty_says "$1" "$2" || fail "the pane's terminal says $1 $(pane_tty_says "$1"), not $2"
}
tty_says() { [[ $(pane_tty_says "$1") == "$2" ]]; }

# Resizes the pane and waits until its terminal has the new size, which has
# sent the program its SIGWINCH.
pane_resize() {
  tmux_ resize-window -x "$1" -y "$2"
  wait_for_tty size "$1x$2"
}

# Waits until the process is gone; false if it never goes. A zombie counts
# as gone: it has ended, whether or not anyone reaps it.
process_ends() { wait_until "$patience" process_gone "$1"; }
process_gone() {
  local state
  kill -0 "$1" 2>/dev/null || return 0
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" || return 0
  [[ $state == Z ]]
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
