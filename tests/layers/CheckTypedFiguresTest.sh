#!/usr/bin/env bash
# scripts/check-typed-figures passes on the tree; on a copy of it with a box's text or an
# input box's answer read as a number in any of the forms below it fails, naming each
# such line and no other, while a figure taken through TypedNumber passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-typed-figures"
fail() { echo "FAILED: $*"; exit 1; }

"$check" "$root/src" >/dev/null || fail "the tree itself reads a typed figure without TypedNumber"

copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
cp -r "$root/src" "$copy/src"

# Appends the text (one or more lines) to a file of the copy and prints the number of its
# first line.
add_lines() {
  local before
  before=$(wc -l <"$copy/src/$1")
  printf '%s\n' "$2" >>"$copy/src/$1"
  echo $((before + 1))
}

# A box's text copied into a variable, which the readings below then read (the copy
# itself is no reading).
add_lines "office/FrmPersonal.cpp" "const QString salaryText = Text3->text();" >/dev/null

# file|reading: each a form of reading a typed figure that the check must name. A reading
# split over two lines is named by its first line.
readings=(
  "sale/FrmCajeros.cpp|const double rate = Vb::Val(Text1->text());"
  "catalogue/FrmDepts.cpp|const int units = txtPreset[0]->text().toInt();"
  "reports/FrmX2.cpp|const double n = Vb::Val(Prompt::InputBox(prompt));"
  "books/FrmProv.cpp|const int16_t d = Vb::CInt(Vb::Trim(answer));"
  "customers/frmgetcli.cpp|const Vb::Currency limit = DebtBook::AmountValue(txt[4]->text());"
  "customers/frmgetcli.cpp|const Vb::Currency typedLimit = DebtBook::AmountValue(typed);"
  "sale/FrmPay.cpp|const double price = Text1[0]->text().trimmed().toDouble();"
  "sale/FrmPay.cpp|const double price = Text1[1]->text().replace(',', '.').toDouble();"
  "sale/FrmPay.cpp|const double price = QLocale::c().toDouble(Text1[2]->text());"
  "sale/FrmPay.cpp|const double price = std::stod(Text1[3]->text().toStdString());"
  "office/FrmPersonal.cpp|const int hours = Text3->toPlainText().toInt();"
  "books/FrmPagos.cpp|const double amount = Vb::Val("$'\n'"    Txt[1]->text());"
  "sale/frmCaja.cpp|if (TypedNumber::Read(Text1->text())) typedAmount = Text1->text().toDouble();"
  "sale/FrmPay.cpp|const double typed = TypedNumber::Leading(Text1[0]->text());"
  "printing/FrmPrint.cpp|const double copies = Vb::Val(answer);"
  "sale/FrmPay.cpp|const double face = QString(Text1[2]->text()).toDouble();"
  "office/FrmPersonal.cpp|const double salary = Vb::Val(salaryText);"
  "office/FrmPersonal.cpp|const double salaryAgain = salaryText.trimmed().toDouble();"
  "sale/FrmPay.cpp|const double sum = MODULE1::EvalExpr(Text1[3]->text()).toDouble();"
  "reports/FrmX2.cpp|const double rate = answer.toDouble();"
)
expected=()
for reading in "${readings[@]}"; do
  file="${reading%%|*}"
  text="${reading#*|}"
  line=$(add_lines "$file" "$text")
  expected+=("$file:$line: ${text%%$'\n'*}: a typed figure read without TypedNumber")
done
# Figures taken through TypedNumber pass.
add_lines "sale/FrmPay.cpp" "const std::optional<double> price = TypedNumber::Take(Text1[0], {u\"Precio\"_s});" >/dev/null
add_lines "sale/FrmPay.cpp" "if (const auto shown = TypedNumber::Figure(Text1[1]->text(), {u\"Precio\"_s})) show(*shown);" >/dev/null
# A copy of a box's text kept as a text, or taken through TypedNumber, passes too.
add_lines "office/FrmPersonal.cpp" "if (salaryText.isEmpty()) Text3->setFocus();" >/dev/null
add_lines "office/FrmPersonal.cpp" "const std::optional<double> taken = TypedNumber::Take(salaryText, {u\"Sueldo\"_s});" >/dev/null

set +e
out="$("$check" "$copy/src" 2>/dev/null)"
status=$?
set -e
[ "$status" -eq 1 ] || fail "the check did not fail on readings without TypedNumber (exit $status)"
missing=$(comm -23 <(printf '%s\n' "${expected[@]}" | sort) <(sort <<<"$out"))
others=$(comm -13 <(printf '%s\n' "${expected[@]}" | sort) <(sort <<<"$out"))
[ -z "$missing" ] || fail "the check did not name:"$'\n'"$missing"
[ -z "$others" ] || fail "the check named other lines than the added readings:"$'\n'"$others"

# An allowed line that is gone is named too, so the allow-list stays true.
sed -i '/double favour = std::abs(Vb::Val(LblTotal->text()));/d' "$copy/src/fiscal/FrmMain_ReceiptNotes.cpp"
set +e
out="$("$check" "$copy/src" 2>/dev/null)"
set -e
grep -q "fiscal/FrmMain_ReceiptNotes.cpp: allowed reading no longer there" <<<"$out" ||
  fail "a removed allowed line was not named"
echo "PASSED"
