#!/usr/bin/env bash
# A cashier types a whole search in one burst as the audit tape's viewer is asked for, on a
# real X display with a window manager and without one, with no wait between the keys:
# "Informes", "Cinta Testigo Virtual", the viewer's menu (Ctrl+B), "Buscar", "Por producto",
# a text the tape does not hold and Enter. The till holds keys while the viewer opens and
# gives them back; the search ends with its question, which a held key brought up. The Enter
# typed to the question answers it (look again from the end), the Enter typed to the message
# that follows closes it, Escape closes the viewer and a scan sells at the sales window, with
# no error sound. The keys go down through the X server as a keyboard's do.
# Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"

# A scale label of an article not in the catalogue (prefix 20, its amount 2.50, its check
# digit right): sold at 2.50 on the department the prefix has by default.
scan=(2 0 0 1 2 3 4 0 0 2 5 0 9 Return)
lines() { grep -ao ',,2\.50,' "$work/run/c/vendal/Break_Restore.tmp" 2>/dev/null | wc -l; }

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
focus() { xdotool getwindowfocus 2>/dev/null; }
# The window with the keyboard is a message of the till (titled "Vendal"), over the viewer
# and the sales window, and not the one `seen` names.
message_up() {
  local window name
  window="$(focus)" && [ -n "$window" ] && [ "$window" != "${seen:-}" ] || return 1
  name="$(xdotool getwindowname "$window" 2>/dev/null)" && [ "$name" = Vendal ] && [ "$(windows_up)" = 3 ]
}
viewer_has_the_keyboard() {
  local viewer
  viewer="$(window_named '^Cinta Testigo Virtual$')" && [ -n "$viewer" ] && [ "$(focus)" = "$viewer" ] &&
    [ "$(windows_up)" = 2 ]
}
sold() { [ "$(lines)" -eq 1 ] && [ "$(windows_up)" = 1 ] && sales_has_the_keyboard; }

for manager in none openbox; do
  start_till_on_a_display "$manager" bells

  xdotool key --delay 0 alt+i c ctrl+b Down Right p x y z Return || fail "xdotool did not type"
  seen=""
  tries=600 until_true message_up ||
    fail "$desktop: the search's question did not come up ($(windows_up) windows up, $(bells) error sounds)"
  seen="$(focus)"
  until_true idle || fail "$desktop: the till did not settle with the question up"
  xdotool key Return || fail "xdotool did not type"
  until_true message_up ||
    fail "$desktop: the question did not take the Enter typed to it ($(windows_up) windows up, $(bells) error sounds)"
  until_true idle || fail "$desktop: the till did not settle with the search's last message up"
  xdotool key Return || fail "xdotool did not type"
  until_true viewer_has_the_keyboard ||
    fail "$desktop: the search's last message did not take the Enter typed to it ($(windows_up) windows up)"
  until_true idle || fail "$desktop: the till did not settle with the viewer back"
  xdotool key Escape || fail "xdotool did not type"
  until_true eval '[ "$(windows_up)" = 1 ] && sales_has_the_keyboard' ||
    fail "$desktop: Escape left the viewer up ($(windows_up) windows up)"
  until_true idle || fail "$desktop: the till did not settle after the viewer closed"
  xdotool key --delay 0 "${scan[@]}" || fail "xdotool did not type"
  until_true sold || fail "$desktop: the scan sold $(lines) lines, $(windows_up) windows up"
  [ "$(bells)" -eq 0 ] || fail "$desktop: $(bells) error sounds"
  stop_all
done
echo "PASSED"
