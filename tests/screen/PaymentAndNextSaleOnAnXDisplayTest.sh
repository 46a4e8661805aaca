#!/usr/bin/env bash
# A cashier pays a sale with the double Enter and types the next sale right behind it, at a
# scanner's pace, three sales in one burst, on a real X display under a window manager. The
# keys typed as the payment window went reached no window of the till and were lost without
# a sound (a digit of the next sale, so that a wrong line was sold), or the next payment
# window, shown again before Qt saw the keyboard leave it, took no key at all. Every key
# reaches the window that has the keyboard when its turn comes: each receipt is printed, and
# each next sale holds its lines whole. The till prints on the emulated fiscal printer of
# kind 2, as a shop's does; the keys go down through the X server as a keyboard's do.
# Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"
start_display "$work" openbox

data="$work/c/vendal"
mkdir -p "$work/config/Vendal"
printf '[Main]\nPrinterId=2\n' >"$work/config/Vendal/Vendal.ini"
start_till "$work"
tries=1200 until_true eval '[ -n "$(sales_window)" ]' || fail "the sales window did not come up"
has_the_keyboard() {
  local sales
  sales="$(sales_window)" && [ -n "$sales" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$sales" ] &&
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$sales" ]
}
until_true has_the_keyboard || fail "the sales window did not get the keyboard"
until_true idle || fail "the till did not finish starting"

# The names of the till's windows up.
names_up() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$till_pid" . 2>/dev/null); do
    xdotool getwindowname "$window" 2>/dev/null || true
  done | paste -sd '|'
}
# The lines on the receipt, as its recovery file keeps them (an amount, the quantity, the
# department and the time): all of them, and those of 2.50.
lines() { grep -aoE ',-?[0-9.]+,[0-9.]+,[0-9]+,[0-9]{2}:[0-9]{2}:[0-9]{2},' "$data/Break_Restore.tmp" 2>/dev/null | wc -l; }
lines_at_250() { grep -aoE ',2\.50,[0-9.]+,[0-9]+,[0-9]{2}:[0-9]{2}:[0-9]{2},' "$data/Break_Restore.tmp" 2>/dev/null | wc -l; }
# The receipts the fiscal printer has printed, as its paper shows them.
printed() { grep -ac '^TOTAL ' "$data/EmuladorFiscal.txt" 2>/dev/null || true; }
# The receipt holds `open` lines, each of 2.50, and the sales window alone is up with the
# keyboard.
lines_open() {
  [ "$(lines)" = "$1" ] && [ "$(lines_at_250)" = "$1" ] && [ "$(windows_up)" = 1 ] && has_the_keyboard
}
amounts() { grep -aoE ',-?[0-9.]+,[0-9.]+,[0-9]+,[0-9]{2}:[0-9]{2}:[0-9]{2},' "$data/Break_Restore.tmp" 2>/dev/null | cut -d, -f2 | paste -sd ' '; }
state() {
  echo "$(($(printed) - $1)) of $2 receipts printed, $(lines) lines open ($(lines_at_250) of 2.50: $(amounts)), windows up [$(names_up)]"
}

# The first sale, paid at a hand's pace: the printer's first receipt of the run is printed.
xdotool key 2 5 0 F2 || fail "xdotool did not type"
until_true lines_open 1 || fail "the first line was not sold: $(state 0 0)"
until_true idle || fail "the till did not settle after the first line"
xdotool key Return || fail "xdotool did not type"
until_true eval '[ "$(windows_up)" = 2 ]' || fail "the payment window did not come up"
until_true idle || fail "the till did not settle with the payment window up"
xdotool key Return || fail "xdotool did not type"
until_true eval '[ "$(printed)" = 1 ] && lines_open 0' || fail "the first sale was not paid: $(state 0 1)"
until_true idle || fail "the till did not settle after the first payment"

# A sale of three lines, each a price and its department key, is the next one.
sale=()
for _ in 1 2 3; do sale+=(2 5 0 F2); done
xdotool key "${sale[@]}" || fail "xdotool did not type"
until_true lines_open 3 || fail "the next sale was not sold: $(state 1 0)"
until_true idle || fail "the till did not settle after the sale"

# Three times over, in one burst at a scanner's pace: the double Enter pays the sale, and
# the next sale's three lines follow.
burst=()
for _ in 1 2 3; do burst+=(Return Return "${sale[@]}"); done
for round in 1 2 3 4 5 6 7 8 9 10; do
  before="$(printed)"
  xdotool key --delay 8 "${burst[@]}" || fail "xdotool did not type"
  until_true eval '[ "$(printed)" = $((before + 3)) ] && lines_open 3' || fail "round $round: $(state "$before" 3)"
  until_true idle || fail "the till did not settle after round $round"
done
echo "PASSED"
