/*
 * Shows the history of a single article in the window that ArticleHistoryWindow provides. The
 * constructor takes the code and the article from the shared M1 state, labels the window with them
 * and calls showRows, which reads through readRows and hands the entries to fill.
 */
#include "reports/FrmPluHist.h"

#include <QLabel>

#include "controls/FlexGrid.h"
#include "controls/ImgBarCode.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "platform/Fonts.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "windows/WindowLook.h"

// The code is copied before anything else runs, so later reads and clearing stay with this article
// even when M1.ParamStr changes.
FrmPluHist::FrmPluHist(QWidget* parent)
    : ArticleHistoryWindow(parent, QStringLiteral("FrmPluHist"), 5895, 5070, {60, 900, 5775, 3615},
                           {4380, 4620, 1215, 375}),
      code_(M1.ParamStr) {
  Label1 = Twips::Place(new QLabel(this), QStringLiteral("Label1"), {180, 180, 3735, 240});
  Label1->setFont(Fonts::Font(QStringLiteral("Arial"), 9, true));
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  ImgBarCode1 = Twips::Place(new Vendal::ImgBarCode(this), QStringLiteral("ImgBarCode1"), {4080, 120, 1695, 675});
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1);
  Label1->setText(M1.PluRec.DescLarga);
  ImgBarCode1->setValue(MODULE1::CodeText(M1.PluRec.Codigo));
  showRows();
}

QList<ArticleHistoryRows::Entry> FrmPluHist::readRows(const QString& databasePath) {
  return ArticleHistoryRows::ForArticle(databasePath, code_);
}

void FrmPluHist::clearRows(const QString& databasePath) { ArticleHistoryRows::ClearArticle(databasePath, code_); }

void FrmPluHist::showRows() {
  QList<ArticleHistoryRows::Entry> entries;
  try {
    // When the read fails, entries stays empty and fill still runs, giving the headings without
    // rows.
    entries = readRows(databasePath());
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmPluHist.Form_Load")), vbCritical);
  }
  // The column without a heading holds the operation's text.
  fill({QStringLiteral("Fecha"), QString(), QStringLiteral("Cant.")}, {2280, 2385, 825}, entries,
       [](const ArticleHistoryRows::Entry& e) {
         return QStringList{momentText(e.moment), ArticleHistoryRows::OperationText(e.op), e.qty};
       });
}
