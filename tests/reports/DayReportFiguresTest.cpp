// The day's report window with the figures of a busy shop of today: every amount of its
// grids shows whole, and the window, grown to them, lies on the screen, also on the till's
// screens of 1024 x 768 and 1920 x 1080 with the program scaled to fill them.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>
#include <algorithm>

#include "core/Module1State.h"
#include "core/Twips.h"
#include "reports/FrmX1.h"
#include "sale/CajerosRecord.h"
#include "support/SaleClose.h"
#include "support/ScaledScreen.h"
#include "support/WindowFit.h"

namespace {

Vb::Currency money(double amount) { return Vb::Currency::fromDouble(amount); }

class DayReportFigures : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    ScaledScreen::ScaleAtLoad();
    load();
    main.Image4->hide();  // no home deliveries today
    M1.DiarioRec = DiarioRecord{};
  }
  void TearDown() override {
    delete report.data();
    SaleCloseTest::TearDown();
  }

  // A day of 2,662,500.00: twelve busy hours, long department names, two cashiers on commission.
  void busyDay() {
    DiarioRecord& d = M1.DiarioRec;
    M1.Dptos[3].Descripcion = QStringLiteral("ALMACEN Y LIMPIEZA");
    M1.Dptos[5].Descripcion = QStringLiteral("CARNES");
    d.DptoImporte[3] = money(1412500);
    d.DptoUnid[3] = 1130;
    d.DptoImporte[5] = money(1250000);
    d.DptoUnid[5] = 100;
    for (int h = 8; h < 20; ++h) {
      d.HoraImporte[h] = money(h == 12 ? 1450000 : 110250);
      d.HoraClientes[h] = 1234;
    }
    d.CajeroImporte[0] = money(2662500);
    d.CajeroImporte[1] = money(1250000.55);
    d.GranTotal = money(2662500);
    d.TotalReceipts = money(2662500);
    d.IvaGeneral = money(462082.64);
    d.Comprobantes = 14808;
    d.Receipts = 14808;
    d.Efectivo = money(2662500);
    d.CuentaCorrienteVenta = money(125000);
    d.PagoProveedores = money(1250000);
    d.RetiroEfectivo = money(1250000.55);
    CajerosRecord cashiers = CajerosRecord::FromBytes({});
    cashiers.CajeroNombre[0] = QStringLiteral("MARIA JOSE GONZALEZ");
    cashiers.CajeroComision[0] = 2.5f;
    cashiers.CajeroNombre[1] = QStringLiteral("ANA");
    cashiers.CajeroComision[1] = 12.25f;
    TestEnvironment::writeDataFile("Cajeros.dbe", cashiers.ToBytes());
  }

  QPointer<FrmX1> report;
};

// Runs in a process of its own on a till's screen too (below).
TEST_F(DayReportFigures, EveryFigureOfADayOf2662500ShowsWhole) {
  busyDay();
  report = new FrmX1(&main);
  report->show();
  ASSERT_EQ(report->GrdCajero->item(1, 1)->text(), "2662500.00");
  ASSERT_EQ(report->GrdHora->item(5, 1)->text(), "1450000.00");
  EXPECT_EQ(LookFaults(report), QStringList());
  for (QTableWidget* grid : {report->GrdHora, report->GrdDpto, report->GrdCajero, report->GrdGral}) {
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c) columns += grid->columnWidth(c);
    EXPECT_LE(columns, grid->viewport()->width()) << grid->objectName().toStdString() << ": every column in view";
  }
  const QRect screen = report->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(report->frameGeometry()))
      << "window " << report->frameGeometry().width() << " x " << report->frameGeometry().height() << " on "
      << screen.width() << " x " << screen.height();
  SaveScreenshot(report, QStringLiteral("FrmX1-%1x%2").arg(report->screen()->size().width()).arg(report->screen()->size().height()));
}

TEST_F(DayReportFigures, AQuietDayShowsWholeInTheDesignedHeight) {
  report = new FrmX1(&main);
  report->show();
  EXPECT_EQ(report->height(), px(6120));
  EXPECT_GE(report->width(), px(7830));
  EXPECT_EQ(LookFaults(report), QStringList());
}

// The final report's lines on the audit tape: a figure wider than its column takes the
// room from the line's text, with a blank before it, and the line keeps its 40 characters.
TEST_F(DayReportFigures, TheFinalReportsTapeLinesCarryEveryFigureWhole) {
  busyDay();
  M1.ParamStr = QStringLiteral("Informe Final Diario Z1 - ");
  report = new FrmX1(&main);
  const QStringList tape = auditTape();
  for (const QString& line : tape) EXPECT_LE(line.size(), 40) << line.toStdString();
  EXPECT_TRUE(tape.contains("MARIA JOSE  2662500.00     2.5  66562.50")) << tape.join('\n').toStdString();
  EXPECT_TRUE(tape.contains("GRAN TOTAL                    2662500.00"));
  EXPECT_TRUE(tape.contains("Retiro de Efectivo           -1250000.55"));
  EXPECT_TRUE(tape.contains(QString("12").leftJustified(19) + "      1234" + " 1450000.00"));
  for (QTableWidget* grid : {report->GrdHora, report->GrdDpto, report->GrdCajero, report->GrdGral})
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 1; c < grid->columnCount(); ++c) {
        const QString figure = grid->item(r, c) ? grid->item(r, c)->text() : QString();
        if (figure.isEmpty()) continue;
        EXPECT_TRUE(std::any_of(tape.begin(), tape.end(), [&](const QString& line) { return line.contains(figure); }))
            << grid->objectName().toStdString() << ": " << figure.toStdString();
      }
}

TEST(DayReportFiguresScaled, EveryFigureShowsWholeOnTheTillsScreens) {
  for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    ScaledScreen::RunOn(size, QStringLiteral("DayReportFigures.EveryFigureOfADayOf2662500ShowsWhole"));
  }
}

}  // namespace
