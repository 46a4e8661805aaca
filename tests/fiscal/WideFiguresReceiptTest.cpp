// Today's amounts on the fiscal printer's fixed columns and in the document archive: the
// notes at the foot of a receipt and the display at the daily close read back as
// themselves or carry the mark; the archive's Importe keeps every amount whole.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

QByteArray packet(const QList<QByteArray>& fields) { return fields.join(QByteArray("\x1c")); }

class WideFiguresReceipt : public SaleCloseTest {};

// The debt book leaves the balance of an account past its limit for the next receipt; the
// receipt's twenty double-width columns hold "Saldo C.C.:" and the balance in nine.
TEST_F(WideFiguresReceipt, TheBalanceOverTheLimitIsPrintedAsItsOwnFigure) {
  struct Case {
    double balance;
    QByteArray shown;
  };
  const QList<Case> cases = {{12500, "$12500.00"},
                             {125000, "125000.00"},
                             {1100000, "  1100000"},
                             {1250000, "  1250000"},
                             {12500000, " 12500000"},
                             {1234567.89, "  1234568"},
                             {12345678901.0, "*********"}};
  loadFiscal();
  recordPackets();
  for (const Case& c : cases) {
    server->packets.clear();
    sell("1234");
    main.PrintSaldoCliente = c.balance;
    main.PrintSaldoNumCli = 7;
    tenderWith(0);
    closeWith();
    const QByteArray dashes(40, '-');
    const qsizetype from = server->packets.indexOf(packet({"]", "17", dashes}));
    ASSERT_GE(from, 0) << c.balance << "\n" << QByteArray(server->packets.join('\n')).toStdString();
    EXPECT_EQ(server->packets.mid(from, 4),
              QList<QByteArray>({packet({"]", "17", dashes}), packet({"]", "18", "Cli: (7)"}),
                                 packet({"]", "19", "\xf4Saldo C.C.:" + c.shown}), packet({"]", "20", dashes})}))
        << c.balance;
  }
  EXPECT_TRUE(tape().contains("1 1 0 0 0 0 0")) << "the paper in double width\n" << tape().toStdString();
}

// 501 bicycles at 12345.67 make 6185180.67 on the grid, in the packets the till sends
// and on the paper, to the cent.
TEST_F(WideFiguresReceipt, AnItemOfMillionsKeepsItsCentsFromTheGridToThePaper) {
  loadFiscal();
  recordPackets();
  keypad("501*");
  sell("4444");
  EXPECT_EQ(cell(1, 4), "6185180.67");
  tenderWith(0);
  closeWith();
  QList<QByteArray> item;
  for (const QByteArray& p : server->packets)
    if (p.startsWith('B')) item = p.split('\x1c');
  EXPECT_EQ(item.mid(2, 2), QList<QByteArray>({"501.000", "12345.67"}))
      << QByteArray(server->packets.join('\n')).toStdString();
  const QString paper = tape();
  EXPECT_TRUE(paper.contains(QRegularExpression(" 6185180.67\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +6185180.67\n"))) << paper.toStdString();
  EXPECT_FALSE(paper.contains("6185180.68")) << paper.toStdString();
}

TEST_F(WideFiguresReceipt, TheCouponsBalanceInFavourKeepsItsValueInItsSixColumns) {
  struct Case {
    QString coupons;
    QByteArray shown;
  };
  // The sale is 35.00.
  const QList<Case> cases = {{"40", "  5.00"}, {"1035", "  1000"}, {"12535", " 12500"}, {"125035", "125000"},
                             {"1250035", "******"}};
  loadFiscal();
  recordPackets();
  for (const Case& c : cases) {
    server->packets.clear();
    sellOnDepartment("3500");
    prompts().expectInputBox("Ingrese el monto total de Cupones", c.coupons);
    tenderWith(4);
    closeWith();
    EXPECT_TRUE(server->packets.contains(packet({"]", "19", "\xf4Saldo a favor:" + c.shown})))
        << c.coupons.toStdString() << "\n"
        << QByteArray(server->packets.join('\n')).toStdString();
  }
}

// 811 bicycles at 12345.67: a sale of ten million with cents, archived whole.
TEST_F(WideFiguresReceipt, TheArchiveKeepsASaleOfTenMillionWithItsCents) {
  loadFiscal();
  keypad("811*");
  sell("4444");
  tenderWith(0);
  closeWith();
  EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  const QList<QSqlRecord> archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(Vb::Currency::fromDouble(archive[0].value("Importe").toDouble()).raw, 100123383700);
}

TEST_F(WideFiguresReceipt, TheArchivesImporteKeepsEveryAmountToTheCent) {
  struct Case {
    double amount;
    int64_t stored;  // ten-thousandths
  };
  const QList<Case> cases = {{5.5, 55000},
                             {12345.678, 123456800},
                             {-125000, -1250000000},
                             {12500000.25, 125000002500},
                             {12500000000.0, 125000000000000},
                             {987654321098.76, 9876543210987600}};
  loadFiscal();
  QFile file(TestEnvironment::localDataFile("doc.tmp"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();
  for (const Case& c : cases) main.SaveDocument("Doc. Guardado", 0, c.amount, "doc.tmp");
  QList<int64_t> stored;
  for (const QSqlRecord& row : SaleRecordRows::Archive())
    stored << Vb::Currency::fromDouble(row.value("Importe").toDouble()).raw;
  QList<int64_t> expected;
  for (const Case& c : cases) expected << c.stored;
  EXPECT_EQ(stored, expected) << "one row per document, none refused";
  EXPECT_TRUE(prompts().shown().isEmpty());
}

}  // namespace
