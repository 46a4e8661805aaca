#pragma once
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "options/OptionRow.h"

// The values of a page as they travel between pages: the copy buffer and the settings
// configuration files (".cfg"), caption and shown value for every row, matched by caption
// on the receiving page.
namespace OptionFile {

struct CaptionValue {
  QString caption;
  QString value;
  bool operator==(const CaptionValue&) const = default;
};

// Where a travelling value lands: the row (table index), its new shown text and, for a
// key row, the combination that text names.
struct PlacedValue {
  int row = 0;
  QString value;
  int32_t keyValue = 0;
  bool operator==(const PlacedValue&) const = default;
};

// The pairs of rows [first, last] of a page whose grid shows `shown`, one text per row:
// each row's caption and its value as the page shows it.
QList<CaptionValue> PairsOf(const std::vector<OptionRow>& rows, const QStringList& shown, int first = 0,
                            int last = -1);

// The k-th pair bearing a caption lands on the k-th row bearing it, counted among the rows
// of `group` when one is given (a copied group) or among all rows. Captions without such a
// row are skipped. A key row takes the combination its text names; a text the row already
// shows for its combination `keyValues` (851 shows "Tecla 83") keeps that combination,
// and a text that names no combination is skipped.
std::vector<PlacedValue> Place(const std::vector<OptionRow>& rows, const QList<CaptionValue>& pairs,
                               const std::vector<int32_t>& keyValues, const QString& group = {});

// A ".cfg" file: caption line, value line, each ended by CR LF, in Windows-1252.
QByteArray Encode(const QList<CaptionValue>& pairs);
// The pairs of a ".cfg" file; a last caption without its value line is ignored.
QList<CaptionValue> Decode(const QByteArray& bytes);

// "Configuración en CAJA2 al 05-Mar-2004.cfg".
QString ProposedName(const QString& station, const QDate& today);

}  // namespace OptionFile
