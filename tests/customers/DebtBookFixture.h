/*
 * Drives the debt book's window from tests and reads back what it leaves in the book and in the
 * activity log. A test can seed accounts and entries by SQL, start the sales window with load(),
 * create the list window with open(), and then work it through key, type, choose and charge. The
 * database helpers open their own connection for each call, so they see what is stored, not what
 * the window holds. The helpers that use picker need open() first, and activityRows() counts from
 * the last load().
 */
#pragma once
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTableWidget>
#include <QtTest/QTest>

#include "core/Database.h"
#include "core/Module1State.h"
#include "customers/DebtBook.h"
#include "customers/FrmDeudas.h"
#include "platform/WindowRegistry.h"
#include "support/SaleWindow.h"

// The sales window of station 1 loaded with an empty debt book, and the debt book's
// window opened over it as the menu opens it, its keys sent to its controls.
class DebtBookWindowTest : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    set("SalesPoint", "1");
  }

  // Notes how many rows the log has once the start is over, so that rows written during the start
  // itself are left out of activityRows().
  void load() {
    SaleWindowTest::load();
    loggedAtLoad = allActivities().size();
  }
  static QList<QSqlRecord> allActivities() {
    Database log(M1.DataPath + "Actividades.mdb");
    return log.Select("SELECT Actividad, Tipo FROM Main ORDER BY rowid");
  }
  // The activity log's rows (Actividad, Tipo) since the load.
  QList<QSqlRecord> activityRows() const { return allActivities().mid(loggedAtLoad); }
  QStringList activities() const {
    QStringList texts;
    for (const QSqlRecord& row : activityRows()) texts << row.value(0).toString();
    return texts;
  }

  static QList<QSqlRecord> book(const QString& sql, const QVariantList& values = {}) {
    Database db(DebtBook::Path(), DebtBook::kSchema);
    return db.Select(sql, values);
  }
  static void bookExec(const QString& sql, const QVariantList& values = {}) {
    Database db(DebtBook::Path(), DebtBook::kSchema);
    db.Exec(sql, values);
  }
  // The limit is stored in Tel2. MontoUltPago starts at 0.00, which later shows whether a payment
  // was recorded.
  static void addAccount(int id, const QString& name, const QString& limit = "") {
    bookExec("INSERT INTO Cli (Nombre, Id, \"Dirección\", Tel1, Tel2, FechaUltPago, MontoUltPago) "
             "VALUES (?, ?, 'Mitre 10', '4455-6677', ?, 'Ma 05/03 09:00', '0.00')",
             {name, id, limit});
  }
  // The amount is stored exactly as given, so the caller pads it to the book's nine characters.
  // Serial is left to the database.
  static void addEntry(int cli, const QString& importe, const QString& nombre = "") {
    bookExec("INSERT INTO Main (Fecha, Cajero, Cli, Nombre, Importe, Comprobante) VALUES ('Lu 04/03 09:00', 'zz', ?, "
             "?, ?, '')",
             {cli, nombre, importe});
  }
  static QList<QSqlRecord> entries() {
    return book("SELECT Fecha, Cajero, Cli, Nombre, Importe, Serial, Comprobante FROM Main ORDER BY Serial");
  }

  FrmDeudas& open() {
    picker = new FrmDeudas(&main);
    picker->show();
    return *picker;
  }
  // sendEvent delivers at once, so the control has handled the key when this returns. No key
  // release is sent.
  static void key(QWidget* control, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, k, modifiers, text);
    QCoreApplication::sendEvent(control, &event);
  }
  // Adds to whatever the box already holds. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  static void type(QLineEdit* box, const QString& text) {
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    for (const QChar c : text) {
      if (c.unicode() < 128)
        QTest::keyClicks(box, QString(c));
      else
        box->insert(QString(c));  // the test keyboard types ASCII only
    }
  }
  // The row of account `id` highlighted and chosen with Enter.
  void choose(int id) {
    // An id of 0 takes the first row whatever it holds; other ids are looked up in the kId column,
    // where a cell may be missing.
    for (int row = 0; row < picker->Grd->rowCount(); ++row) {
      const QTableWidgetItem* item = picker->Grd->item(row, FrmDeudas::kId);
      if ((id == 0 && row == 0) || (item && item->text().toInt() == id)) {
        picker->Grd->setCurrentCell(row, 0);
        key(picker->Grd, Qt::Key_Return);
        return;
      }
    }
    FAIL() << "no row for account " << id;
  }
  QStringList names() const {
    QStringList shown;
    for (int row = 0; row < picker->Grd->rowCount(); ++row) shown << picker->Grd->item(row, 0)->text();
    return shown;
  }
  // Types the amount and the cashier and records with Enter in each box.
  void charge(const QString& amount, const QString& cashier = "ab") {
    type(picker->Text2, amount);
    key(picker->Text2, Qt::Key_Return);
    // Emptied first because type() would append the cashier to any text already in the box.
    picker->Text3->clear();
    type(picker->Text3, cashier);
    key(picker->Text3, Qt::Key_Return);
  }
  bool closed() const { return picker->isHidden(); }

  FrmDeudas* picker = nullptr;
  qsizetype loggedAtLoad = 0;
};
