#!/usr/bin/env bash
# Esc closes the window a key of the sales window opened, on a real X display with a window
# manager and without one: the window takes the keyboard as it opens, Esc typed to it closes
# it, and the sales window has the keyboard again. The keys go down through the X server as
# a keyboard's do.
# Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
source "$(dirname "$0")/XDisplay.sh"

# The shown window of the till named `name` (a pattern); the search is made again when a
# window vanishes while xdotool looks at it.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
# The X server sends the keys to the window named `name`.
has_the_keyboard() {
  local window
  window="$(window_named "$1")" && [ -n "$window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}
gone() { [ -z "$(window_named "$1")" ]; }
window_up() { ! gone "$1"; }
# A key of the sales window opens the window `name`; Esc closes it.
opens_and_esc_closes() {
  local name="$1" desktop="$2"
  shift 2
  xdotool key "$@" || fail "xdotool did not type"
  until_true has_the_keyboard "$name" || fail "$desktop: '$name' did not take the keyboard as it opened"
  until_true idle || fail "$desktop: the till did not settle with '$name' up"
  xdotool key Escape || fail "xdotool did not type"
  until_true gone "$name" || fail "$desktop: Esc left '$name' up"
  until_true has_the_keyboard 'Vendal - ' || fail "$desktop: the sales window did not get the keyboard back from '$name'"
  until_true idle || fail "$desktop: the till did not settle after '$name' closed"
}

for manager in none openbox; do
  desktop="without a window manager"
  [ "$manager" = openbox ] && desktop="under openbox"
  rm -rf "$work/run" && mkdir -p "$work/run"
  start_display "$work/run" "$manager"
  mkdir -p "$work/run/config" "$work/run/home" "$work/run/c"
  XDG_CONFIG_HOME="$work/run/config" HOME="$work/run/home" VENDAL_DRIVE_C="$work/run/c" QT_QPA_PLATFORM=xcb \
    "$till" >"$work/run/till.log" 2>&1 &
  pids+=($!)
  till_pid=$!
  tries=1200 until_true window_up 'Vendal - ' || fail "$desktop: the sales window did not come up"
  # Without a window manager nobody gives the keyboard to a window at the start: the
  # desktop's part is played here, once, as a window manager plays it.
  if ! tries=50 until_true has_the_keyboard 'Vendal - '; then
    xdotool windowfocus "$(window_named 'Vendal - ')" || fail "xdotool did not give the keyboard"
  fi
  until_true has_the_keyboard 'Vendal - ' || fail "$desktop: the sales window did not get the keyboard"
  until_true idle || fail "$desktop: the till did not finish starting"

  opens_and_esc_closes 'Imprimir Etiquetas de Precios Individuales' "$desktop" ctrl+v
  # "Sistema", its first item "Opciones...".
  opens_and_esc_closes 'Editor de Opciones de Vorantek Vendal' "$desktop" alt+s Return
  stop_all
done
echo "PASSED"
