// The office tools the catalogue opens by key: the phone organizer, the notes book and the
// shortage book.
#include <QApplication>

#include "books/FrmFalt.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/CatalogueList.h"
#include "catalogue/FrmBusq.h"
#include "core/Module1State.h"
#include "core/ArticleFile.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "mainwindow/RestrictedFunction.h"
#include "office/FrmNotas.h"
#include "office/OrgTel.h"
#include "platform/Modal.h"

namespace {
constexpr int16_t kOrganizerFunction = 2;
}  // namespace

void FrmBusq::openPhoneOrganizer() {
  if (!RestrictedFunction::Granted(kOrganizerFunction)) return;
  // The hourglass while the organizer reads its view; its load puts the pointer back.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  M1.DialogResult = 0;
  auto* organizer = new OrgTel(this);
  QApplication::restoreOverrideCursor();
  Modal::ShowModal(organizer);
}

void FrmBusq::openNotesBook() { FrmNotas::OpenBook(this); }

// On an article list the selected article is proposed as "GGG (alias) description"; on
// the category index nothing is.
void FrmBusq::noteShortage() {
  M1.ParamStr.clear();
  if (M1.ShownList != 0) {
    QString code = Vb::Format(MODULE1::LineCode(), QStringLiteral("0"));
    if (!MODULE1::Get_Plu(code, false)) return;
    const QString line = Shown()->List(Shown()->ListIndex());
    const Vb::Currency alias = M1.PluRec.Alias;
    const QString aliasText =
        alias == Vb::Currency{} ? QString() : QLatin1Char('(') + Vb::Format(alias, QStringLiteral("0")) + QLatin1Char(')');
    M1.ParamStr = line.left(4) + aliasText + line.mid(5, 30);
  }
  FrmFalt::OpenBook(this);
}
