// A day sold with the keys, then the daily close: the final report's tape lines keep a
// blank before every figure.
#include <gtest/gtest.h>

#include <QLabel>
#include <vector>

#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "sale/CajerosRecord.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"

namespace {

// Entries of the tender dialog's list.
constexpr int kCash = 0;

QList<PluRecord> shopArticles() {
  return {ArticleFixture::Article(3001, QStringLiteral("QUESO"), 12345.65f),
          ArticleFixture::Article(3002, QStringLiteral("JAMON"), 3.01f),
          ArticleFixture::Article(3003, QStringLiteral("CARAMELO"), 0.07f),
          ArticleFixture::Article(3005, QStringLiteral("TORTA"), 1001.01f),
          ArticleFixture::Article(3006, QStringLiteral("MOTO"), 1000000.00f)};
}

struct Line {
  const char* quantity;
  const char* code;
};

struct Sale {
  int hour;
  int minute;
  int16_t cashier;
  std::vector<Line> lines;
  int form;
  const char* tendered;  // typed in cents; empty: paid exactly
};

class HalfCentDay : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    Modal::SetHandler("FrmX1", [](QWidget&) {});
  }

  void openShop() {
    loadFiscal(1, shopArticles());
    main.Image4->hide();  // no home deliveries today
    M1.Dptos[1].Descripcion = QStringLiteral("FIAMBRES");
    CajerosRecord cashiers = CajerosRecord::FromBytes({});
    cashiers.CajeroNombre[1] = QStringLiteral("ANA");
    cashiers.CajeroNombre[2] = QStringLiteral("MARIA GONZALEZ");
    cashiers.CajeroComision[2] = 2.5f;
    TestEnvironment::writeDataFile("Cajeros.dbe", cashiers.ToBytes());
  }

  // Each sale keyed at its time by its cashier and closed with its form of payment.
  void sellTheDay(const std::vector<Sale>& day) {
    int n = 0;
    for (const Sale& sale : day) {
      ++n;
      Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(sale.hour, sale.minute)));
      main.NumeroCajeroActual = sale.cashier;
      main.NombreCajeroActual = sale.cashier == 1 ? QStringLiteral("ANA") : QStringLiteral("MARIA GONZALEZ");
      for (const Line& line : sale.lines) {
        keypad(QString::fromLatin1(line.quantity) + "*");
        sell(QString::fromLatin1(line.code));
      }
      tenderWith(sale.form);
      closeWith(QString::fromLatin1(sale.tendered));
      ASSERT_TRUE(prompts().shown().isEmpty()) << "sale " << n << ": " << prompts().texts().join('\n').toStdString();
      ASSERT_EQ(main.Linea, 1) << "sale " << n << " closed";
    }
  }

  // The printer's paper of the close, and the final report's lines on the audit tape.
  void closeTheDay() {
    const qsizetype printed = tape().size();
    const qsizetype taped = auditTape().size();
    main.Z1();
    z = tape().mid(printed);
    report = auditTape().mid(taped);
  }

  QString z;
  QStringList report;
};

// One sale of 1,000,000.00 and a scale employee of 12,345 items: every line of the final
// report on the tape keeps a blank before each figure, the room taken from its text.
TEST_F(HalfCentDay, TheFinalReportsTapeLinesKeepABlankBeforeEachFigure) {
  openShop();
  M1.Dptos[1].Descripcion = QStringLiteral("VEHICULOS Y REPUESTOS");
  Personal2Record employee;
  employee.Items = 12345;
  employee.Importe = 1000000.0f;
  OpenFiles::Get(DayTotalsFile::kPersonal2File).Put(1, employee.ToBytes());
  sellTheDay({{10, 20, 2, {{"1", "3006"}}, kCash, ""}});
  closeTheDay();
  const QStringList expected = {
      QString("10").leftJustified(19) + "         1" + " 1000000.00",         // hour, receipts, amount
      QString("VEHICULOS Y REPUESTO") + "  1000000.00" + "       1",         // department, amount, units
      QString("MARIA GONZA") + " 1000000.00" + "     2.5" + "  25000.00",     // cashier, amount, %, commission
      QString("Empleado 0").leftJustified(23) + " 12345" + " 1000000.00",   // scale employee, items, amount
      QString("Empleado 0").leftJustified(20) + "  1000000.00" + "   12345",
      QString("GRAN TOTAL").leftJustified(29) + " 1000000.00",
      QString("Prom. de Ventas por Cliente").leftJustified(29) + " 1000000.00"};
  for (const QString& line : expected)
    EXPECT_TRUE(report.contains(line)) << "[" << line.toStdString() << "]\n" << report.join('\n').toStdString();
  for (const QString& line : report) EXPECT_LE(line.size(), 40) << line.toStdString();
}

}  // namespace
