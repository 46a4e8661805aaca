// A day of receipts whose lines end in half a cent, sold with the keys and paid in cash, by
// card and by cheque, then the daily close: the printer's Z, the final report on the
// audit tape, the day's file, the cash drawer and the history all read what the receipts
// were charged, and the report's forms of payment add up to its own GRAN TOTAL. With a
// billing rounding the day adds what the cashier took and the report shows the rounding
// against the lines. The report's tape lines keep a blank before every figure.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <tuple>
#include <vector>

#include "core/Amounts.h"
#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/RecordCodec.h"
#include "daily/HistoryDatabases.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/RecordingPrinter.h"
#include "reports/FrmX1.h"
#include "sale/CajerosRecord.h"
#include "sale/frmCaja.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"

namespace {

// Entries of the tender dialog's list.
constexpr int kCash = 0;
constexpr int kCard = 6;
constexpr int kCheque = 8;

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

// Byte offsets of the fields of Diario.dbe.
constexpr int kDepartment1 = 12 + 8;
constexpr int kGranTotal = 552;
constexpr int kTotalReceipts = 576;
constexpr int kHour = 608;
constexpr int kEfectivo = 992;
constexpr int kTarjeta = 1000;
constexpr int kCheque_ = 1008;
constexpr int kCashier = 1048;
constexpr int kIvaGeneral = 1848;

class HalfCentDay : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    Modal::SetHandler("FrmX1", [this](QWidget& form) {
      const auto& report = static_cast<FrmX1&>(form);
      for (int r = 0; r < report.GrdGral->rowCount(); ++r)
        general[report.GrdGral->item(r, 0)->text()] = report.GrdGral->item(r, 1)->text();
    });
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

  // The cash drawer's balance as its window shows it.
  QString drawerBalance() {
    QPointer<frmCaja> drawer = new frmCaja(&main);
    const QString balance = drawer->LblSaldo->text();
    delete drawer.data();
    return balance;
  }

  // The printer's paper of the close, and the final report's lines on the audit tape.
  void closeTheDay() {
    const qsizetype printed = tape().size();
    const qsizetype taped = auditTape().size();
    main.Z1();
    z = tape().mid(printed);
    report = auditTape().mid(taped);
  }

  // The report's line of `label` (as the tape keeps it, trimmed) on the tape, its figure at
  // the end after blanks.
  bool reportHas(const QString& label, const QString& figure) const {
    const QRegularExpression line("^" + QRegularExpression::escape(label) + " +" +
                                  QRegularExpression::escape(figure) + "$");
    return std::any_of(report.begin(), report.end(), [&](const QString& l) { return line.match(l).hasMatch(); });
  }
  Vb::Currency reportFigure(const QString& label) const {
    const QRegularExpression line("^" + QRegularExpression::escape(label) + " +(-?[0-9]+\\.[0-9]{2})$");
    for (const QString& l : report)
      if (const auto m = line.match(l); m.hasMatch()) return Vb::Currency::fromDouble(m.captured(1).toDouble());
    ADD_FAILURE() << "no line " << label.toStdString() << "\n" << report.join('\n').toStdString();
    return {};
  }
  bool zHas(const QString& label, const QString& figure) const {
    return z.contains(QRegularExpression("\n" + QRegularExpression::escape(label) + " +" +
                                         QRegularExpression::escape(figure) + "\n"));
  }

  static qint64 historyValue(const QString& column) {
    Database history(HistoryDatabases::RegistroPath(), {}, false);
    const QList<QSqlRecord> rows = history.Select("SELECT * FROM Main");
    return rows.size() == 1 ? rows[0].value(column).toLongLong() : -1;
  }

  QHash<QString, QString> general;  // the final report's general grid, label to figure
  QString z;
  QStringList report;
};

// Twelve receipts with half-cent lines: 0.5 x 3.01 is 1.51, 0.5 x 1001.01 is 500.51,
// 2.5 x 3.01 is 7.53, 0.5 x 12345.65 is 6172.83, 1.5 x 0.07 is 0.11.
const std::vector<Sale> kHalfCentDay = {
    {9, 10, 1, {{"0.5", "3002"}, {"0.5", "3005"}}, kCard, ""},  // 502.02
    {9, 40, 1, {{"2.5", "3002"}}, kCheque, ""},                 // 7.53
    {9, 50, 2, {{"0.5", "3002"}}, kCash, "1000"},               // 1.51, 10.00 tendered
    {10, 5, 2, {{"0.5", "3002"}}, kCash, ""},                   // 1.51
    {10, 30, 2, {{"0.5", "3001"}, {"1.5", "3003"}}, kCash, ""}, // 6172.94
    {10, 45, 1, {{"0.5", "3002"}}, kCard, ""},                  // 1.51
    {17, 0, 1, {{"0.5", "3005"}, {"2.5", "3002"}}, kCard, ""},  // 508.04
    {17, 20, 2, {{"0.5", "3002"}}, kCheque, ""},                // 1.51
    {17, 30, 2, {{"0.5", "3002"}}, kCard, ""},                  // 1.51
    {17, 45, 1, {{"0.5", "3002"}}, kCash, ""},                  // 1.51
    {17, 50, 1, {{"0.5", "3002"}}, kCheque, ""},                // 1.51
    {17, 55, 2, {{"0.5", "3002"}}, kCash, "200"},               // 1.51, 2.00 tendered
};

TEST_F(HalfCentDay, TheZTheFinalReportTheDrawerAndTheHistoryAddTheReceiptsAsCharged) {
  openShop();
  sellTheDay(kHalfCentDay);

  // The day's file: each receipt as charged, into its total, its form of payment, its hour
  // and its cashier; each line as shown into its department.
  const RecordBuffer day(diarioBytes());
  const struct {
    const char* field;
    int offset;
    qint64 raw;
  } fields[] = {{"GranTotal", kGranTotal, 72026100},          {"Efectivo", kEfectivo, 61789800},
                {"TarjetaCredito", kTarjeta, 10130800},       {"Cheque", kCheque_, 105500},
                {"HoraImporte(9)", kHour + 9 * 8, 5110600},   {"HoraImporte(10)", kHour + 10 * 8, 61759600},
                {"HoraImporte(17)", kHour + 17 * 8, 5155900}, {"CajeroImporte(1)", kCashier + 1 * 8, 10221200},
                {"CajeroImporte(2)", kCashier + 2 * 8, 61804900}, {"DptoImporte(1)", kDepartment1, 72026100},
                {"TotalReceipts", kTotalReceipts, 72026100},  {"IvaGeneral", kIvaGeneral, 12500300}};
  for (const auto& f : fields) EXPECT_EQ(day.Currency(f.offset), f.raw) << f.field;
  EXPECT_EQ(drawerBalance(), "Saldo actual: 7202.61");

  // The printer adds the receipts it printed: each TOTAL, and each VAT to the cent.
  const QString dayPaper = tape();
  Vb::Currency printed;
  for (const auto& total : QRegularExpression("\nTOTAL +([0-9]+\\.[0-9]{2})\n").globalMatch(dayPaper))
    printed = printed + Vb::Currency::fromDouble(total.captured(1).toDouble());
  closeTheDay();
  EXPECT_TRUE(zHas("TOTAL VENTAS", Amounts::MoneyText(printed))) << z.toStdString();
  EXPECT_TRUE(zHas("IVA", "1250.03")) << z.toStdString();

  const struct {
    const char* label;
    const char* figure;
  } lines[] = {{"GRAN TOTAL", "7202.61"},
               {"Total Tickets", "7202.61"},
               {"Débito Fiscal", "1250.03"},
               {"Iva general", "1250.03"},
               {"Redondeos", "0.00"},
               {"Efectivo", "6178.98"},
               {"Cheque", "10.55"},
               {"Tarjetas de Crédito", "1013.08"},
               {"Total Ventas", "7202.61"},
               {"SALDO:", "7202.61"},
               {"ANA", "1022.12       0      0.00"},
               {"MARIA GONZAL", "6180.49     2.5    154.51"}};
  for (const auto& l : lines)
    EXPECT_TRUE(reportHas(QString::fromUtf8(l.label), QString::fromUtf8(l.figure)))
        << l.label << " " << l.figure << "\n" << report.join('\n').toStdString();
  // The hours: the hour, its receipts and its amount.
  for (const auto& [hour, receipts, amount] :
       {std::tuple{"9", "3", "511.06"}, {"10", "3", "6175.96"}, {"17", "6", "515.59"}})
    EXPECT_TRUE(reportHas(QString(hour).leftJustified(20) + QString(receipts).rightJustified(10), amount))
        << hour << "\n" << report.join('\n').toStdString();
  EXPECT_TRUE(std::any_of(report.begin(), report.end(), [](const QString& l) {
    return QRegularExpression("^FIAMBRES +7202.61 +[0-9]+$").match(l).hasMatch();
  })) << "the department adds its lines as shown";
  Vb::Currency payments;
  for (const char* form : {"Efectivo", "Cheque", "Tarjetas de Crédito", "Cupones", "Crédito",
                           "Moneda Extranjera"})
    payments = payments + reportFigure(QString::fromUtf8(form));
  EXPECT_EQ(payments, reportFigure("GRAN TOTAL")) << "the forms of payment add up to the day";
  EXPECT_EQ(general.value("GRAN TOTAL"), "7202.61") << "the window shows what the tape says";

  EXPECT_EQ(historyValue("GranTotal"), 72026100);
  EXPECT_EQ(historyValue("IvaGeneral"), 12500300);
  EXPECT_EQ(historyValue("DébitoFiscal"), 12500300);
}

// Rounding to 10 cents: the cashier takes 1.50 for 0.5 x 3.01, 3.00 for 3.01 and 7.50 for
// 2.5 x 3.01, and the paper charges it on a rounding line of its own. The day, the printer's
// Z and the receipts' totals add what was taken; the report shows the rounding against the
// lines.
TEST_F(HalfCentDay, WithABillingRoundingTheDayAddsWhatTheCashierTook) {
  set("Modo_Redond", "2");
  openShop();
  const struct {
    Line line;
    int form;
    const char* shown;
  } receipts[] = {{{"0.5", "3002"}, kCash, "1.50"}, {{"1", "3002"}, kCash, "3.00"}, {{"2.5", "3002"}, kCard, "7.50"}};
  for (const auto& r : receipts) {
    keypad(QString::fromLatin1(r.line.quantity) + "*");
    sell(QString::fromLatin1(r.line.code));
    EXPECT_EQ(main.LblTotal->text(), r.shown);
    tenderWith(r.form);
    closeWith();
    ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  }

  const RecordBuffer day(diarioBytes());
  EXPECT_EQ(day.Currency(kGranTotal), 120000);
  EXPECT_EQ(day.Currency(kEfectivo), 45000);
  EXPECT_EQ(day.Currency(kTarjeta), 75000);
  EXPECT_EQ(day.Currency(kHour + 10 * 8), 120000);
  EXPECT_EQ(day.Currency(kCashier), 120000);
  EXPECT_EQ(day.Currency(kDepartment1), 120500) << "the lines as shown and printed";
  EXPECT_EQ(day.Currency(kTotalReceipts), 120000) << "the receipts as printed";
  EXPECT_EQ(day.Currency(kIvaGeneral), 20800) << "each receipt's VAT as printed";
  EXPECT_EQ(drawerBalance(), "Saldo actual: 12.00");

  closeTheDay();
  EXPECT_TRUE(zHas("TOTAL VENTAS", "12.00")) << "the printer's paper charges the rounding\n" << z.toStdString();
  EXPECT_TRUE(zHas("IVA", "2.08")) << z.toStdString();
  for (const auto& [label, figure] : {std::pair{"GRAN TOTAL", "12.00"}, {"Total Tickets", "12.00"},
                                      {"Débito Fiscal", "2.08"},
                                      {"Redondeos", "-0.05"}, {"Efectivo", "4.50"},
                                      {"Tarjetas de Crédito", "7.50"}, {"SALDO:", "12.00"}})
    EXPECT_TRUE(reportHas(QString::fromUtf8(label), QString::fromUtf8(figure)))
        << label << " " << figure << "\n" << report.join('\n').toStdString();
  EXPECT_EQ(historyValue("GranTotal"), 120000);
}

// The Z1 page of the standard printer shows the rounding as "redond.& desc.".
TEST_F(HalfCentDay, TheStandardPrintersZ1PageShowsTheBillingRoundingAgainstTheLines) {
  set("Modo_Redond", "2");
  loadFiscal(0, shopArticles());
  main.Image4->hide();
  for (const char* quantity : {"0.5", "1"}) {
    keypad(QString::fromLatin1(quantity) + "*");
    sell("3002");
    tenderWith(kCash);
    closeWith();
    ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  }
  RecordingPrinter paper;
  main.Z1();
  const QStringList printed = paper.textStrings();
  EXPECT_TRUE(printed.contains(QString("           GSbtl.:          ") + "     4.52")) << printed.join('\n').toStdString();
  EXPECT_TRUE(printed.contains(QString("           redond.& desc.   ") + "    -0.02"));
  EXPECT_TRUE(printed.contains(QString("           GRAN TOTAL:      ") + "     4.50"));
}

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
