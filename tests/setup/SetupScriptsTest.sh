#!/usr/bin/env bash
# What a shop technician meets on a new machine: scripts/run builds the till and the fiscal
# printer emulator alone (no tests, no benchmarks) and starts the till; the installed
# program comes with the emulator; the emulator's help is Spanish.
# Argument: the build folder of this tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
fail() { echo "FAILED: $*"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# scripts/run against a build folder already configured, with cmake and the package check
# standing in, so that what it asks to build is seen.
mkdir -p "$work/bin" "$work/build/src/app"
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$CMAKE_CALLS"
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
echo "install ok installed"
STUB
cat >"$work/build/src/app/vendal" <<'STUB'
#!/usr/bin/env bash
echo "caja iniciada $*"
STUB
chmod +x "$work/bin/cmake" "$work/bin/dpkg-query" "$work/build/src/app/vendal"
touch "$work/build/build.ninja"
echo "CMAKE_BUILD_TYPE:STRING=Release" >"$work/build/CMakeCache.txt"
started="$(CMAKE_CALLS="$work/calls" PATH="$work/bin:$PATH" VENDAL_BUILD_DIR="$work/build" "$root/scripts/run" --version)"
[ "$started" = "caja iniciada --version" ] || fail "scripts/run did not start the till: $started"
[ "$(wc -l <"$work/calls")" -eq 1 ] || fail "scripts/run called cmake more than once: $(cat "$work/calls")"
read -r -a call <"$work/calls"
[ "${call[0]} ${call[1]}" = "--build $work/build" ] || fail "not a build: ${call[*]}"
targets="$(sed -n 's/.*--target //p' "$work/calls")"
[ "$targets" = "vendal fiscal-emulator" ] || fail "scripts/run builds '${targets:-everything}'"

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
