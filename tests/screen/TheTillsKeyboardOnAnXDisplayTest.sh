#!/usr/bin/env bash
# Which window of the till has the keyboard is the till's own decision, on a real X display
# under openbox and without a window manager, and the till moves the keyboard only among its
# own windows, only when it has it:
# - a home delivery paid (its question answered, its amount typed): the sales window has the
#   keyboard again, the X server's too; its menu opens on Alt+I and a scan sells. Without a
#   window manager nobody gave it back, and the till stayed deaf until the pointer moved.
# - a window of the till that closes while the person works in another program (a key the
#   X server sent to the catalogue closes it) leaves the keyboard in that program.
# The keys go down through the X server as a keyboard's do. Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"
command -v xmessage >/dev/null || fail "xmessage is missing (scripts/install-deps installs it)"

# A scale label of an article not in the catalogue (prefix 20, its amount 2.50, its check
# digit right): sold at 2.50 on the department the prefix has by default.
scan=(2 0 0 1 2 3 4 0 0 2 5 0 9 Return)
receipt() { echo "$work/run/c/vendal/Break_Restore.tmp"; }
lines() { grep -ao ',,2\.50,' "$(receipt)" 2>/dev/null | wc -l; }
# The keys typed, once the till has settled after each group of them.
typed() {
  xdotool key --delay 60 "$@" || fail "xdotool did not type"
  until_true idle || fail "$desktop: the till did not settle after $*"
}
names_up() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$till_pid" . 2>/dev/null); do
    xdotool getwindowname "$window" 2>/dev/null || true
  done | paste -sd '|'
}
# The window given is one of the till's, up.
up() { xdotool search --onlyvisible --pid "$till_pid" . 2>/dev/null | grep -qx "$1"; }
paid() { [ ! -s "$(receipt)" ] && [ "$(windows_up)" = 1 ]; }
menu_up() { [ "$(windows_up)" = 2 ] && sales_has_the_keyboard; }
# The person's own choice of a window, as the desktop gives it.
focus() {
  if [ "$manager" = openbox ]; then xdotool windowactivate "$1"; else xdotool windowfocus "$1"; fi ||
    fail "xdotool did not give the keyboard"
}

for manager in none openbox; do
  start_till_on_a_display "$manager"

  # A line, the close as a home delivery, its question answered, the amount paid.
  typed 2 5 0 F2
  typed ctrl+Return
  typed Return
  typed 5 0 Return
  until_true paid || fail "$desktop: the delivery was not paid (windows up: $(names_up))"
  until_true sales_has_the_keyboard ||
    fail "$desktop: after the delivery the sales window has not the keyboard (windows up: $(names_up))"
  typed alt+i
  until_true menu_up || fail "$desktop: Alt+I opened no menu after the delivery ($(windows_up) windows up)"
  typed Escape
  xdotool key --delay 8 "${scan[@]}" || fail "xdotool did not type"
  until_true eval '[ "$(lines)" = 1 ]' || fail "$desktop: the scan after the delivery was not sold ($(lines) lines)"
  until_true idle || fail "$desktop: the till did not settle after the scan"

  # Another program has the keyboard while the catalogue, left up, closes.
  xmessage -name otro "otro programa" >/dev/null 2>&1 &
  pids+=($!)
  until_true eval '[ -n "$(xdotool search --onlyvisible --name "^otro$" 2>/dev/null)" ]' ||
    fail "the other program's window did not come up"
  other="$(xdotool search --onlyvisible --name '^otro$' | head -1)"
  focus "$(sales_window)"
  until_true sales_has_the_keyboard || fail "$desktop: the sales window did not get the keyboard back"
  typed a
  catalogue="$(xdotool getwindowfocus)"
  up "$catalogue" && [ "$catalogue" != "$(sales_window)" ] || fail "$desktop: the catalogue did not open (windows up: $(names_up); the keyboard on $(xdotool getwindowfocus getwindowname 2>/dev/null))"
  focus "$other"
  until_true eval '[ "$(xdotool getwindowfocus)" = "$other" ]' || fail "$desktop: the other program did not get the keyboard"
  until_true idle || fail "$desktop: the till did not settle with the other program in front"
  xdotool key --window "$catalogue" Escape || fail "xdotool did not send the key"
  until_true eval '! up "$catalogue"' || fail "$desktop: the catalogue did not close"
  until_true idle || fail "$desktop: the till did not settle after the catalogue closed"
  [ "$(xdotool getwindowfocus)" = "$other" ] ||
    fail "$desktop: the till took the keyboard from the other program (it is on $(xdotool getwindowfocus getwindowname))"
  stop_all
done
echo "PASSED"
