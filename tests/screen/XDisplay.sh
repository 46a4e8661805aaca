# What the tests that type into the till on an X display of their own share; sourced by
# them after `set -euo pipefail`. The till's process id is `till_pid` once started.
fail() {
  echo "FAILED: $*"
  exit 1
}
for program in Xvfb openbox xdotool xkbevd; do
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

# Waits up to `tries` tenths of a second (30 s unless told) for the command given to succeed,
# trying it again a tenth of a second after each failure. The time is the clock's: a check
# that takes a while itself (a loaded machine, a half second of the till's) gives up in time.
tenths() { local now="${EPOCHREALTIME/[.,]/}"; echo $((now / 100000)); }
until_true() {
  local until=$(($(tenths) + ${tries:-300}))
  until "$@"; do
    [ "$(tenths)" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# A display of its own, 1024x768, its files in the folder given; with "openbox" after the
# folder, under that window manager. The X server picks a number no other display uses, and
# keeps going when its last client leaves (a reset would drop the window manager starting).
start_display() {
  local dir="$1"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
  pids+=($!)
  until_true test -s "$dir/display" || fail "the X server did not start"
  export DISPLAY=":$(head -1 "$dir/display")"
  if [ "${2:-}" = openbox ]; then
    # It runs its start-up command once it manages the display and the windows already on
    # it; a window that maps before then, while it is still starting, may never be framed.
    openbox --sm-disable --startup "touch $dir/openbox.ready" >"$dir/openbox.log" 2>&1 &
    pids+=($!)
    until_true test -e "$dir/openbox.ready" || fail "the window manager did not start"
  fi
}

# The till (`till`) started on this display, its settings, home and drive C in the folder given.
# Its network listens on a loopback address of this display's own: on any address it would
# find the ports taken by a till another test runs meanwhile, and stop the start with a
# message. With `requests` naming a file, the till reaches the display through xtrace, which
# writes there every request the till makes of the X server (its own display's number, well
# above those the X servers pick, on its own socket).
start_till() {
  local dir="$1" through=() number="${DISPLAY#:}"
  mkdir -p "$dir/config" "$dir/home" "$dir/c"
  [ -n "${requests:-}" ] && through=(xtrace -n -D ":$((4000 + number))" -o "$requests" --)
  VENDAL_BIND_ADDRESS="127.77.$((number / 250)).$((number % 250 + 1))" \
    XDG_CONFIG_HOME="$dir/config" HOME="$dir/home" VENDAL_DRIVE_C="$dir/c" QT_QPA_PLATFORM=xcb \
    "${through[@]}" "$till" >"$dir/till.log" 2>&1 &
  pids+=($!)
  till_pid=$!
  [ ${#through[@]} -eq 0 ] && return
  local tracer=$!
  until_true eval 'till_pid="$(pgrep -P "$tracer" | head -1)" && [ -n "$till_pid" ]' ||
    fail "the till did not start under xtrace"
}

# The till's error sound heard as the display's bell, each one counted (`bells`): its sound
# file made a folder, the till rings the bell in its place. Before the till starts, in its
# folder.
hear_the_error_sound() {
  local dir="$1"
  mkdir -p "$dir/c/vendal/error.wav"
  : >"$dir/bells"
  printf 'Bell() shell "echo bell >>%s"\n' "$dir/bells" >"$dir/bells.cf"
  xkbevd -cfg "$dir/bells.cf" >"$dir/xkbevd.log" 2>&1 &
  pids+=($!)
  # As it starts it turns the display's own bell off, and counts that as one: it listens then.
  until_true test -s "$dir/bells" || fail "the bell listener did not start"
  : >"$dir/bells"
}
bells() { grep -c . "$work/run/bells" || true; }

# How many windows of the till are up; "unknown" when one vanished while xdotool counted.
windows_up() {
  local found
  found="$(xdotool search --onlyvisible --pid "$till_pid" . 2>/dev/null)" || {
    echo unknown
    return
  }
  grep -c . <<<"$found"
}

# The sales window's X window, once it is up.
sales_window() { xdotool search --onlyvisible --name 'Vendal - ' 2>/dev/null | head -1; }
sales_has_the_keyboard() {
  local window
  window="$(sales_window)" && [ -n "$window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]
}

# A display of its own in the fresh folder "$work/run", under the window manager given
# ("none" or "openbox"), and the till started on it with the keyboard on its sales window;
# with "bells" after it, its error sounds counted (`bells`). `desktop` names the set-up for
# the messages.
start_till_on_a_display() {
  desktop="without a window manager"
  [ "$1" = openbox ] && desktop="under openbox"
  rm -rf "$work/run" && mkdir -p "$work/run"
  start_display "$work/run" "$1"
  [ "${2:-}" = bells ] && hear_the_error_sound "$work/run"
  start_till "$work/run"
  tries=1200 until_true eval '[ -n "$(sales_window)" ]' || fail "$desktop: the sales window did not come up"
  # Without a window manager nobody gives the keyboard to a window at the start: the
  # desktop's part is played here, once, as a window manager plays it.
  if ! tries=50 until_true sales_has_the_keyboard; then
    xdotool windowfocus "$(sales_window)" || fail "xdotool did not give the keyboard"
  fi
  until_true sales_has_the_keyboard || fail "$desktop: the sales window did not get the keyboard"
  until_true idle || fail "$desktop: the till did not finish starting"
}

# The till's own work done: it has used no processor time for half a second.
cpu_time() { awk '{print $14 + $15}' "/proc/$till_pid/stat"; }
idle() {
  local before
  before="$(cpu_time)"
  sleep 0.5
  [ "$(cpu_time)" = "$before" ]
}
