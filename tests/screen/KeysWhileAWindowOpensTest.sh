#!/usr/bin/env bash
# A cashier types faster than a window manager gives a new window the keyboard: on a real X
# display under a window manager, the keys typed while a window opens reach the sales window
# the new window blocks, and must go into the new window all the same. The till runs as a
# shop runs it; the keys go down through the X server as a keyboard's do, with no wait
# between them but the few milliseconds a keyboard's own program takes to start.
# Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"
start_display "$work" openbox

data="$work/c/vendal"
start_till "$work"
# The till's windows come and go while it starts: a window that vanishes while xdotool looks
# at it ends xdotool with an X error, and the search is made again.
find_sales() {
  sales="$(xdotool search --onlyvisible --name 'Vendal - ' 2>/dev/null | head -1)" && [ -n "$sales" ]
}
tries=1200 until_true find_sales || fail "the sales window did not come up"
# The window manager made it the active window, and the X server sends it the keys.
has_the_keyboard() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$sales" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$sales" ]
}
until_true has_the_keyboard || fail "the sales window did not get the keyboard"
# The till's own work done (the start's, the lists the first description loads).
until_true idle || fail "the till did not finish starting"

# The descriptions of the 2.50 lines on the receipt, as its recovery file keeps them.
sold() { grep -ao ',[^,]*,,2\.50,' "$data/Break_Restore.tmp" 2>/dev/null | cut -d, -f2 || true; }
lines_sold() { [ "$(sold | wc -l)" -eq "$1" ] && [ "$(windows_up)" = 1 ] && has_the_keyboard; }
paid() { [ ! -s "$data/Break_Restore.tmp" ] && [ "$(windows_up)" = 1 ] && has_the_keyboard; }

for round in 1 2 3; do
  # A price, F1 and the line's description with its Enter: the description window opened by
  # F1 takes the whole description and the Enter, the line is sold at the price.
  for line in 1 2 3; do
    xdotool type --delay 0 250 || fail "xdotool did not type"
    xdotool key F1 || fail "xdotool did not type"
    xdotool type --delay 0 GALLETAS || fail "xdotool did not type"
    xdotool key Return || fail "xdotool did not type"
    until_true lines_sold "$line" || fail "round $round, line $line: sold [$(sold | tr '\n' ' ')], $(windows_up) windows up"
    # The lists the first description loads are loaded.
    until_true idle || fail "the till did not settle after line $line"
  done
  [ "$(sold | sort -u)" = "GALLETAS" ] || fail "round $round: sold [$(sold | tr '\n' ' ')]"
  # The payment's double Enter: the payment window opened by the first takes the second,
  # which pays in cash, exact.
  xdotool key --delay 0 Return Return || fail "xdotool did not type"
  until_true paid || fail "round $round: the payment window stayed up ($(windows_up) windows up)"
  until_true idle || fail "the till did not settle after the payment"
done
echo "PASSED"
