# NO_COLOR set and not empty draws the screen as on a terminal without
# colours: no colour at all, the lit backgrounds (the page, the unknown
# word, the status rows) in reverse video. Set but empty, it asks nothing.
source "$(dirname "$0")/harness.bash"

make_dictionary
run_to_wrod "NO_COLOR=1 '$program' letter.txt; echo \"status=\$?\""
# Only resets to the default colours (39, 49), reverse video and bold.
sgr=$(tmux_ capture-pane -p -e -N | grep -o $'\e\\[[0-9;:]*m' | sort -u | tr '\n' ' ')
[[ $sgr =~ \[(3[0-8]|4[0-8]|9[0-7]|10[0-7])[m\;:] || $sgr =~ \;(3[0-8]|4[0-8]|9[0-7]|10[0-7])[m\;:] ]] &&
  fail "colours drawn under NO_COLOR: $sgr"
row=$(tmux_ capture-pane -p -e -N | sed -n 1p)
[[ $row == *$'\e[7m'* ]] || fail "the page row is not in reverse video: $(printf %q "$row")"
tmux_ send-keys q
pane_wait_for '^status=0$'

run_to_wrod "NO_COLOR= '$program' letter.txt; echo \"status=\$?\""
[[ $(pane_attributes | sed -n 1p) == "$(repeat 70 10)$(repeat 4f 4)$(repeat 70 66)" ]] ||
  fail "with NO_COLOR empty the page row has the colours $(pane_attributes | sed -n 1p)"
tmux_ send-keys q
pane_wait_for '^status=0$'
echo "no color: ok"
