/*
 * Converts the register between file bytes and a list of names, and orders that list; reading and
 * writing the file is left to the caller. SortedPlace relies on the order Sort gives, as both
 * compare through the same Spanish collator.
 */
#include "sale/IdentifiedCustomers.h"

#include <QCollator>
#include <algorithm>

#include "catalogue/ShownListPrint.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace IdentifiedCustomers {
namespace {

QCollator spanish() {
  QCollator collator{QLocale(QLocale::Spanish)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

}  // namespace

QString Path() { return M1.DataPath + u"Clientes Identificados.dbe"_s; }

QStringList Names(const QByteArray& bytes) {
  QStringList names;
  // Trimming only tests for blankness: a kept name retains its outer spaces.
  for (const QString& line : TextFile::LinesOf(bytes))
    if (!Vb::Trim(line).isEmpty()) names << line;
  return names;
}

QByteArray FileBytes(const QStringList& names) {
  QByteArray bytes;
  for (const QString& name : names) bytes += Ansi::encode(name) + "\r\n";
  return bytes;
}

QString Proper(const QString& typed) { return ShownListPrint::ProperCase(typed); }

int SortedPlace(const QStringList& names, const QString& name) {
  const QCollator order = spanish();
  // Binary search, so an unsorted list gives a meaningless place. The result runs from 0 to the
  // list's size: "ANA" into "Ana", "Luis" gives 1.
  const auto place = std::upper_bound(names.begin(), names.end(), name,
                                      [&order](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
  return static_cast<int>(place - names.begin());
}

void Sort(QStringList& names) {
  const QCollator order = spanish();
  // Stable, so names differing only in capitals keep their relative order.
  std::stable_sort(names.begin(), names.end(),
                   [&order](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
}

}  // namespace IdentifiedCustomers
