/*
 * Takes a sale from a loaded window through payment to the files it leaves. loadFiscal prepares
 * the printer and the day's files, the tender functions register what the payment dialog will do
 * when it opens, and the key helpers then drive the sale. The readers at the end fetch the day
 * file, the audit tape and database rows for checking.
 */
#include "support/SaleClose.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTcpSocket>

#include "core/Ansi.h"
#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PrintServerLink.h"
#include "platform/Modal.h"
#include "sale/FrmCashT.h"
#include "support/ArticleFixture.h"

void SaleCloseTest::loadFiscal(int16_t kind, const QList<PluRecord>& records) {
  // Kind 2 gets the PR4F emulator, and every other kind the 614F.
  printer(kind == 2 ? FiscalEmulator::kModelPR4F : FiscalEmulator::kModel614F);
  set(QStringLiteral("PrinterId"), QString::number(kind));
  // Registered before the load, so that a connection dialog opened by it runs its timer step at
  // once instead of waiting for the timer.
  Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
  load(records);
  if (!OpenFiles::IsOpen(DayTotalsFile::kPersonal2File))
    OpenFiles::Open(DayTotalsFile::kPersonal2File, M1.DataPath + QStringLiteral("Personal2.dbe"),
                    Personal2Record::kLength);
  if (!OpenFiles::IsOpen(DayTotalsFile::kDiarioFile))
    OpenFiles::Open(DayTotalsFile::kDiarioFile, M1.DataPath + QStringLiteral("Diario.dbe"), DiarioRecord::kLength);
  // Comes after both day files are open, since they may have been opened only just now.
  DayTotalsFile::Reload();
}

namespace {

void pressOn(QWidget* target, Qt::Key key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

}  // namespace

void SaleCloseTest::tenderWith(int index, const QString& note, const QString& balance,
                               std::function<void(FrmCashT&)> seen) {
  // Runs later, when the dialog opens, so it must be registered before the key that closes the
  // sale. The arguments are captured by copy because this function has returned by then.
  Modal::SetHandler("FrmCashT", [=](QWidget& form) {
    auto& tender = static_cast<FrmCashT&>(form);
    tender.show();
    tender.List1->setCurrentRow(index);
    tender.Text1->setText(note);
    tender.Text2->setText(balance);
    // Sees the dialog with the choice and both texts filled in, just before Enter accepts them.
    if (seen) seen(tender);
    pressOn(tender.List1, Qt::Key_Return);
  });
}

void SaleCloseTest::tenderCancelled() {
  Modal::SetHandler("FrmCashT", [](QWidget& form) {
    form.show();
    pressOn(static_cast<FrmCashT&>(form).List1, Qt::Key_Escape);
  });
}

void SaleCloseTest::closeWith(const QString& amount) {
  // An empty amount sends no keypad keys, so Enter alone closes the sale.
  keypad(amount);
  press(Qt::Key_Return);
}

void SaleCloseTest::sellOnDepartment(const QString& cents) {
  keypad(cents);
  press(Qt::Key_F3);
}

void SaleCloseTest::attachRegisteredBuyer(int code) {
  M1.CliCodigo = code;
  M1.CliNombre = QStringLiteral("JUAN PEREZ");
  M1.CliDir = QStringLiteral("SAN MARTIN 123");
  M1.CliCUIT = 20123456789.0;
  M1.CliResp = 0;
  M1.CliDoc = 0;
  main.ImgDocOpen->show();
}

QByteArray SaleCloseTest::diarioBytes() { return ArticleFixture::FileBytes(QStringLiteral("Diario.dbe")); }

// Reuses the same window object, so whatever a real new process would lack has to be cleared by
// hand. The listener and the files are closed first, while the old state still stands, then the
// globals are reset.
void SaleCloseTest::startAsNewRun(int16_t model, const std::function<void()>& beforeLoad) {
  main.TcpNetListener->close();
  OpenFiles::CloseAll();
  ResetModule1State();
  // A new process has no close of its own waiting for the rest of a payment.
  main.PartialPayment = false;
  main.ImporteAbonado = main.AmountDue = main.OldTotal = 0;
  // Set again after the reset and before the load, which finds its files through it.
  M1.DataPath = TestEnvironment::dataPath();
  forgetPrinter();
  ResetFiscalState();
  printer(model);
  Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
  // Runs after the resets, so what it sets is not wiped, and before Form_Load, so the load sees
  // it.
  if (beforeLoad) beforeLoad();
  main.Form_Load();
  // Built from the standard articles and not from the disk, so a run loaded with other records
  // does not get an index of them here.
  M1.CodeIndex = ArticleFixture::IndexOf(articles());
  // Done directly, whatever deferredStartupWork says.
  main.TmrKey_Timer();
}

DiarioRecord SaleCloseTest::diario() { return DiarioRecord::FromBytes(diarioBytes()); }

QStringList SaleCloseTest::auditTape() {
  QStringList lines;
  for (const QSqlRecord& row :
       rows(QStringLiteral("Cinta Testigo.mdb"), QStringLiteral("SELECT Linea FROM Main ORDER BY Indice")))
    lines << row.value(0).toString();
  return lines;
}

QList<QSqlRecord> SaleCloseTest::rows(const QString& database, const QString& sql) {
  Database db(M1.DataPath + database, {}, false);
  return db.Select(sql);
}
