/*
 * Shows one customer's purchases month by month and ranks the whole customer list by yearly total,
 * on two tabs of a fixed-size window. The constructor places the widgets, then runs fillMonths for
 * the chart, the month table and the average, and fillRanking for the second page. Both run once,
 * so the figures are those of the moment of opening. The calculations come from CustomerFigures
 * and the money texts from Amounts; the code here lays them out.
 */
#include "customers/FrmEstadistic.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>

#include "core/Amounts.h"
#include "core/Twips.h"
#include "customers/CustomerFigures.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;
using namespace CustomerFigures;

namespace {

// The flags leave out editing, so a double click cannot change a figure. The table takes ownership
// of the item in setItem.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setTextAlignment(alignment);
  return item;
}

// Columns 0 to 2 hold place, number and name and 3 to 14 the twelve slots, so the total lands in 3
// + 12 = 15.
constexpr int kTotalColumn = 15;

}  // namespace

FrmEstadistic::FrmEstadistic(const CustomerStore::Customer& shown, QWidget* parent)
    : QDialog(parent, Qt::Tool) {
  setObjectName(u"FrmEstadistic"_s);
  setWindowTitle(u"Estadísticas"_s);
  setFixedSize(px(6315), px(4605));
  SSTab1 = Twips::Place(new QTabWidget(this), u"SSTab1"_s, {60, 60, 6195, 4485});
  // Both pages are made without a parent; addTab hands them to SSTab1, which then owns them with
  // all they hold.
  auto* month = new QWidget;
  auto* all = new QWidget;
  SSTab1->addTab(month, u"Cliente Nro. "_s + QString::number(shown.Codigo));
  SSTab1->addTab(all, u"Todos los clientes"_s);
  LblName = Twips::Place(new QLabel(shown.Nombre, month), u"LblName"_s, {120, 60, 5900, 255});
  QFont bold = LblName->font();
  bold.setBold(true);
  LblName->setFont(bold);
  Chart1 = Twips::Place(new QChartView(month), u"Chart1"_s, {60, 330, 3960, 3330});
  Grid1 = Twips::Place(new QTableWidget(12, 2, month), u"Grid1"_s, {4080, 330, 1980, 3330});
  Grid1->setHorizontalHeaderLabels({u"Mes"_s, u"Total"_s});
  Grid1->verticalHeader()->hide();
  LblAverage = Twips::Place(new QLabel(month), u"LblAverage"_s, {120, 3720, 5900, 255});
  Grid2 = Twips::Place(new QTableWidget(all), u"Grid2"_s, {60, 60, 6000, 3930});
  WindowRegistry::Load(this);
  FrmMain::Instance().Skin(this);
  MODULE1::CenterForm(this);
  fillMonths(shown);
  fillRanking();
}

void FrmEstadistic::fillMonths(const CustomerStore::Customer& shown) {
  const QList<MonthPoint> series = MonthlySeries(shown.MesCompras, shown.Compras);
  auto* bars = new QBarSet(shown.Nombre);
  QStringList labels;
  // One pass feeds the bars, the axis names and the table, so bar, name and row with the same
  // position are the same month.
  for (int row = 0; row < series.size(); ++row) {
    const MonthPoint& point = series[row];
    *bars << static_cast<double>(point.Value);
    labels << point.Label;
    Grid1->setItem(row, 0, cell(point.Label, Qt::AlignCenter));
    Grid1->setItem(row, 1, cell(Amounts::MoneyText(static_cast<double>(point.Value)), Qt::AlignRight | Qt::AlignVCenter));
  }
  for (int row = 0; row < 12; ++row) Grid1->setRowHeight(row, px(225));
  // 660 + 1230 = 1890 of the grid's 1980 twips, so both columns fit without the horizontal bar
  // switched off below.
  Grid1->setColumnWidth(0, px(660));
  Grid1->setColumnWidth(1, px(1230));
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* seriesBars = new QBarSeries;
  seriesBars->append(bars);
  auto* chart = new QChart;
  chart->addSeries(seriesBars);
  chart->legend()->hide();
  auto* months = new QBarCategoryAxis;
  months->append(labels);
  // Twelve names side by side are wider than the plot at this size, and the chart hides
  // a name that would overlap its neighbour or leave the plot; upright, each fits its bar.
  months->setLabelsAngle(-90);
  months->setTruncateLabels(false);
  chart->addAxis(months, Qt::AlignBottom);
  // An axis can be attached only when the chart already has both the series and the axis, so
  // addSeries and addAxis come first.
  seriesBars->attachAxis(months);
  auto* amounts = new QValueAxis;
  amounts->setLabelFormat(u"%.0f"_s);
  chart->addAxis(amounts, Qt::AlignLeft);
  seriesBars->attachAxis(amounts);
  chart->setMargins({0, 0, 0, 0});
  // The view takes ownership of the chart, and the chart that of its series and axes.
  Chart1->setChart(chart);
  LblAverage->setText(u"Promedio de los últimos 11 meses: "_s + Amounts::MoneyText(ElevenMonthAverage(series)));
}

void FrmEstadistic::fillRanking() {
  QList<CustomerYear> years;
  // The calculated part starts empty; the slots and totals shown below are read from the list
  // RankByYear returns.
  for (const CustomerStore::Customer& customer : CustomerStore::All())
    years.append({customer.Codigo, customer.Nombre, customer.Compras, {}});
  const QList<CustomerYear> ranked = RankByYear(years);
  Grid2->setColumnCount(kTotalColumn + 1);
  Grid2->setRowCount(static_cast<int>(ranked.size()));
  Grid2->verticalHeader()->hide();
  // The place column and the slots keep empty headings; without a label Qt would show column
  // numbers there.
  QStringList heads(kTotalColumn + 1);
  heads[1] = u"Código"_s;
  heads[2] = u"Cliente"_s;
  heads[kTotalColumn] = u"Ult.Año"_s;
  Grid2->setHorizontalHeaderLabels(heads);
  for (int row = 0; row < ranked.size(); ++row) {
    const CustomerYear& customer = ranked[row];
    Grid2->setItem(row, 0, cell(QString::number(row + 1)));
    Grid2->setItem(row, 1, cell(QString::number(customer.Codigo)));
    Grid2->setItem(row, 2, cell(customer.Nombre));
    for (int slot = 0; slot < 12; ++slot)
      Grid2->setItem(row, 3 + slot, cell(Amounts::MoneyText(customer.Slots[static_cast<size_t>(slot)])));
    Grid2->setItem(row, kTotalColumn, cell(Amounts::MoneyText(customer.Total), Qt::AlignRight | Qt::AlignVCenter));
  }
  // The slots stay in the table but out of sight, leaving place, number, name and total: 5520 of
  // the grid's 6000 twips.
  for (int slot = 0; slot < 12; ++slot) Grid2->setColumnHidden(3 + slot, true);
  Grid2->setColumnWidth(0, px(360));
  Grid2->setColumnWidth(1, px(585));
  Grid2->setColumnWidth(2, px(3615));
  Grid2->setColumnWidth(kTotalColumn, px(960));
}

void FrmEstadistic::keyPressEvent(QKeyEvent* event) {
  // Closes with Accepted, where QDialog's own handling of Esc would reject.
  if (event->key() == Qt::Key_Escape) {
    done(Accepted);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmEstadistic::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
