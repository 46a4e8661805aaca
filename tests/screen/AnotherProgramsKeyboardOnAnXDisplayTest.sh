#!/usr/bin/env bash
# The windows the till shows by itself never take the keyboard from another program, on a
# real X display without a window manager, where nothing stops a program that gives itself
# the keyboard: the till starts while the person types in another program, and the keyboard
# stays there, every key with it, while the till moves among its start's windows. The till
# does not even ask the X server for the keyboard meanwhile: a request the server obeys or
# ignores by the time it bears would take the keyboard, or undo what that program did with
# it. The start's own message, shown over the sales window meanwhile, is modal all the same:
# a click on the sales window's menu, which gives the till the keyboard, opens no menu while
# the message is up, and Enter answers the message. Once the person has the till's keyboard,
# a scan is sold and the menu opens. The keys and clicks go down through the X server as a
# keyboard's and a mouse's do. Argument: the till's program.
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
# shows its first windows. A daily close the last run left cut short before the printer's Z
# makes the start say so in a message, once the sales window is up.
mkdir -p "$work/c/vendal"
printf 'Etapa=Iniciado\r\nZAnterior=-1\r\n' >"$work/c/vendal/Z1_Pendiente.tmp"
requests="$work/requests" start_till "$work"
# The till's windows up, one a line, in the order the X server keeps them.
tills_windows() { xdotool search --onlyvisible --classname '^vendal$' 2>/dev/null; }
tills_window() { [ -n "$(tills_windows)" ]; }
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

# The start's message: a window of the till shown for the sales window.
message() {
  local window
  for window in $(tills_windows); do
    xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "# $(printf '0x%x' "$(sales_window)")\$" &&
      echo "$window" && return
  done
  return 1
}
until_true eval 'message="$(message)"' || fail "the start's message did not come up over the sales window"
# The sales window's menu bar, its first menu ("Archivo"), clicked.
click_the_menu() {
  local x y
  read -r x y <<<"$(xwininfo -id "$(sales_window)" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2} END{print x+0, y+0}')"
  xdotool mousemove "$((x + 20))" "$((y + 10))" click 1 || fail "xdotool did not click"
}

# The person clicks the sales window's menu: the till has the keyboard, and its message takes
# it. The message was shown without its modality, so as not to ask the X server for the
# keyboard, and made modal once on its way: the sales window under it takes no click, and no
# menu opens.
before="$(tills_windows)"
click_the_menu
until_true has_the_keyboard "$message" ||
  fail "after the click the message has not the keyboard (it is on $(xdotool getwindowfocus getwindowname 2>/dev/null))"
until_true idle || fail "the till did not settle after the click"
[ "$(tills_windows)" = "$before" ] ||
  fail "a click on the sales window opened its menu under the start's message ($(grep -c . <<<"$before") windows of the till up before the click, $(tills_windows | grep -c .) after)"
xdotool key Return || fail "xdotool did not type"
until_true eval '! tills_windows | grep -qx "$message" && sales_has_the_keyboard' ||
  fail "Enter did not answer the start's message"
until_true idle || fail "the till did not settle after the message"

# The till's keyboard is the sales window's: a scan is sold, and its menu opens.
xdotool key --delay 8 "${scan[@]}" || fail "xdotool did not type"
until_true eval '[ "$(lines)" = 1 ]' || fail "the scan was not sold ($(lines) lines)"
until_true idle || fail "the till did not settle after the scan"
before="$(tills_windows | grep -c .)"
click_the_menu
until_true eval '[ "$(tills_windows | grep -c .)" = $((before + 1)) ]' ||
  fail "a click on the sales window's menu bar opened no menu once the message was answered"
echo "PASSED"
