/*
 * Turns the category file into a list and back, holding its whole content in memory. Read takes
 * the count from record 1 and cuts that many records after it; Write lays a new count and new
 * records over the start of the old bytes. Both find a record by position alone, so each must fill
 * exactly kRecordLength bytes.
 */
#include "catalogue/CategoryFile.h"

#include <QFile>

#include "core/Ansi.h"
#include "core/DataFiles.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"

namespace CategoryFile {
namespace {

constexpr int16_t kRubrFile = 11;

QByteArray existingBytes(const QString& path) {
  QFile file(PathMapper::ToLocal(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray record(const QString& text) { return Ansi::encode(text.left(kRecordLength).leftJustified(kRecordLength)); }

}  // namespace

QList<Category> Read() {
  const QByteArray bytes = existingBytes(MODULE1::DataFile(kRubrFile));
  if (bytes.isEmpty()) return {};
  auto recordText = [&bytes](int n) {
    return Ansi::decode(bytes.mid((n - 1) * kRecordLength, kRecordLength).leftJustified(kRecordLength, ' '));
  };
  // The file holds the count minus one: "2" gives three categories, from records 2 to 4, and "-1"
  // gives none.
  const int count = Vb::CInt(Vb::Val(recordText(1))) + 1;
  QList<Category> categories;
  for (int k = 1; k <= count; ++k) {
    const QString text = recordText(k + 1);
    categories.append({text.left(2), Vb::Trim(text.mid(3))});
  }
  return categories;
}

void Write(const QList<Category>& categories) {
  const QString path = MODULE1::DataFile(kRubrFile);
  QByteArray bytes = existingBytes(path);
  QByteArray head = record(QString::number(categories.size() - 1));
  for (const Category& c : categories)
    head += record(c.letters.left(2).leftJustified(2) + QLatin1Char(',') + Vb::Trim(c.name));
  // A longer file keeps its tail, as only head.size() bytes are replaced; a shorter one is
  // replaced whole and grows to the length of the head.
  bytes.replace(0, qMin<qsizetype>(head.size(), bytes.size()), head);
  TextFile::WriteFileAtomically(path, bytes);
}

bool IsReserved(const QString& letters) {
  static const QStringList kReserved{"XX", "YY", "ZZ", "^^", "@@"};
  return kReserved.contains(letters.toUpper());
}

int UsedBy(const QList<Category>& categories, const QString& letters, int except) {
  for (int k = 0; k < categories.size(); ++k)
    if (k != except && categories[k].letters.compare(letters, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

}  // namespace CategoryFile
