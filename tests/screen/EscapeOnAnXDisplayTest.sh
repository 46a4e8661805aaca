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
  start_till_on_a_display "$manager"

  opens_and_esc_closes 'Imprimir Etiquetas de Precios Individuales' "$desktop" ctrl+v
  # "Sistema", its first item "Opciones...".
  opens_and_esc_closes 'Editor de Opciones de Vorantek Vendal' "$desktop" alt+s Return
  stop_all
done
echo "PASSED"
