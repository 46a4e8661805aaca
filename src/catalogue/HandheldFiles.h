#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "core/PluRecord.h"

// The files exchanged with the handheld organiser's programs: MiniPlu.dbe, the 65-byte
// records the handheld converter takes, and Plu.tda, the Palm Desktop to-do archive.
namespace HandheldFiles {

inline const QString kMiniPluFile = QStringLiteral("MiniPlu.dbe");
inline const QString kToDoFile = QStringLiteral("plu.tda");
constexpr int kMiniPluLength = 65;

// One MiniPlu.dbe record of an article.
QByteArray MiniPluRecord(const PluRecord& article);
// The whole of MiniPlu.dbe: record 1 the header (the count of articles in Stock, the day
// of the export in Fecha, the other fields those of the last article), then one record
// per article in order.
QByteArray MiniPluFile(const QList<PluRecord>& articles, const QDate& today);

// The whole of Plu.tda: its header, then one to-do item per article, numbered from 1,
// the item text the trimmed long description. The header counts 10 field values an item.
QByteArray ToDoFile(const QList<PluRecord>& articles);

// A to-do item read back: its text, whether it is ticked and its quantity.
struct ToDoItem {
  QString text;
  bool ticked = false;
  qint32 quantity = 0;
};
// The items of a Plu.tda in the layout ToDoFile writes; nothing when the bytes end
// before the items they announce.
std::optional<QList<ToDoItem>> ReadToDoFile(const QByteArray& bytes);

// The shortage text of a ticked item: its text, with " (quantity)" when above 1.
QString ShortageText(const ToDoItem& item);

}  // namespace HandheldFiles
