#!/usr/bin/env bash
# A cashier scans the next article right behind the Escape that closes the X1, on a real X
# display with a window manager and without one: the X server sends the keys typed as the
# window goes to that window, and the till takes some of them only once the window has gone
# (Qt drops a key for a window it no longer has, without a sound). Every key of the scan
# reaches the sales window, whole and in order, and the article is sold once. The keys go
# down through the X server as a scanner's do, with no wait between them.
# Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"

# A scale label of an article not in the catalogue (prefix 20, its amount 2.50, its check
# digit right): sold at 2.50 on the department the prefix has by default.
scan=(2 0 0 1 2 3 4 0 0 2 5 0 9 Return)

# The lines of 2.50 on the receipt, as its recovery file keeps them.
lines() { grep -ao ',,2\.50,' "$work/run/c/vendal/Break_Restore.tmp" 2>/dev/null | wc -l; }
# A window of the till over the sales window has the keyboard.
window_over_the_sale() { [ "$(windows_up)" = 2 ] && ! sales_has_the_keyboard; }
sold() { [ "$(lines)" -eq "$1" ] && [ "$(windows_up)" = 1 ] && sales_has_the_keyboard; }

# The payment's double Enter pays the receipt in cash; a first print's notice is read.
paid() { [ ! -s "$work/run/c/vendal/Break_Restore.tmp" ] && [ "$(windows_up)" = 1 ] && sales_has_the_keyboard; }
pay() {
  xdotool key --delay 0 Return Return || fail "xdotool did not type"
  until_true idle || fail "$desktop: the till did not settle after the payment"
  if ! paid; then xdotool key Return || fail "xdotool did not type"; fi
  until_true paid || fail "$desktop: the payment left $(lines) lines, $(windows_up) windows up"
  sold_so_far=0
}

menu_up() { [ "$(windows_up)" = 2 ] && sales_has_the_keyboard; }
# The item of the "Informes" menu with the letter given opens a window, then Escape (and the
# keys given with it in `closing`) closes it and a scan follows in the same burst.
scan_behind() {
  local what="$1" item="$2" closing="$3"
  xdotool key alt+i || fail "xdotool did not type"
  tries=600 until_true menu_up || fail "$desktop, $what: the menu did not come up ($(windows_up) windows up)"
  xdotool key "$item" || fail "xdotool did not type"
  tries=600 until_true window_over_the_sale ||
    fail "$desktop, $what: the window did not come up ($(windows_up) windows up, $(lines) lines)"
  until_true idle || fail "$desktop, $what: the till did not settle with the window up"
  # shellcheck disable=SC2086
  xdotool key --delay 0 $closing "${scan[@]}" || fail "xdotool did not type"
  sold_so_far=$((sold_so_far + 1))
  until_true sold "$sold_so_far" || fail "$desktop, $what: $(lines) lines of 2.50 sold of $sold_so_far, $(windows_up) windows up"
  until_true idle || fail "$desktop, $what: the till did not settle after the scan"
  sold "$sold_so_far" || fail "$desktop, $what: $(lines) lines of 2.50 sold of $sold_so_far once settled"
}

for manager in none openbox; do
  start_till_on_a_display "$manager"

  sold_so_far=0
  for round in 1 2 3; do
    # "Informes", "X1": the day's partial report, offered with no sale open.
    scan_behind "the X1, round $round" x "Escape"
    pay
  done
  stop_all
done
echo "PASSED"
