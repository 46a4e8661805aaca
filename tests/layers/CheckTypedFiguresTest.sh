#!/usr/bin/env bash
# scripts/check-typed-figures passes on the tree; on a copy of it with a box's text, an
# input box's answer or an answer held in a variable read by Vb::Val or toInt it fails,
# naming each such line and no other, and a reading through TypedNumber passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-typed-figures"
fail() { echo "FAILED: $*"; exit 1; }

"$check" "$root/src" >/dev/null || fail "the tree itself reads a typed figure without TypedNumber"

copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp -r "$root/src" "$copy/src"

# Appends a line to a file of the copy and prints the line's number.
add_line() {
  printf '%s\n' "$2" >>"$copy/src/$1"
  wc -l <"$copy/src/$1"
}

expected=()
for reading in "sale/FrmCajeros.cpp|const double rate = Vb::Val(Text1->text());" \
               "catalogue/FrmDepts.cpp|const int units = txtPreset[0]->text().toInt();" \
               "reports/FrmX2.cpp|const double n = Vb::Val(Prompt::InputBox(prompt));" \
               "books/FrmProv.cpp|const int16_t d = Vb::CInt(Vb::Trim(answer));"; do
  file="${reading%%|*}"
  line=$(add_line "$file" "${reading#*|}")
  expected+=("$file:$line: ${reading#*|}: a typed figure read without TypedNumber")
done
add_line "sale/FrmPay.cpp" "const double typed = TypedNumber::Leading(Text1[0]->text());" >/dev/null

set +e
out="$("$check" "$copy/src" 2>/dev/null)"
status=$?
set -e
[ "$status" -eq 1 ] || fail "the check did not fail on readings without TypedNumber (exit $status)"
[ "$(printf '%s\n' "${expected[@]}" | sort)" = "$(sort <<<"$out")" ] ||
  fail "the check named other lines than the added readings:"$'\n'"$out"

# An allowed line that is gone is named too, so the allow-list stays true.
sed -i '/double favour = std::abs(Vb::Val(LblTotal->text()));/d' "$copy/src/fiscal/FrmMain_ReceiptNotes.cpp"
set +e
out="$("$check" "$copy/src" 2>/dev/null)"
set -e
grep -q "fiscal/FrmMain_ReceiptNotes.cpp: allowed reading no longer there" <<<"$out" ||
  fail "a removed allowed line was not named"
echo "PASSED"
