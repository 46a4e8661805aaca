#include "sale/KeyTableCodes.h"

#include <QString>
#include <array>

#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "sale/SaleEntry.h"

namespace KeyTableCodes {
namespace {

using Texts = decltype(M1.KeyAsign);

// The texts last read, sharing the settings' storage: a text replaced since is other
// storage, so a change is seen by comparing where the texts are, not what they say.
struct Table {
  Texts texts;
  std::array<std::optional<int>, std::tuple_size_v<Texts>> codes;
};

Table& table() {
  static Table codes;
  return codes;
}

std::optional<int> codeOf(const QString& setting) {
  if (!Vb::IsNumeric(setting)) return std::nullopt;
  const double value = Vb::Val(setting);
  return SaleEntry::IsWhole(value) ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}

}  // namespace

// Only entry n is looked at: its code depends on its own text alone.
std::optional<int> Code(int n) {
  Table& t = table();
  const size_t entry = size_t(n);
  const QString& setting = M1.KeyAsign.at(entry);
  QString& read = t.texts.at(entry);
  if (read.constData() != setting.constData() || read.size() != setting.size()) {
    read = setting;
    t.codes[entry] = codeOf(setting);
  }
  return t.codes[entry];
}

namespace {

// One setting's code, read again when its text was replaced.
struct SingleCode {
  QString text;
  std::optional<int> code;

  std::optional<int> of(const QString& setting) {
    if (text.constData() != setting.constData() || text.size() != setting.size()) {
      text = setting;
      code = codeOf(text);
    }
    return code;
  }
};

}  // namespace

std::optional<int> StockCode() {
  static SingleCode stock;
  return stock.of(M1.KeyStock);
}

std::optional<int> TableCode() {
  static SingleCode table;
  return table.of(M1.KeyResto);
}

void Refresh() {
  Table& t = table();
  t.texts = M1.KeyAsign;
  for (size_t n = 0; n < t.texts.size(); ++n) t.codes[n] = codeOf(t.texts[n]);
}

}  // namespace KeyTableCodes
