/*
 * Writes category and article files, builds the catalogue lists from them and reads the lines back
 * for comparison. Dialogs are answered by handlers registered with Modal beforehand, so a test
 * must script them before the action that opens them. Each SetUp runs its base's first, since the
 * window and settings come from there.
 */
#include "support/CatalogueFixture.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "platform/Modal.h"
#include "printing/FrmPrint.h"
#include "support/TestEnvironment.h"

namespace CatalogueFixture {

PluRecord Marked(PluRecord rec) {
  rec.PrecioModif = true;
  return rec;
}

void WriteCategoryFile(const QStringList& categories) {
  QByteArray bytes;
  // Padding or cutting to exactly 46 characters keeps every record at a fixed offset.
  const auto record = [&](const QString& text) { bytes += Ansi::encode(text.leftJustified(46, u' ', true)); };
  // Three categories store "2" here; an empty list would store "-1".
  record(QString::number(categories.size() - 1));
  for (const QString& category : categories) record(category);
  ArticleFixture::WriteFileBytes(QStringLiteral("Rubr.dbe"), bytes);
}

PluRecord Article(int64_t code, const QString& guide, const QString& longDesc, float price) {
  PluRecord rec = ArticleFixture::Article(code, longDesc, price);
  rec.Guia = guide;
  // ArticleFixture::Article sets the mark, so it is cleared here and Marked sets it again.
  rec.PrecioModif = false;
  return rec;
}

QString Line(const QString& guide, const QString& desc, const QString& price, const QString& code, bool marked,
             QChar offer, QChar group) {
  // The widths add up to 3+3+30+1+1+7+1+1+1+13 = 61; longer texts are cut so that the columns stay
  // in place.
  return guide.leftJustified(3, u' ', true) + QStringLiteral(" | ") + desc.leftJustified(30, u' ', true) + u'|' +
         offer + price.rightJustified(7, u' ', true) + (marked ? u'*' : u' ') + u'|' + group +
         code.rightJustified(13, u' ', true);
}

void ChooseCategories(const QString& selection) {
  Modal::SetHandler(QStringLiteral("FrmSelRubr"), [selection](QWidget&) { M1.ParamStr = selection; });
}

}  // namespace CatalogueFixture

void CatalogueTest::SetUp() {
  ArticleTest::SetUp();
  M1.MoneyFormat = QStringLiteral("0.00");
  M1.OfferFormat = 9;
  M1.CodeColWidth = 13;
  M1.RubroPersistent = QStringLiteral("No");
  for (int n = 0; n < int(M1.SoundFiles.size()); ++n) M1.SoundFiles[n] = QStringLiteral("sonido%1.wav").arg(n);
}

void CatalogueTest::build(const QStringList& categories, const QList<PluRecord>& articles) {
  CatalogueFixture::WriteCategoryFile(categories);
  ArticleFixture::OpenPluFileWith(articles);
  // The index must match the records just written, and both must be ready before Load_List runs.
  M1.CodeIndex = ArticleFixture::IndexOf(articles);
  main->Load_List(0);
}

QStringList CatalogueTest::lines(int list) {
  QStringList texts;
  const CatalogueList& shown = *busq().ListAt(int16_t(list));
  for (int i = 0; i < shown.ListCount(); ++i) texts << shown.List(i);
  return texts;
}

void PrintedCatalogueTest::SetUp() {
  CatalogueTest::SetUp();
  QImage letterhead(100, 50, QImage::Format_RGB32);
  letterhead.fill(Qt::blue);
  letterhead.save(TestEnvironment::localDataFile(QStringLiteral("Membrete.bmp")), "BMP");
  FS.PrinterKind[0] = 0;
}

void PrintedCatalogueTest::answerPrint(const QString& copies, int dest) {
  // Captures by copy, because the handler runs after this function has returned.
  Modal::SetHandler(QStringLiteral("FrmPrint"), [=](QWidget& form) {
    auto& print = static_cast<FrmPrint&>(form);
    print.Text1->setText(copies);
    print.Combo1->setCurrentIndex(dest);
    print.Command1_Click(0);
  });
}
