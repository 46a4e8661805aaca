#!/usr/bin/env bash
# scripts/check-layers passes on the tree, and on a copy of it with includes that cross a
# layer line it fails, naming each such file, line and include and no other.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-layers"
fail() { echo "FAILED: $*"; exit 1; }

"$check" "$root/src" >/dev/null || fail "the tree itself has an include that crosses a layer line"

copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp -r "$root/src" "$copy/src"

# Appends an include to a file of the copy and prints the line it landed on; a name
# already in brackets is written as it is, any other in quotes.
add_include() {
  case "$2" in
    \<*) printf '#include %s\n' "$2" >>"$copy/src/$1" ;;
    *) printf '#include "%s"\n' "$2" >>"$copy/src/$1" ;;
  esac
  wc -l <"$copy/src/$1"
}

# How the check names an include: as written, quotes or brackets.
spelled() { case "$1" in \<*) echo "$1" ;; *) echo "\"$1\"" ;; esac; }

expected=()
for crossing in "core/ArticleFile.cpp mainwindow/FrmMain.h" \
                "core/Settings.h fiscal/FiscalState.h" \
                "platform/Printer.cpp core/Module1State.h" \
                "controls/ProgressBar.cpp windows/FrmBusy.h" \
                "windows/FrmCode.cpp sale/SaleEntry.h" \
                "core/DataFiles.cpp <mainwindow/FrmMain.h>" \
                "platform/Prompt.cpp ../core/Settings.h" \
                "fiscal/FrmMain_Print.cpp sale/SaleEntry.h"; do
  set -- $crossing
  line="$(add_include "$1" "$2")"
  expected+=("$copy/src/$1:$line: #include $(spelled "$2")")
done
# Includes down the layers, and between the subsystems, are allowed.
add_include windows/FrmBusy.cpp controls/ProgressBar.h >/dev/null
add_include core/Settings.cpp platform/Clock.h >/dev/null
add_include sale/SaleEntry.cpp fiscal/FiscalState.h >/dev/null
add_include mainwindow/MenuBar.cpp windows/FrmCode.h >/dev/null
add_include fiscal/PFiscal.cpp core/ReceiptModel.h >/dev/null
add_include core/DataFiles.cpp "<QtCore/QString>" >/dev/null

if output="$("$check" "$copy/src" 2>/dev/null)"; then fail "the check passed on a core that includes the sales window"; fi
for want in "${expected[@]}"; do
  grep -qF "$want" <<<"$output" || fail "not reported: $want"$'\n'"$output"
done
[ "$(wc -l <<<"$output")" -eq "${#expected[@]}" ] || fail "reported more than the crossings:"$'\n'"$output"
