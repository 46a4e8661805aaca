#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include "core/PluRecord.h"
#include "platform/RecordingPrinter.h"
#include "support/CatalogueFixture.h"

// Print format files as the format editor writes them, and a master station whose
// catalogue holds labelled articles, printing on the recording printer.
namespace LabelFixture {

struct Element {
  double x = 0;
  double y = 0;
  QString text;
  int kind = 0;
  int align = 0;
  QString font = QStringLiteral("Arial");
  double size = 60;  // about 9 points
  int color = 0;
  int bold = 0;
};

// The file: identification, width and height, the elements and the closing line(s).
QByteArray FormatFile(double width, double height, const QList<Element>& elements,
                      const QString& first = QStringLiteral("VORANTEK PrintFormat 2.0"),
                      const QStringList& closing = {QStringLiteral("FIN")});
void WriteFormat(int number, const QByteArray& file);

// Label sizes on the recording printer's A4 page: 2 columns by 4 rows, 3 by 4, and a
// label taller than half the page (no row).
constexpr double kWidth8 = 500, kHeight8 = 300;
constexpr double kWidth12 = 350, kHeight12 = 300;
constexpr double kTallHeight = 900;

// An article of format `format`, marked as changed.
PluRecord Labelled(int64_t code, int16_t format, float price = 1, float price2 = 0);

}  // namespace LabelFixture

class LabelTest : public CatalogueTest {
 protected:
  // The texts printed, in order.
  QStringList printed() const { return paper.textStrings(); }
  QList<PrintedLine> outlines() const;
  // The price-changed marks of records 2 on of an article file of the data folder, or of
  // the file at a Linux path.
  QList<bool> marks(const QString& file = QStringLiteral("Plu.dbe")) const;
  QStringList clearedList() const;

  RecordingPrinter paper;
};
