/*
 * Lists the history of all articles in the window that ArticleHistoryWindow provides. showRows
 * reads the entries, has descriptions() turn their codes into names by way of the shared article
 * buffer in M1, and passes both to fill.
 */
#include "reports/FrmPluHist2.h"

#include <QApplication>
#include <QHash>
#include <QScopeGuard>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "windows/WindowLook.h"

namespace {

// The long description of each code, looked up once per code. A code the index no longer
// holds has none. The article the caller had in the shared buffer is put back.
QHash<QString, QString> descriptions(const QList<ArticleHistoryRows::Entry>& entries) {
  // Get_Plu leaves its result in M1.PluRec, so the record and its units are copied first; the
  // guard puts them back on every way out, an exception included.
  const PluRecord kept = M1.PluRec;
  const int16_t units = M1.UnitsPerCode;
  const auto restore = qScopeGuard([&] {
    M1.PluRec = kept;
    M1.UnitsPerCode = units;
  });
  QHash<QString, QString> found;
  for (const ArticleHistoryRows::Entry& entry : entries) {
    if (found.contains(entry.code)) continue;
    // Get_Plu is handed a copy, so the key stored below is the entry's own code. A code that is
    // not found is stored too, with an empty text, and so is not looked up again for its next
    // entry.
    QString code = entry.code;
    found.insert(entry.code, MODULE1::Get_Plu(code, false) ? Vb::Trim(M1.PluRec.DescLarga) : QString());
  }
  return found;
}

}  // namespace

FrmPluHist2::FrmPluHist2(QWidget* parent)
    : ArticleHistoryWindow(parent, QStringLiteral("FrmPluHist2"), 9495, 4470, {90, 113, 9315, 3795},
                           {7920, 4020, 1215, 375}) {
  MODULE1::CenterForm(this);
  showRows();
  MODULE1::Play_Sound(0);
}

QList<ArticleHistoryRows::Entry> FrmPluHist2::readRows(const QString& databasePath) {
  return ArticleHistoryRows::All(databasePath);
}

void FrmPluHist2::clearRows(const QString& databasePath) { ArticleHistoryRows::ClearAll(databasePath); }

void FrmPluHist2::showRows() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard takes the wait cursor away however the method ends; each override needs its own
  // restore.
  const auto arrow = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QList<ArticleHistoryRows::Entry> entries;
  try {
    entries = readRows(databasePath());
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmPluHist2.Form_Load")), vbCritical);
  }
  // After a failed read this works on an empty list, and the grid gets its headings only.
  const QHash<QString, QString> names = descriptions(entries);
  fill({QStringLiteral("Fecha"), QStringLiteral("PLU"), QString(), QStringLiteral("Cant.")}, {2280, 3701, 2235, 825},
       entries, [&names](const ArticleHistoryRows::Entry& e) {
         return QStringList{momentText(e.moment), names.value(e.code), ArticleHistoryRows::OperationText(e.op), e.qty};
       });
}
