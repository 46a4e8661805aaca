#pragma once
// A restaurant's walk through real keys: table 5's LECHE and YERBA (and AZUCAR), the tables
// opened with "]" and left with Escape, closes in cash, and the till started again on the
// disk a child process left, with its printer, without it, or with it silent at the start.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "platform/Modal.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/FullDisk.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/TestEnvironment.h"

// The cashier: Cancel where a message offers it, No to a question, the table asked for;
// every text is kept.
struct TableCashier : FullDisk::Told {
  QString table;
  QString inputBox(const QString& prompt, const QString&, const QString&) override {
    texts << prompt;
    return table;
  }
};

class TableWalk : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    set("LastZ1Exec", "03/03/2024");  // no reminder of a missed daily close at the ticks
    set("AdvFaltaZ1Showed", "0304");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
  }
  void TearDown() override {
    QFile::remove(doneFile());
    TestEnvironment::ShareRootWithChildProcesses(false);
    SaleCloseTest::TearDown();
  }

  static QList<PluRecord> saleArticles() {
    return {ArticleFixture::Article(4001, QStringLiteral("LECHE"), 1234.50f),
            ArticleFixture::Article(4002, QStringLiteral("YERBA"), 3500.00f),
            ArticleFixture::Article(4003, QStringLiteral("AZUCAR"), 900.00f)};
  }
  static QString doneFile() { return TestEnvironment::root() + QStringLiteral(".done"); }

  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(WaitForKeyboard(&main));
    PressKey(k, modifiers);
  }
  void scan(const QString& code) {
    for (const QChar c : code) key(static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
    key(Qt::Key_Plus, Qt::KeypadModifier);
  }
  // "]" and the table's number.
  void openTable(int table) {
    told.table = QString::number(table);
    key(Qt::Key_BracketRight);
    ASSERT_EQ(main.LblTable[0]->text(), QString::number(table));
  }
  void toCounter() {
    key(Qt::Key_Escape);
    ASSERT_EQ(main.LblTable[0]->text(), "0");
  }
  void closeInCash() {
    tenderWith(0);
    key(Qt::Key_Return);
  }

  QStringList descriptions() const {
    QStringList lines;
    for (int r = 1; r < main.Linea; ++r) lines << cell(r, 2).trimmed();
    return lines;
  }
  static QString tableFive() { return QStringLiteral("Cuenta_Mesa_001005.vdl"); }
  static bool exists(const QString& file) { return QFile::exists(TestEnvironment::localDataFile(file)); }
  static QStringList accountLines(const QString& file) {
    QStringList lines;
    if (!exists(file)) return lines;
    for (const ReceiptGridFile::Row& row : ReceiptGridFile::Decode(ArticleFixture::FileBytes(file)).Rows)
      lines << row[2].trimmed();
    return lines;
  }

  // The till starts again on the disk as the last run left it: without the printer, which
  // does not answer, the cashier choosing "Iniciar Sin Impresora", or with it.
  void startAgain(bool withThePrinter) {
    startAsNewRun(FiscalEmulator::kModel614F, [withThePrinter] {
      FS.AnswerTimeoutMs = 300;
      if (withThePrinter) return;
      TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent");
      Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Command1[1]->click(); });
    });
    shown();
  }
  // The till starts again with its printer, which does not answer the start's second look
  // at it: the start goes on with the printer, which answers again from then on.
  void startAgainThePrinterSilentAtTheStart() {
    startAsNewRun(FiscalEmulator::kModel614F, [] {
      FS.AnswerTimeoutMs = 300;
      TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent * 2");
    });
    printerBack();
    shown();
  }
  static void printerBack() { QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName)); }
  void shown() {
    M1.CodeIndex = ArticleFixture::IndexOf(saleArticles());
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }

  TableCashier told;
};
