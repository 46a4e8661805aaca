/*
 * Builds the loaded sales window that the sale tests start from, and plays the cashier at it.
 * SetUp fixes the address, clock and settings, a test may then store more settings, and load
 * writes the article file and runs the window's start-up. Keys go straight to the window as
 * events, and the serialisation functions compute from the grid and the customer's data what the
 * saved files should hold.
 */
#include "support/SaleWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include "core/Ansi.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Settings.h"
#include "fiscal/FrmFConnect.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SalePlace.h"
#include "support/ArticleFixture.h"
#include "support/NetPeer.h"

void SaleWindowTest::SetUp() {
  // The base goes first, and the rest must be in place before load, which opens the network and
  // reads the settings.
  FiscalTest::SetUp();
  NetPeer::StationAddress();  // the load opens the network: on this process's own address
  Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(10, 20, 30)));
  // The missed-close reminder was answered today: a test that outlives the housekeeping
  // timer's first tick on a slow machine meets no notice it did not ask for.
  set(QStringLiteral("AdvFaltaZ1Showed"), QStringLiteral("0304"));
}

void SaleWindowTest::set(const QString& key, const QString& value) { MODULE1::SaveSett(key, value); }

// The set covers different cases: a second price, a price of five figures, a price of zero, codes
// of 4 to 7 digits, and a 13-digit slave code that stands for article 5678 with a quantity of 6.
QList<PluRecord> SaleWindowTest::articles() {
  PluRecord soda = ArticleFixture::Article(5678, QStringLiteral("GASEOSA LIMA"), 2.00f);
  soda.Dpto = 4;
  soda.Stock = 10;
  PluRecord rum = ArticleFixture::Article(1234, QStringLiteral("RON AÑEJO"), 12.30f);
  rum.Precio2 = 11.00f;
  PluRecord dear = ArticleFixture::Article(4444, QStringLiteral("BICICLETA"), 12345.67f);
  PluRecord offer = ArticleFixture::Article(7001, QStringLiteral("YERBA"), 3.50f);
  offer.Formato = 9;
  PluRecord cheese = ArticleFixture::Article(2012345, QStringLiteral("QUESO"), 9.99f);
  cheese.Dpto = 3;
  PluRecord olives = ArticleFixture::Article(2112345, QStringLiteral("ACEITUNAS"), 4.00f);
  PluRecord noPrice = ArticleFixture::Article(8008, QStringLiteral("SIN PRECIO"), 0);
  PluRecord pack = ArticleFixture::SlaveCode(7790001000016, 5678, 6);
  PluRecord big = ArticleFixture::Article(100001, QStringLiteral("CODIGO LARGO"), 1.00f);
  return {soda, rum, dear, offer, cheese, olives, noPrice, pack, big};
}

void SaleWindowTest::load(const QList<PluRecord>& records) {
  ArticleFixture::WritePluFile(records);  // the load opens it for the run
  main.Form_Load();
  // Set after Form_Load, so the index matches `records` whatever the load left there.
  M1.CodeIndex = ArticleFixture::IndexOf(records);
  // The work the start-up leaves for a second later, done now: otherwise it would run in
  // the middle of whatever the test waits for next.
  if (deferredStartupWork) main.TmrKey_Timer();
}

void SaleWindowTest::loadWithDisplay() {
  printer();
  set(QStringLiteral("PrinterId"), QStringLiteral("1"));
  set(QStringLiteral("ControlerWithVisor"), QStringLiteral("Si"));
  // In place before load, so the connection dialog runs its timer step at once.
  Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
  load();
}

void SaleWindowTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  // Delivered synchronously: the window has handled the key when this returns, though work it left
  // to timers or the event queue has not run.
  QCoreApplication::sendEvent(&main, &event);
}

void SaleWindowTest::keypad(const QString& keys) {
  for (const QChar c : keys) {
    // A digit's key is found by offset from Key_0, so "7" gives Key_7. Only digits, "." and "*"
    // may be passed: another character has the digit value -1 and would give the wrong key.
    const Qt::Key key = c == QLatin1Char('.')   ? Qt::Key_Period
                        : c == QLatin1Char('*') ? Qt::Key_Asterisk
                                                : static_cast<Qt::Key>(Qt::Key_0 + c.digitValue());
    press(key, Qt::KeypadModifier, QString(c));
  }
}

void SaleWindowTest::sell() { press(Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+")); }

void SaleWindowTest::sell(const QString& code) {
  keypad(code);
  sell();
}

QString SaleWindowTest::cell(int row, int col) const { return main.Receipt->TextMatrix(row, col); }

QStringList SaleWindowTest::row(int r) const {
  QStringList cells;
  for (int c = 0; c < ReceiptModel::kColumns; ++c) cells << cell(r, c);
  return cells;
}

QByteArray SaleWindowTest::serialisation() const {
  // Nine header values, in file order. The tax number is a double, and Vb::Format writes it whole
  // where QString::number would give 2.01235e+10. isHidden asks for the mark's own state, which
  // holds even if the main window is not on screen.
  QStringList values = {QString::number(main.Linea), Vb::Format(M1.CliCUIT, QStringLiteral("0")), M1.CliDir.str(),
                        QString::number(M1.CliDoc), M1.CliNombre.str(), QString::number(M1.CliResp),
                        main.ImgDocOpen->isHidden() ? QStringLiteral("No") : QStringLiteral("Si"),
                        QString::number(M1.CliCodigo), M1.CliPerfil};
  // Linea is one past the last line filled, and row 0 is left out. With Linea at 3, rows 1 and 2
  // follow the header: 9 + 2 * 12 = 33 values.
  for (int r = 1; r < main.Linea; ++r) values << row(r);
  QString text;
  // The last value gets its comma too, so the sale's identity can be appended directly.
  for (const QString& value : values) text += value + QLatin1Char(',');
  return Ansi::encode(text);
}

QByteArray SaleWindowTest::serialisationOfTheSale() const {
  return serialisation() + ReceiptGridFile::EncodeSale(SalePlace::OnReceipt());
}

QByteArray SaleWindowTest::recoveryFile() const { return ArticleFixture::FileBytes(QStringLiteral("Break_Restore.tmp")); }
