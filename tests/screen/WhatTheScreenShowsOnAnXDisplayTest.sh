#!/usr/bin/env bash
# The window the cashier sees on top takes the keys, on a real X display under openbox and
# without a window manager:
# - the sales window minimised from its menu where nothing can give it back (no window
#   manager, no task bar) stays up and usable: a scan is sold, its menus open. It stayed on
#   the screen, deaf, until the till was started again.
# - a click on the strip of the sales window the catalogue leaves uncovered: openbox keeps
#   the catalogue (shown for the sales window) above it, and the catalogue keeps the keys, so
#   that Escape closes it; without a window manager the click raises the sales window, which
#   takes the keys. The keys went to the sales window under the catalogue, and were lost.
# - under openbox the catalogue is opened by the first key typed once the till has settled
#   after its start, which on a machine left to itself comes before the start's one-shot work
#   a second later: that work built the catalogue's lists, taking the catalogue away again.
# - a digit typed in the catalogue hands the scan it begins to the sales window, which comes
#   above the catalogue on the screen: Escape typed next is the sales window's, and a letter
#   brings the catalogue back on top, where Escape closes it. Under openbox the catalogue
#   stayed on top, over the sales window that took the keys, and both Escapes did nothing.
# - under openbox the catalogue a letter brings back on top is kept above the sales window
#   again: a click beside it leaves it on top all the while, as before the scan. Left standing
#   apart, the click brought the sales window over it until the till raised it again.
# The keys and the click go down through the X server as a keyboard's and a mouse's do.
# Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"

# A scale label of an article not in the catalogue (prefix 20, its amount 2.50, its check
# digit right): sold at 2.50 on the department the prefix has by default.
scan=(2 0 0 1 2 3 4 0 0 2 5 0 9 Return)
lines() { grep -ao ',,2\.50,' "$work/run/c/vendal/Break_Restore.tmp" 2>/dev/null | wc -l; }
sold() { [ "$(lines)" = "$1" ] && sales_has_the_keyboard; }
# The window given is one of the till's, up.
up() { xdotool search --onlyvisible --pid "$till_pid" . 2>/dev/null | grep -qx "$1"; }
menu_up() { [ "$(windows_up)" = 2 ] && sales_has_the_keyboard; }
typed() {
  xdotool key --delay 60 "$@" || fail "xdotool did not type"
  until_true idle || fail "$desktop: the till did not settle after $*"
}
scanned() {
  xdotool key --delay 8 "${scan[@]}" || fail "xdotool did not type"
  until_true sold "$1" || fail "$desktop, $2: the scan was not sold ($(lines) lines, $(windows_up) windows up)"
  until_true idle || fail "$desktop: the till did not settle after the scan"
}
hex() { printf '0x%x' "$1"; }
# The window's place on the screen, its frame aside: X Y WIDTH HEIGHT.
place() {
  xwininfo -id "$1" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2} /Width/{w=$2} /Height/{h=$2} END{print x+0, y+0, w+0, h+0}'
}
# The till's window the screen shows on top at the middle of the window given. The X server
# moves the pointer there before it answers the question that follows on the same connection,
# and keeps the window under the pointer up to date as windows come and go over it: neither
# needs waiting for (xdotool's --sync waits for a move, and when the pointer is there already,
# for one that never comes).
seen_over() {
  local x y w h at window
  read -r x y w h <<<"$(place "$1")"
  at="$(xdotool mousemove "$((x + w / 2))" "$((y + h / 2))" getmouselocation --shell | sed -n 's/^WINDOW=//p')"
  for window in $(xdotool search --onlyvisible --pid "$till_pid" . 2>/dev/null); do
    # Under a window manager the window at the point is the frame it put round the till's.
    if [ "$window" = "$at" ] || xwininfo -tree -id "$at" | grep -q "^ *$(hex "$window") "; then
      echo "$window"
      return
    fi
  done
}
# Of the window manager's orders of the windows on the screen (as xprop watches them, one a
# line, bottom to top), the first with the sales window above the catalogue given, its windows
# named.
under_the_sale() {
  awk -v catalogue="$(hex "$1")" -v sales="$(hex "$(sales_window)")" '
    { sub(/.*# /, ""); n = split($0, ids, /, */); c = s = 0; order = ""
      for (i = 1; i <= n; i++) {
        if (ids[i] == catalogue) { c = i; ids[i] = "the catalogue" }
        if (ids[i] == sales) { s = i; ids[i] = "the sales window" }
        order = order (i > 1 ? ", " : "") ids[i]
      }
      if (c && s > c) { print order; exit } }'
}
sales_seen_over() { [ "$(seen_over "$1")" = "$(sales_window)" ] && sales_has_the_keyboard; }
catalogue_seen_over_the_sale() { [ "$(seen_over "$1")" = "$1" ] && [ "$(xdotool getwindowfocus)" = "$1" ]; }
# A point of the sales window's own area (below its menu bar) the window given leaves uncovered.
uncovered_by() {
  local sx sy sw sh cx cy cw ch x y
  read -r sx sy sw sh <<<"$(place "$(sales_window)")"
  read -r cx cy cw ch <<<"$(place "$1")"
  for x in $((sx + 10)) $((sx + sw - 10)); do
    for y in $((sy + sh - 10)) $((sy + sh / 2)); do
      if [ "$x" -lt "$cx" ] || [ "$x" -ge $((cx + cw)) ] || [ "$y" -lt "$cy" ] || [ "$y" -ge $((cy + ch)) ]; then
        echo "$x $y"
        return
      fi
    done
  done
  fail "$desktop: the catalogue covers the whole sales window"
}

for manager in none openbox; do
  start_till_on_a_display "$manager" bells
  sold_so_far=0

  if [ "$manager" = none ]; then
    # "Archivo", its item "Minimizar Vendal".
    typed alt+a
    until_true menu_up || fail "$desktop: Alt+A opened no menu ($(windows_up) windows up)"
    typed m
    scanned 1 "after the minimise"
    sold_so_far=1
    typed alt+i
    until_true menu_up || fail "$desktop: Alt+I opened no menu after the minimise ($(windows_up) windows up)"
    typed Escape
  fi

  # The catalogue over the sales window, and a click on the sales window beside it.
  typed a
  catalogue="$(xdotool getwindowfocus)"
  up "$catalogue" && [ "$catalogue" != "$(sales_window)" ] ||
    fail "$desktop: the catalogue did not open ($(windows_up) windows up)"
  read -r x y <<<"$(uncovered_by "$catalogue")"
  xdotool mousemove "$x" "$y" click 1 || fail "xdotool did not click"
  until_true idle || fail "$desktop: the till did not settle after the click"
  if [ "$manager" = openbox ]; then
    # The catalogue stays on top, with the keyboard: Escape closes it.
    xdotool key Escape || fail "xdotool did not type"
    until_true eval '! up "$catalogue" && sales_has_the_keyboard' ||
      fail "$desktop: Escape after the click left the catalogue up ($(windows_up) windows up)"
    until_true idle || fail "$desktop: the till did not settle after Escape"
  fi
  scanned $((sold_so_far + 1)) "after the click beside the catalogue"

  # The catalogue hands a scan's digits to the sales window, which comes over it.
  typed a
  catalogue="$(xdotool getwindowfocus)"
  up "$catalogue" && [ "$catalogue" != "$(sales_window)" ] ||
    fail "$desktop: the catalogue did not open again ($(windows_up) windows up)"
  until_true catalogue_seen_over_the_sale "$catalogue" || fail "$desktop: the catalogue opened under the sales window"
  scanned $((sold_so_far + 2)) "handed on by the catalogue"
  until_true sales_seen_over "$catalogue" || fail "$desktop: the catalogue stays over the sales window that took the scan"
  typed Escape
  until_true sales_seen_over "$catalogue" || fail "$desktop: Escape after the scan left the sales window under the catalogue"
  typed a
  until_true catalogue_seen_over_the_sale "$catalogue" ||
    fail "$desktop: a letter did not bring the catalogue back over the sales window"
  if [ "$manager" = openbox ]; then
    # Back on top, the catalogue is kept above the sales window again: a click beside it
    # leaves it there throughout, as before the scan. The window manager's order of the
    # windows on the screen is watched from before the click until the catalogue has gone.
    stdbuf -oL xprop -root -spy _NET_CLIENT_LIST_STACKING >"$work/run/stacking" 2>&1 &
    pids+=($!)
    until_true test -s "$work/run/stacking" || fail "xprop did not watch the windows' order"
    read -r x y <<<"$(uncovered_by "$catalogue")"
    xdotool mousemove "$x" "$y" click 1 || fail "xdotool did not click"
    until_true idle || fail "$desktop: the till did not settle after the click"
    until_true catalogue_seen_over_the_sale "$catalogue" ||
      fail "$desktop: a click beside the catalogue back on top left it under the sales window"
  fi
  typed Escape
  until_true eval '! up "$catalogue" && sales_has_the_keyboard' ||
    fail "$desktop: Escape left the catalogue up ($(windows_up) windows up)"
  if [ "$manager" = openbox ]; then
    until_true eval '! tail -1 "$work/run/stacking" | grep -qw "$(hex "$catalogue")"' ||
      fail "$desktop: the window manager still stacks the catalogue it closed"
    came_over="$(under_the_sale "$catalogue" <"$work/run/stacking")"
    [ -z "$came_over" ] ||
      fail "$desktop: a click beside the catalogue back on top brought the sales window over it (the window manager's order, bottom to top: $came_over)"
  fi
  [ "$(bells)" = 0 ] || fail "$desktop: $(bells) error sounds"
  stop_all
done
echo "PASSED"
