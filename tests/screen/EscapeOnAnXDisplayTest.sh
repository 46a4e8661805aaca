#!/usr/bin/env bash
# Esc closes the window a key of the sales window opened, on a real X display with a window
# manager and without one: the window takes the keyboard as it opens, Esc typed to it closes
# it, and the sales window has the keyboard again. The keys go down through the X server as
# a keyboard's do.
# Argument: the till's program.
set -euo pipefail
till="$(realpath "$1")"
fail() {
  echo "FAILED: $*"
  exit 1
}
for program in Xvfb openbox xdotool wmctrl; do
  command -v "$program" >/dev/null || fail "$program is missing (scripts/install-deps installs it)"
done
work="$(mktemp -d)"
pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pids=()
}
trap 'stop_all; rm -rf "$work"' EXIT

# Waits up to `tries` tenths of a second (30 s unless told) for the command given to succeed.
until_true() {
  for _ in $(seq "${tries:-300}"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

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
# The till's own work done: it has used no processor time for half a second.
cpu_time() { awk '{print $14 + $15}' "/proc/$till_pid/stat"; }
idle() {
  local before
  before="$(cpu_time)"
  sleep 0.5
  [ "$(cpu_time)" = "$before" ]
}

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

for desktop in "without a window manager" "under openbox"; do
  rm -rf "$work/run" && mkdir -p "$work/run"
  # A display of its own: the X server picks a number no other display uses.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/run/display" 2>"$work/run/xvfb.log" &
  pids+=($!)
  until_true test -s "$work/run/display" || fail "the X server did not start"
  export DISPLAY=":$(head -1 "$work/run/display")"
  if [ "$desktop" = "under openbox" ]; then
    openbox --sm-disable >"$work/run/openbox.log" 2>&1 &
    pids+=($!)
    until_true wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start"
  fi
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
