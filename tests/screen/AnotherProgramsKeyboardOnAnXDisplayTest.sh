#!/usr/bin/env bash
# The windows the till shows by itself never take the keyboard from another program, on a
# real X display without a window manager, where nothing stops a program that gives itself
# the keyboard: the till starts while the person types in another program, and the keyboard
# stays there, every key with it, while the till moves among its start's windows. The till
# does not even ask the X server for the keyboard meanwhile: a request the server obeys or
# ignores by the time it bears would take the keyboard, or undo what that program did with
# it. Once the person gives the till the keyboard, a scan is sold. The keys go down through
# the X server as a keyboard's do. Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"
command -v xtrace >/dev/null || fail "xtrace is missing (scripts/install-deps installs it)"

# A scale label of an article not in the catalogue (prefix 20, its amount 2.50, its check
# digit right): sold at 2.50 on the department the prefix has by default.
scan=(2 0 0 1 2 3 4 0 0 2 5 0 9 Return)
lines() { grep -ao ',,2\.50,' "$work/c/vendal/Break_Restore.tmp" 2>/dev/null | wc -l; }

start_display "$work"
xdotool mousemove 1000 700 || fail "xdotool did not move the pointer"  # off every window
# The other program: it tells each key it gets, and each move of the keyboard to and from it.
xev -event keyboard -event focus >"$work/other.log" 2>&1 &
pids+=($!)
until_true eval '[ -n "$(xdotool search --onlyvisible --name "^Event Tester$" 2>/dev/null)" ]' ||
  fail "the other program's window did not come up"
other="$(xdotool search --onlyvisible --name '^Event Tester$' | head -1)"
has_the_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# The other program hears the person's own choice of it (from no program's).
root="$(xwininfo -root | awk '/Window id/ {print $4}')"
listening() {
  xdotool windowfocus "$root" && xdotool windowfocus "$other" || fail "xdotool did not give the keyboard"
  grep -q FocusIn "$work/other.log"
}
until_true listening || fail "the other program did not hear that it has the keyboard"
until_true has_the_keyboard "$other" || fail "the other program did not get the keyboard"
count() { grep -c "$1" "$work/other.log" || true; }
moves_before="$(count FocusOut)"

# The person types in the other program while the till starts: scans, typed as the till
# shows its first windows.
requests="$work/requests" start_till "$work"
tills_window() { [ -n "$(xdotool search --onlyvisible --classname '^vendal$' 2>/dev/null)" ]; }
tries=1200 until_true tills_window || fail "the till showed no window"
bursts=5
for _ in $(seq "$bursts"); do xdotool key --delay 20 "${scan[@]}" || fail "xdotool did not type"; done
tries=1200 until_true eval '[ -n "$(sales_window)" ]' || fail "the sales window did not come up"
until_true idle || fail "the till did not finish starting"

moves="$(($(count FocusOut) - moves_before))"
typed="$((bursts * ${#scan[@]}))"
[ "$moves" = 0 ] && has_the_keyboard "$other" ||
  fail "the till took the keyboard from the other program $moves times (it is on $(xdotool getwindowfocus getwindowname 2>/dev/null))"
[ "$(count 'KeyPress event')" = "$typed" ] || fail "the other program got $(count 'KeyPress event') of the $typed keys typed"
[ "$(lines)" = 0 ] || fail "$(lines) scans typed in the other program were sold"
asked="$(grep -c ' SetInputFocus ' "$work/requests" || true)"
[ "$asked" = 0 ] || fail "the till asked the X server for the keyboard $asked times while another program had it"

# The person gives the till the keyboard: a scan is sold.
xdotool windowfocus "$(sales_window)" || fail "xdotool did not give the keyboard"
until_true sales_has_the_keyboard || fail "the sales window did not get the keyboard"
until_true idle || fail "the till did not settle with the keyboard"
xdotool key --delay 8 "${scan[@]}" || fail "xdotool did not type"
until_true eval '[ "$(lines)" = 1 ]' || fail "the scan was not sold ($(lines) lines)"
echo "PASSED"
