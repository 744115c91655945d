# A key typed while the size notice stands and the program is busy with its
# start-up never answers the first prompt, whether the terminal is large
# enough again before the program reads its keys or only after: the prompt
# waits for a key typed once the screen is back. The program is held busy by
# a stop while it makes the backup of a large document.
source "$(dirname "$0")/harness.bash"

make_dictionary

# Holds the program busy behind the notice of a 60x20 terminal with an A
# typed and not yet read. Sets pid.
hold_behind_the_notice_with_a_key() {
  rm -f "$work/vocra.\$\$\$"
  hold_in_a_fresh_pane 60 20
  pane_wait_for '^RIZEVEVI needs a terminal of 80x24; this one is 60x20 *$'
  tmux_ send-keys a
  wait_for_tty unread 1
}

# The prompt takes the key typed now, and it was not answered before: the
# answer A would have added the word and left no other word to ask about.
expect_prompt_waiting() {
  # The word of 70 letters runs on to the prompt's second row.
  pane_wait_for '^Unknown word w{67}$'
  pane_wait_for '^www \[A\]dd  \[I\]gnore  \[C\]orrect  \[M\]anual  \[S\]kip *$'
  tmux_ send-keys m
  pane_wait_for '^Enter correction: *$'
  [[ ! -e $work/user.dic ]] || fail "$1: the key typed behind the notice added the word"
  kill -KILL "$pid"
  process_ends "$pid" || fail "$1: process $pid lives on"
}

# The screen is back before the program goes on.
hold_behind_the_notice_with_a_key
pane_resize 80 25
kill -CONT "$pid"
expect_prompt_waiting "back while busy"
echo "a key typed behind the notice, the screen back while busy: ok"

# The program reads the key while the notice still stands.
hold_behind_the_notice_with_a_key
kill -CONT "$pid"
wait_for_tty unread 0
pane_resize 80 25
expect_prompt_waiting "back once the key is read"
echo "a key typed behind the notice, the screen back once it is read: ok"
