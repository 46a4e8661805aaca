#!/usr/bin/env bash
# A scan typed as soon as the till's first window is on the screen is sold whole once the till
# has started, on a real X display under openbox and without a window manager, the pointer
# away from the till's windows. Without a window manager nobody else gives that window the
# keyboard: the keys went to the screen under the pointer until the start's work let the till
# give it, and the scan was lost, or split and its rest taken as a code. Under openbox the scan
# is typed once openbox has given the window the keyboard (before that the keys are the window
# manager's, not the till's). A scan that begins once the printer's connection window has
# come up over the first is that window's, which takes no scan: every key of it is refused
# with the error sound, and nothing is sold. Either way, never part of it.
# The keys go down through the X server as a scanner's do. Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"

# A scale label of an article not in the catalogue (prefix 20, its amount 2.50, its check
# digit right): sold at 2.50 on the department the prefix has by default.
scan=(2 0 0 1 2 3 4 0 0 2 5 0 9 Return)
lines() { grep -ao ',,2\.50,' "$work/run/c/vendal/Break_Restore.tmp" 2>/dev/null | wc -l; }
what_came() { echo "$(lines) lines sold, $(bells) error sounds, $(windows_up) windows up"; }
# The first window of the till on the screen.
first_window() {
  local up
  up="$(xdotool search --onlyvisible --pid "$till_pid" . 2>/dev/null | head -1)" && [ -n "$up" ] && echo "$up"
}
# Looks again at once, without the tenth of a second until_true waits: the scan goes as the
# window comes.
at_once() {
  for _ in $(seq 3000); do
    "$@" >/dev/null && return 0
  done
  return 1
}
first_window_has_the_keyboard() {
  local window
  window="$(first_window)" && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}

for manager in none openbox; do
  desktop="without a window manager"
  [ "$manager" = openbox ] && desktop="under openbox"
  rm -rf "$work/run" && mkdir -p "$work/run"
  start_display "$work/run" "$manager"
  hear_the_error_sound "$work/run"
  xdotool mousemove 0 0 || fail "xdotool did not move the pointer"
  start_till "$work/run"
  if [ "$manager" = openbox ]; then
    at_once first_window_has_the_keyboard || fail "$desktop: openbox gave the till's first window no keyboard"
  else
    at_once first_window || fail "$desktop: no window of the till came up"
  fi
  xdotool key --delay 8 "${scan[@]}" || fail "xdotool did not type"
  tries=1200 until_true eval '[ -n "$(sales_window)" ]' || fail "$desktop: the sales window did not come up"
  until_true eval '[ "$(windows_up)" = 1 ] && { [ "$(lines)" = 1 ] || [ "$(bells)" = ${#scan[@]} ]; }' ||
    fail "$desktop: the scan typed as the till started was neither sold nor refused ($(what_came))"
  until_true idle || fail "$desktop: the till did not settle after the scan"
  { [ "$(lines)" = 1 ] && [ "$(bells)" = 0 ]; } || { [ "$(lines)" = 0 ] && [ "$(bells)" = ${#scan[@]} ]; } ||
    fail "$desktop: the scan was split ($(what_came))"
  stop_all
done
echo "PASSED"
