// A shop without cents (decimales 0) whose lines make cents: a weighed cheese of 1561.50,
// a half cake of 252.50 paid by card, half a ham of 1.50, after a morning an earlier run
// booked with its VAT and a surcharge. Every figure charged keeps its cents wherever it is
// shown, printed or copied, on the fiscal printer's route and on the standard printer's:
// the sales window, the paper, the audit tape, the copy as text, the drawer, the X1, the
// global X and the Z1 (its window, its tape and the standard printer's page). So the Z1
// adds up as the day it reads: its hours to its GRAN TOTAL, its VAT and surcharges to its
// fiscal debit, its forms of payment to its sales.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <vector>

#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/RecordingPrinter.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmX1.h"
#include "reports/FrmX1Net.h"
#include "sale/frmCaja.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

using Vb::Currency;

constexpr int kCash = 0;  // entries of the tender dialog's list
constexpr int kCard = 6;
constexpr int kWithdrawal = 1;  // the drawer's movement "Retiro de Efectivo"

Currency figure(const QString& text) { return Currency::fromDouble(text.trimmed().toDouble()); }

struct Line {
  const char* quantity;  // empty: one
  const char* code;
};

// One receipt as the cashier keys it, and what the window and the paper charge.
struct Receipt {
  int hour;
  std::vector<Line> lines;
  int form;
  const char* tendered;  // typed in pesos; empty: paid exactly
  const char* charged;
  const char* change;  // empty: none
};

const Receipt kReceipts[] = {
    {9, {{"0.347", "6001"}, {"", "6002"}}, kCash, "3000", "2761.50", "238.50"},  // 1561.50 + 1200
    {10, {{"0.5", "6003"}}, kCard, "", "252.50", ""},
    {11, {{"0.5", "6004"}}, kCash, "", "1.50", ""},  // 3.01 is charged 3 here
};

// The morning an earlier run booked: an invoice of 1063.71 at 8, its surcharge 42.45 and
// VAT 177.10 among them. Each of these, the receipts' figures and their sums ends in cents
// that a whole peso would round apart.
DiarioRecord morning() {
  DiarioRecord d;
  d.DptoImporte[1] = Currency::fromDouble(1021.26);
  d.DptoUnid[1] = 1;
  d.GranTotal = Currency::fromDouble(1063.71);
  d.TotalFacturas = d.GranTotal;
  d.Comprobantes = 1;
  d.Facturas = 1;
  d.HoraImporte[8] = d.GranTotal;
  d.HoraClientes[8] = 1;
  d.Efectivo = d.GranTotal;
  d.CajeroImporte[1] = d.GranTotal;
  d.IvaGeneral = Currency::fromDouble(177.10);
  d.Retenciones = Currency::fromDouble(42.45);
  return d;
}

// A report window's grids as they were shown: each row's cells joined by tabs.
struct Shown {
  QStringList hours;
  QStringList departments;
  QHash<QString, QString> general;  // label, trimmed, to figure
};

Shown shownBy(const FrmX1& report) {
  Shown shown;
  const auto rows = [](const QTableWidget* grid) {
    QStringList rows;
    for (int r = 1; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
      rows << cells.join('\t');
    }
    return rows;
  };
  shown.hours = rows(report.GrdHora);
  shown.departments = rows(report.GrdDpto);
  for (int r = 0; r < report.GrdGral->rowCount(); ++r)
    shown.general[report.GrdGral->item(r, 0)->text().trimmed()] = report.GrdGral->item(r, 1)->text();
  return shown;
}

enum class Route { Fiscal, Standard };

class WholePesoDay : public SaleCloseTest, public ::testing::WithParamInterface<Route> {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    Modal::SetHandler("FrmX1", [this](QWidget& form) { reports.append(shownBy(static_cast<FrmX1&>(form))); });
  }

  void TearDown() override {
    for (QWidget* form : WindowRegistry::Forms())
      if (form != &main) delete form;
    SaleCloseTest::TearDown();
  }

  void openShop() {
    set("decimales", "0");
    set("MiNombre", "CAJA1");
    TestEnvironment::writeDataFile("Diario.dbe", morning().ToBytes());
    Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(8, 30)));
    loadFiscal(GetParam() == Route::Fiscal ? 1 : 0,
               {ArticleFixture::Article(6001, QStringLiteral("QUESO"), 4500.0f),
                ArticleFixture::Article(6002, QStringLiteral("VINO"), 1200.0f),
                ArticleFixture::Article(6003, QStringLiteral("TORTA"), 505.0f),
                ArticleFixture::Article(6004, QStringLiteral("JAMON"), 3.01f)});
    main.Image4->hide();  // no home deliveries today
    M1.Dptos[1].Descripcion = QStringLiteral("FIAMBRES");
  }

  // What the receipt's paper printed as its TOTAL: the fiscal printer's line, or the
  // figure after "TOTAL: " on the standard printer.
  QString paperTotal(const QString& fiscalPaper, const RecordingPrinter& standard) const {
    if (GetParam() == Route::Fiscal) {
      const auto m = QRegularExpression("\nTOTAL +([0-9.]+)\n").match(fiscalPaper);
      return m.hasMatch() ? m.captured(1) : QString();
    }
    const QStringList texts = standard.textStrings();
    for (int i = 0; i + 1 < texts.size(); ++i)
      if (texts[i].endsWith("TOTAL: ")) return texts[i + 1].trimmed();
    return {};
  }

  // The copy as text of the receipt on screen: its TOTAL line's figure.
  static QString copiedTotal(FrmMain& main) {
    main.MnuExport[0]->trigger();
    const auto m = QRegularExpression("\\| TOTAL: +([^ |]+)\\|").match(QGuiApplication::clipboard()->text());
    return m.hasMatch() ? m.captured(1) : QString();
  }

  void sellTheDay() {
    for (const Receipt& r : kReceipts) {
      const std::string name = r.charged;
      Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(r.hour, 15)));
      for (const Line& l : r.lines) {
        if (*l.quantity) keypad(QString::fromLatin1(l.quantity) + "*");
        sell(QString::fromLatin1(l.code));
      }
      EXPECT_EQ(main.LblTotal->text(), r.charged) << name << ": the window";
      EXPECT_EQ(copiedTotal(main), r.charged) << name << ": the copy as text";
      const qsizetype printed = tape().size();
      const qsizetype taped = auditTape().size();
      RecordingPrinter standard;
      tenderWith(r.form);
      closeWith(QString::fromLatin1(r.tendered));
      ASSERT_TRUE(prompts().shown().isEmpty()) << name << prompts().texts().join('\n').toStdString();
      ASSERT_EQ(main.Linea, 1) << name << ": closed";
      if (*r.change) {
        EXPECT_EQ(main.LblTotal->text(), "-" + QString::fromLatin1(r.change)) << name << ": the change";
      }
      EXPECT_EQ(paperTotal(tape().mid(printed), standard), r.charged) << name << ": the paper";
      if (GetParam() == Route::Fiscal) {
        EXPECT_TRUE(auditTape().mid(taped).contains(MODULE1::PadBetween("TOTAL:", r.charged))) << name << ": the tape";
      }
    }
  }

  // 100.25 taken out of the drawer through its window; the balance it then shows.
  QString withdrawFromTheDrawer() {
    QPointer<frmCaja> drawer = new frmCaja(&main);
    drawer->List1->setCurrentRow(kWithdrawal);
    drawer->List1->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(drawer->List1, &enter);
    drawer->Text1->setText("100.25");
    QCoreApplication::sendEvent(drawer->Text1, &enter);
    delete drawer.data();
    drawer = new frmCaja(&main);
    const QString balance = drawer->LblSaldo->text();
    delete drawer.data();
    return balance;
  }

  // The global X of this station: its Grd2 summary column, label to figure.
  QHash<QString, QString> globalX() {
    main.mnuInfoGlobal[0]->trigger();
    auto* x = qobject_cast<FrmX1Net*>(WindowRegistry::Find("FrmX1Net"));
    QHash<QString, QString> summary;
    if (!x) return summary;
    for (int r = 1; r < x->Grd2->Rows(); ++r) summary[x->Grd2->TextMatrix(r, 0)] = x->Grd2->TextMatrix(r, 1);
    summary["department 1"] = x->Grd1->TextMatrix(1, 1);
    delete x;
    return summary;
  }

  // The final report on the audit tape: the lines of `section` under its headings, up to
  // the next title.
  static QStringList section(const QStringList& report, const QString& title) {
    const qsizetype from = std::find_if(report.begin(), report.end(),
                                        [&](const QString& l) { return l.trimmed() == title; }) -
                           report.begin();
    QStringList lines;
    for (qsizetype i = from + 3; i < report.size() && !report[i].startsWith("----"); ++i) lines << report[i];
    return lines;
  }
  static QString lastFigure(const QString& line) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
  }
  static QString tapeFigure(const QStringList& report, const QString& label) {
    for (const QString& l : report)
      if (l.startsWith(label + ' ')) return lastFigure(l);
    return {};
  }

  QList<Shown> reports;  // every X1 and Z1 window shown
};

// The figures the day's reports show: the day's file to the cent, whatever the window.
struct Expected {
  const char* label;
  const char* figure;
};
const Expected kGeneral[] = {{"GRAN TOTAL", "4079.21"},          {"Total Facturas", "1063.71"},
                             {"Retenciones", "42.45"},           {"Efectivo", "3826.71"},
                             {"Tarjetas de Crédito", "252.50"},  {"Retiro de Efectivo", "-100.25"},
                             {"SALDO:", "3978.96"}};
const Expected kHours[] = {{"8", "1063.71"}, {"9", "2761.50"}, {"10", "252.50"}, {"11", "1.50"}};

TEST_P(WholePesoDay, EveryFigureChargedKeepsItsCentsAndTheReportsAddUpAsTheDay) {
  openShop();
  sellTheDay();
  EXPECT_EQ(withdrawFromTheDrawer(), "Saldo actual: 3978.96");
  EXPECT_TRUE(SaleRecordRows::Activities().last().endsWith("Efectivo Retirado:  $   100.25"))
      << SaleRecordRows::Activities().join('\n').toStdString();
  const DiarioRecord day = diario();
  ASSERT_EQ(day.GranTotal, Currency::fromDouble(4079.21)) << "the day keeps the cents charged";
  const QString vat = Vb::Format(day.IvaGeneral, "0.00");
  const QString debit = Vb::Format(day.IvaGeneral + day.Retenciones, "0.00");

  const QHash<QString, QString> x = globalX();
  EXPECT_EQ(x.value("Gran Total"), "4079.21");
  EXPECT_EQ(x.value("Iva General"), vat);
  EXPECT_EQ(x.value("Retenciones"), "42.45");
  EXPECT_EQ(x.value("Débito Fiscal"), debit);
  EXPECT_EQ(x.value("department 1"), "4036.76");

  main.MnuReportes[0]->trigger();  // the X1
  RecordingPrinter page;
  const qsizetype taped = auditTape().size();
  main.Z1();
  const QStringList report = auditTape().mid(taped);
  ASSERT_EQ(reports.size(), 2) << "the X1 and the Z1 were shown";

  for (const Shown& shown : reports) {
    const std::string which = &shown == &reports.first() ? "X1" : "Z1";
    for (const Expected& e : kGeneral)
      EXPECT_EQ(shown.general.value(QString::fromUtf8(e.label)), e.figure) << which << " " << e.label;
    EXPECT_EQ(shown.general.value("Iva general"), vat) << which;
    EXPECT_EQ(shown.general.value("Débito Fiscal"), debit) << which;
    QStringList hours;
    for (const Expected& h : kHours) hours << QString(h.label) + '\t' + h.figure;
    ASSERT_EQ(shown.hours.size(), hours.size()) << which;
    for (qsizetype i = 0; i < hours.size(); ++i)
      EXPECT_TRUE(shown.hours[i].startsWith(hours[i] + '\t')) << which << " " << shown.hours[i].toStdString();
    EXPECT_TRUE(std::any_of(shown.departments.begin(), shown.departments.end(), [](const QString& row) {
      return row.startsWith(QString("FIAMBRES").leftJustified(20) + "\t4036.76\t");
    })) << which << "\n" << shown.departments.join('\n').toStdString();
  }

  // The Z1 on the audit tape adds up as the day.
  const std::string tapeText = report.join('\n').toStdString();
  Currency hours;
  for (const QString& l : section(report, "INFORME POR HORAS")) hours = hours + figure(lastFigure(l));
  EXPECT_EQ(hours, Currency::fromDouble(4079.21)) << tapeText;
  EXPECT_EQ(tapeFigure(report, "GRAN TOTAL"), "4079.21") << tapeText;
  EXPECT_EQ(figure(tapeFigure(report, "Iva general")) + figure(tapeFigure(report, "Retenciones")),
            figure(tapeFigure(report, "Débito Fiscal")))
      << tapeText;
  EXPECT_EQ(tapeFigure(report, "Débito Fiscal"), debit) << tapeText;
  Currency payments;
  for (const char* form : {"Efectivo", "Cheque", "Tarjetas de Crédito", "Cupones", "Crédito", "Moneda Extranjera",
                           "Cuenta Corriente"})
    payments = payments + figure(tapeFigure(report, QString::fromUtf8(form)));
  EXPECT_EQ(payments, Currency::fromDouble(4079.21)) << tapeText;
  EXPECT_EQ(tapeFigure(report, "Tarjetas de Crédito"), "252.50") << tapeText;

  // The standard printer's Z1 page.
  const QStringList printed = page.textStrings();
  if (GetParam() == Route::Standard) {
    EXPECT_TRUE(printed.contains(QString("           GSbtl.:          ") + "  4036.76"))
        << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains(QString("           redond.& desc.   ") + "    42.45"));
    EXPECT_TRUE(printed.contains(QString("           GRAN TOTAL:      ") + "  4079.21"));
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, WholePesoDay, ::testing::Values(Route::Fiscal, Route::Standard),
                         [](const auto& info) { return info.param == Route::Fiscal ? "Fiscal" : "Standard"; });

}  // namespace
