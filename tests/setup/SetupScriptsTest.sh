#!/usr/bin/env bash
# What a shop technician meets on a new machine: scripts/run builds the till and the fiscal
# printer emulator alone (no tests, no benchmarks) and starts the till; a machine that has
# every package installs nothing, an optional program that cannot be installed does not
# stop the start, and asking for help builds nothing; the installed program comes with the
# emulator; the emulator's help is Spanish.
# Argument: the build folder of this tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
fail() { echo "FAILED: $*"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# scripts/run against a build folder already configured, with cmake, the package tools and
# sudo standing in, so that what it asks to build and to install is seen. The user is not
# root, so that an install would go through sudo. dpkg-query reports installed every
# package but those named in $MISSING and writes down its calls; apt-get fails for the words named in $APT_FAILS
# ("update" for package lists that cannot be fetched) and writes down the others' calls.
mkdir -p "$work/bin" "$work/dpkg" "$work/apt" "$work/build/src/app"
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$CMAKE_CALLS"
STUB
cat >"$work/dpkg/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# Answers as dpkg-query -W -f='${Package}\t${Status}\n' does: a line for each package it
# knows, nothing but a complaint on stderr and exit 1 for one it does not.
echo "$*" >>"$DPKG_CALLS"
rc=0
for name in "$@"; do
  [[ $name == -* ]] && continue
  if [[ " $MISSING " == *" $name "* ]]; then
    echo "dpkg-query: no packages found matching $name" >&2
    rc=1
  else
    printf '%s\tinstall ok installed\n' "$name"
  fi
done
exit $rc
STUB
cat >"$work/apt/apt-get" <<'STUB'
#!/usr/bin/env bash
words=()
for a in "$@"; do [[ $a == -* ]] || words+=("$a"); done
echo "${SUDOED-not through sudo: }${words[*]}" >>"$APT_CALLS"
for failing in $APT_FAILS; do
  [ "${words[-1]}" = "$failing" ] && exit 100
done
exit 0
STUB
cat >"$work/apt/sudo" <<'STUB'
#!/usr/bin/env bash
SUDOED="" exec "$@"
STUB
cat >"$work/apt/id" <<'STUB'
#!/usr/bin/env bash
echo 1000
STUB
cat >"$work/build/src/app/vendal" <<'STUB'
#!/usr/bin/env bash
echo "caja iniciada $*"
STUB
chmod +x "$work"/bin/* "$work"/dpkg/* "$work"/apt/* "$work/build/src/app/vendal"
touch "$work/build/build.ninja"
echo "CMAKE_BUILD_TYPE:STRING=Release" >"$work/build/CMakeCache.txt"
started="$(CMAKE_CALLS="$work/calls" APT_CALLS="$work/apt-calls" DPKG_CALLS="$work/dpkg-calls" PATH="$work/dpkg:$work/bin:$work/apt:$PATH" \
  VENDAL_BUILD_DIR="$work/build" "$root/scripts/run" --version)"
[ "$started" = "caja iniciada --version" ] || fail "scripts/run did not start the till: $started"
[ ! -e "$work/apt-calls" ] || fail "scripts/run installed on a machine that has every package: $(cat "$work/apt-calls")"
[ "$(wc -l <"$work/calls")" -eq 1 ] || fail "scripts/run called cmake more than once: $(cat "$work/calls")"
read -r -a call <"$work/calls"
[ "${call[0]} ${call[1]}" = "--build $work/build" ] || fail "not a build: ${call[*]}"
targets="$(sed -n 's/.*--target //p' "$work/calls")"
[ "$targets" = "vendal fiscal-emulator" ] || fail "scripts/run builds '${targets:-everything}'"

# What scripts/run installs and whether it starts the till, by the packages missing and
# the apt-get calls that fail. "real" takes this machine's own dpkg-query: scripts/test
# has installed every package the list names, so a name Debian does not install under it
# (a virtual package) shows as an install at every run.
# arguments | missing | apt-get fails | the till | apt-get calls, one a ';'
cases=(
  "|real||started|"
  "|xdotool|xdotool|started|update;install xdotool"
  "|wmctrl alsa-utils|update wmctrl alsa-utils|started|update;install alsa-utils;install wmctrl"
  "|cmake xdotool||started|update;install cmake;install xdotool"
  "|cmake wmctrl|cmake|stopped|update;install cmake"
  "|cmake|update|stopped|update"
  "--help|cmake||started|"
  "-h|cmake||started|"
  "--version|cmake||started|update;install cmake"
)
for row in "${cases[@]}"; do
  IFS='|' read -r args missing fails outcome expected <<<"$row"
  rm -f "$work/calls" "$work/apt-calls" "$work/dpkg-calls"
  path="$work/dpkg:$work/bin:$work/apt:$PATH"
  asked=1
  [ "$missing" = real ] && path="$work/bin:$work/apt:$PATH" && missing="" && asked=""
  [[ $args == -h || $args == --help ]] && asked=0
  read -r -a argv <<<"$args"
  if output="$(MISSING="$missing" APT_FAILS="$fails" CMAKE_CALLS="$work/calls" APT_CALLS="$work/apt-calls" \
    DPKG_CALLS="$work/dpkg-calls" PATH="$path" VENDAL_BUILD_DIR="$work/build" "$root/scripts/run" "${argv[@]}" \
    2>"$work/told")"; then
    got=started
    [ "$output" = "caja iniciada $args" ] || fail "[$row] the till did not get its arguments: $output"
  else
    got=stopped
  fi
  calls="$( [ -e "$work/apt-calls" ] && paste -sd';' "$work/apt-calls" || true)"
  [ "$got" = "$outcome" ] || fail "[$row] scripts/run $got: $(cat "$work/told")"
  # Every start asks dpkg about the packages once, whatever it then installs.
  if [ -n "$asked" ]; then
    times=0
    [ -e "$work/dpkg-calls" ] && times="$(wc -l <"$work/dpkg-calls")"
    [ "$times" -eq "$asked" ] || fail "[$row] dpkg-query asked $times times, expected $asked"
  fi
  [ "$calls" = "$expected" ] || fail "[$row] apt-get calls '$calls', expected '$expected'"
  for p in $fails; do
    [ "$outcome" = stopped ] || [ "$p" = update ] || grep -q "$p could not be installed" "$work/told" ||
      fail "[$row] the failed install of $p is not told: $(cat "$work/told")"
  done
  if [[ $outcome == stopped || $args == -h || $args == --help ]] && [ -e "$work/calls" ]; then
    fail "[$row] scripts/run built: $(cat "$work/calls")"
  fi
done

# Those two targets need no test and no benchmark.
commands="$(ninja -C "$build" -t commands $targets)"
grep -q 'vendal_core' <<<"$commands" || fail "the program's library is not among what the targets build"
if grep -E -q '(/tests/|/bench/)' <<<"$commands"; then fail "the till's targets build tests or benchmarks"; fi

# The installed till brings the emulator that other stations print on.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for installed in bin/vendal bin/fiscal-emulator share/applications/vendal.desktop; do
  [ -e "$work/prefix/$installed" ] || fail "cmake --install leaves out $installed"
done

# The emulator's help, frame and options alike, is Spanish.
help="$("$build/tools/fiscal-emulator/fiscal-emulator" --help)"
for word in "Uso:" "Opciones:" "Muestra"; do
  grep -q "$word" <<<"$help" || fail "the emulator's help lacks '$word': $help"
done
if grep -E -q 'Usage:|Options:|Displays' <<<"$help"; then fail "the emulator's help is English: $help"; fi
echo "passed"
