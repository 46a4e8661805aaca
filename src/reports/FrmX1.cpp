/*
 * Shows the day's totals by hour, department, cashier and in general, compares the printer's clock
 * with the PC's, and for a daily close writes the report to the audit tape. M1.ParamStr selects
 * between the partial report and the close. Form_Load fills the grids from M1.DiarioRec in a fixed
 * order, because later parts use sums and row counts of earlier ones and the tape is printed from
 * the grids' cells. The window is then widened to fit the figures and a timer keeps the clocks
 * current.
 */
#include "reports/FrmX1.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <algorithm>
#include <cmath>

#include "core/Amounts.h"
#include "core/CalendarNames.h"
#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/SystemTime.h"
#include "platform/WindowBehaviour.h"
#include "platform/WindowRegistry.h"
#include "sale/CajerosRecord.h"

using Amounts::ChargedText;
using Vb::Currency;

namespace {

// The start of this text is also the mark of the mode: partial() compares its first 15 characters
// and Form_Activate its first 22, so a change of wording must be made there too.
const QString kPartialMode = QStringLiteral("Informe Parcial Diario X1 - ");
// As in VB's Format, mm right after hh means minutes, while the mm between day and year is the
// month.
const QString kClockFormat = QStringLiteral("dd-mm-yyyy  hh:mm");
const QString kMemoryTitle = QStringLiteral("Memoria Fiscal");
constexpr int kFiscalMemoryCloses = 1850;  // daily closes the fiscal memory holds
constexpr int kScaleEmployees = DayTotalsFile::kScaleEmployees;

QString number(double value) { return Vb::CStr(value); }
// An amount kept as a setting's text.
Currency settingAmount(const QString& key) { return Currency::fromDouble(Vb::Val(MODULE1::GetSett(key, 0))); }

// The rectangle is in twips and px turns it into pixels. The parent owns the box; all frames share
// one object name, so they are told apart by their place in SSFrame1.
QGroupBox* frame(QWidget* parent, const QString& caption, const QRect& twipsRect) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(QStringLiteral("SSFrame1"));
  box->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  return box;
}

// A read-only grid whose row 0, when it has headings, stands for the fixed row.
QTableWidget* grid(QWidget* parent, const QString& name, const QRect& twipsRect, const QStringList& headings,
                   const QList<int>& rightColumns, const QList<double>& widths) {
  // The number of widths sets the number of columns, and each width is a fraction of the grid's
  // own: 0.5 of a grid 240 pixels wide gives a column of 120.
  auto* g = new QTableWidget(0, int(widths.size()), parent);
  g->setObjectName(name);
  g->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->horizontalHeader()->hide();
  g->verticalHeader()->hide();
  // The right-aligned columns travel with the grid as a property, from which addItem reads them
  // for each new row.
  g->setProperty("rightColumns", QVariant::fromValue(rightColumns));
  for (int c = 0; c < widths.size(); ++c) g->setColumnWidth(c, int(widths[c] * g->width()));
  if (!headings.isEmpty()) {
    g->insertRow(0);
    for (int c = 0; c < headings.size(); ++c) {
      auto* item = new QTableWidgetItem(headings[c]);
      item->setBackground(QApplication::palette().button());
      // Enabled but not selectable: a click on a heading can still make it the current cell, and a
      // change of current cell is what sorts the department and cashier grids.
      item->setFlags(Qt::ItemIsEnabled);
      g->setItem(0, c, item);
    }
  }
  return g;
}

// AddItem: one row, its cells separated by tabs.
void addItem(QTableWidget* g, const QString& row) {
  const QList<int> right = g->property("rightColumns").value<QList<int>>();
  const QStringList cells = row.split(QLatin1Char('\t'));
  const int r = g->rowCount();
  g->insertRow(r);
  for (int c = 0; c < g->columnCount(); ++c) {
    // A row with fewer cells than columns gets empty items for the rest, so that each column has
    // an item; sortDescending writes through those pointers without testing them.
    auto* item = new QTableWidgetItem(cells.value(c));
    item->setTextAlignment(Qt::AlignVCenter | (right.contains(c) ? Qt::AlignRight : Qt::AlignLeft));
    g->setItem(r, c, item);
  }
}

QString cell(const QTableWidget& g, int r, int c) {
  const QTableWidgetItem* item = g.item(r, c);
  return item ? item->text() : QString();
}

// The width column `c` needs to show each of its texts whole in its cell's font: the text
// (to the part of a pixel, as it is drawn), the room the cell keeps on either side of it
// and the grid line.
int neededWidth(const QTableWidget& g, int c) {
  // The margin is built as Qt's item views do it, the style's focus margin plus one on each side.
  // With a focus margin of 2 and a grid line that is 2 * 3 + 1 = 7 pixels, so a text 40.2 pixels
  // wide needs 41 + 7 = 48.
  const int textMargin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
  const int margin = 2 * textMargin + (g.showGrid() ? 1 : 0);
  int widest = 0;
  for (int r = 0; r < g.rowCount(); ++r) {
    const QTableWidgetItem* item = g.item(r, c);
    if (!item || item->text().isEmpty()) continue;
    // An item without a font of its own would report the default font rather than the grid's, so
    // its own is used only where one was set, as for the headings in GrdGral.
    const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : g.font();
    const int text = int(std::ceil(QFontMetricsF(font).horizontalAdvance(item->text())));
    widest = std::max(widest, text + margin);
  }
  return widest;
}

// Widens the columns that their texts need; returns by how much the grid must grow to
// show all its columns beside a vertical scroll bar, which the rows' height on the screen
// may bring.
int fitColumns(QTableWidget* g) {
  int columns = 0;
  for (int c = 0; c < g->columnCount(); ++c) {
    // A column is only ever made wider, so the designed width is the least it can have.
    g->setColumnWidth(c, std::max(g->columnWidth(c), neededWidth(*g, c)));
    columns += g->columnWidth(c);
  }
  const int frame = 2 * g->frameWidth();
  const int bar = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
  // Columns of 200 pixels with a frame of 2 and a bar of 16 need 218: a grid of 210 must grow by
  // 8, and one of 230 by nothing.
  return std::max(0, columns + frame + bar - g->width());
}

void widen(QWidget* w, int by) { w->resize(w->width() + by, w->height()); }
void shift(QWidget* w, int by) { w->move(w->x() + by, w->y()); }

// Descending, numbers as numbers and any other text as text; rows that tie keep their order.
void sortDescending(QTableWidget* g, int column) {
  // The current column is -1 while the grid has no current cell.
  if (column < 0) return;
  QList<QStringList> rows;
  // Row 0 holds the headings and stays out of the sort.
  for (int r = 1; r < g->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < g->columnCount(); ++c) cells << cell(*g, r, c);
    rows << cells;
  }
  std::stable_sort(rows.begin(), rows.end(), [column](const QStringList& a, const QStringList& b) {
    const QString& x = a[column];
    const QString& y = b[column];
    // Compared as numbers, "1000.00" comes before "200.00"; as text it would come after.
    if (Vb::IsNumeric(x) && Vb::IsNumeric(y)) return Vb::Val(x) > Vb::Val(y);
    return x > y;
  });
  // Only the texts move, while the items keep their alignment. The current cell does not change
  // either, so the sort does not set itself off again.
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < g->columnCount(); ++c) g->item(r + 1, c)->setText(rows[r][c]);
}

// A figure of the tape and the characters it is given, right-aligned.
struct Figure {
  QString text;
  int width;
};

// A line of the tape: `text` cut and padded to `textWidth`, then each figure right-aligned
// in its width. A figure is kept whole, with at least one blank before it: one that needs
// more than its width takes the room from the text, so that the line keeps its width. A
// cut figure, or two run together ("1" and "1000000.00" as "11000000.00"), would read as
// another one.
QString tapeLine(const QString& text, int textWidth, std::initializer_list<Figure> figures) {
  QString right;
  int taken = 0;
  for (const Figure& figure : figures) {
    const QString whole = Vb::Trim(figure.text);
    // A figure of 10 characters in a width of 10 is given 11, and the one extra is taken from the
    // text: 20 + 10 + 10 becomes 19 + 10 + 11, still 40. An empty figure leaves its width blank.
    const int width = whole.isEmpty() ? figure.width : std::max(figure.width, int(whole.size()) + 1);
    taken += width - figure.width;
    right += whole.rightJustified(width, QLatin1Char(' '));
  }
  // The text can shrink to nothing but no further; if the figures need still more room, the line
  // becomes longer.
  return MODULE1::AlignText(text, int16_t(std::max(0, textWidth - taken)), MODULE1::kAlignLeft) + right;
}

}  // namespace

// The controls must exist before Form_Load, which fills them, measures them and may print from
// them.
FrmX1::FrmX1(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmX1"));
  setAttribute(Qt::WA_DeleteOnClose);
  buildWindow();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

FrmX1::~FrmX1() = default;

// ---- Layout ---------------------------------------------------------------------------

void FrmX1::buildWindow() {
  // The design size; fitToFigures enlarges it when the figures need more room.
  setFixedSize(px(7830), px(6120));
  buildHours();
  buildDepartments();
  buildCashiers();
  buildClocks();
  buildGeneral();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Once a minute, as the clocks show no seconds. The timer is only started at the end of
  // Form_Load.
  Timer1->setInterval(60000);
  connect(Timer1, &QTimer::timeout, this, &FrmX1::Timer1_Timer);
}

void FrmX1::buildHours() {
  // Ends above the department and cashier frames rather than under their top edge.
  SSFrame1[3] = frame(this, QStringLiteral("Ventas por Hora:"), {128, 113, 7575, 2145});
  GrdHora = grid(SSFrame1[3], QStringLiteral("GrdHora"), {60, 240, 2415, 1875},
                 {QStringLiteral("Hora"), QStringLiteral("Monto"), QStringLiteral("Comprob.")}, {1}, {0.21, 0.30, 0.36});
  auto* chart = new QChart;
  chart->legend()->hide();
  Graph1 = new QChartView(chart, SSFrame1[3]);
  Graph1->setObjectName(QStringLiteral("Graph1"));
  Graph1->setGeometry(px(2520), px(120), px(4995), px(1995));
}

void FrmX1::buildDepartments() {
  const QString tip = QStringLiteral("Seleccione una columna para ordenar");
  SSFrame1[1] = frame(this, QStringLiteral("Ventas por Departamento:"), {128, 2273, 3735, 1575});
  GrdDpto = grid(SSFrame1[1], QStringLiteral("GrdDpto"), {60, 240, 3615, 1275},
                 {QStringLiteral("Departamento"), QStringLiteral("Monto"), QStringLiteral("Arts.")}, {1, 2},
                 {0.5, 0.28, 0.16});
  GrdDpto->setToolTip(tip);
  // Moving to any cell, by mouse or keyboard, sorts the grid by that cell's column.
  connect(GrdDpto, &QTableWidget::currentCellChanged, this, &FrmX1::GrdDpto_RowColChange);
}

void FrmX1::buildCashiers() {
  SSFrame1[2] = frame(this, QStringLiteral("Ventas por Cajero:"), {3968, 2273, 3735, 1575});
  GrdCajero = grid(SSFrame1[2], QStringLiteral("GrdCajero"), {60, 240, 3615, 1275},
                   {QStringLiteral("Cajero"), QStringLiteral("Monto"), QStringLiteral("%"), QStringLiteral("Comisión")},
                   {1, 2, 3}, {0.33, 0.23, 0.1, 0.24});
  GrdCajero->setToolTip(QStringLiteral("Seleccione una columna para ordenar"));
  connect(GrdCajero, &QTableWidget::currentCellChanged, this, &FrmX1::GrdCajero_RowColChange);
}

void FrmX1::buildClocks() {
  SSFrame1[0] = frame(this, QStringLiteral("Sincronización de relojes:"), {128, 3893, 2955, 1515});
  const auto label = [&](const QString& name, const QString& caption, const QRect& r, bool boxed) {
    auto* l = new QLabel(caption, SSFrame1[0]);
    l->setObjectName(name);
    l->setGeometry(px(r.x()), px(r.y()), px(r.width()), px(r.height()));
    if (boxed) {
      l->setFrameShape(QFrame::Box);
      l->setAlignment(Qt::AlignCenter);
    }
    return l;
  };
  Label3[0] = label(QStringLiteral("Label3"), QStringLiteral("Impresora Fiscal:"), {120, 360, 960, 255}, false);
  Label2[0] = label(QStringLiteral("Label2"), {}, {1080, 420, 1755, 255}, true);
  Label3[1] = label(QStringLiteral("Label3"), QStringLiteral("PC:"), {120, 1080, 960, 255}, false);
  Label2[1] = label(QStringLiteral("Label2"), {}, {1080, 1080, 1755, 255}, true);
  const QStringList tips = {QStringLiteral("Copia la hora de la PC hacia la Impresora Fiscal"),
                            QStringLiteral("Copia la hora de la Impresora Fiscal hacia la PC")};
  for (int i = 0; i < 2; ++i) {
    // Up from the PC's clock to the printer's, and down from the printer's to the PC's.
    Command2[i] = new QPushButton(QString(QChar(i == 0 ? 0x21E7 : 0x21E9)), SSFrame1[0]);
    Command2[i]->setObjectName(QStringLiteral("Command2"));
    Command2[i]->setGeometry(px(1380 + 600 * i), px(720), px(495), px(315));
    Command2[i]->setToolTip(tips[i]);
    // Index 0 copies the PC's time to the printer and index 1 the printer's to the PC; the tips
    // above and Command2_Click keep to the same numbers.
    connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
  }
}

void FrmX1::buildGeneral() {
  SSFrame1[4] = frame(this, QStringLiteral("Informe General:"), {3188, 3893, 4515, 2115});
  // This grid has no heading row, so its row 0 is already a row of the report.
  GrdGral = grid(SSFrame1[4], QStringLiteral("GrdGral"), {60, 240, 4395, 1815}, {}, {1}, {0.65, 0.26});
  // The gauge's frame as narrow as its title, so that the button beside it shows its caption whole.
  SSFrame1[5] = frame(this, QStringLiteral("Memoria Fiscal Libre"), {120, 5460, 1920, 555});
  SSPanel1 = new QProgressBar(SSFrame1[5]);
  SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
  SSPanel1->setGeometry(px(120), px(255), px(1680), px(225));
  SSPanel1->setRange(0, 100);
  Command1 = new QPushButton(QStringLiteral("Mem. Fiscal"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(px(2085), px(5520), px(1065), px(495));
  Command1->setToolTip(QStringLiteral("Consulta de Memoria Fiscal"));
  connect(Command1, &QPushButton::clicked, this, &FrmX1::Command1_Click);
}

// ---- Load -----------------------------------------------------------------------------

bool FrmX1::partial() const { return M1.ParamStr.left(15) == QLatin1String("Informe Parcial"); }

// The order matters. fillGeneral needs the department sums and the number of hour rows,
// Print_ReportZ1 reads the filled grids, and fitToFigures measures the finished texts.
void FrmX1::Form_Load() {
  MODULE1::CenterForm(this);
  // Kept from the moment of loading, because M1.DialogResult is shared and may have changed by the
  // time Form_Activate looks for -1.
  loadDialogResult_ = M1.DialogResult;
  const bool fiscalPrinter = FS.PrinterKind[0] >= 1;
  // A text left by the caller serves as title and mode, and the counters button then works only if
  // there are saved counters to show. An empty one means the partial report, and the mode is
  // stored so that partial() sees it.
  if (!M1.ParamStr.isEmpty())
    Command1->setEnabled(!M1.LastZCounters.isEmpty());
  else
    M1.ParamStr = kPartialMode;
  const QDate today = Clock::Today();
  // Qt counts Monday as 1 and Sunday as 7, while the name is asked for with Sunday as 1: Sunday
  // gives 7 % 7 + 1 = 1 and Monday 1 % 7 + 1 = 2.
  setWindowTitle(M1.ParamStr + CalendarNames::WeekdayName(today.dayOfWeek() % 7 + 1) + QStringLiteral(": ") +
                 Vb::Format(today, QStringLiteral("dd/mm/yyyy")));

  fillDepartments();
  fillHours();
  fillGeneral();
  Timer1_Timer();
  if (GrdHora->rowCount() > 1) {
    {
      // Setting the current cell would already sort through its signal, so the signal is held back
      // and the sort is called once below. Column 1 is the amount, which puts the largest
      // department first.
      const QSignalBlocker quiet(GrdDpto);
      GrdDpto->setCurrentCell(GrdDpto->rowCount() > 1 ? 1 : 0, 1);
    }
    GrdDpto_RowColChange();
  }
  fillCashiers();
  // Added after the first sort, so that the scale employees stand as a block below the
  // departments, on the tape too.
  fillScaleEmployees();
  // Only a close goes to the tape; the partial report is just shown.
  if (!partial()) Print_ReportZ1();
  GrdGral->setCurrentCell(0, 0);
  fillFiscalMemoryGauge();
  Command2[0]->setEnabled(fiscalPrinter && FS.PrinterKind[1] == 0);
  fitToFigures();
  Timer1->start();
}

// The day's figures decide the widths: a grid grows to its widened columns, its frame with
// it and the frame beside it moves on; then every row of frames ends at the widest one's
// right edge, the graph and the right-hand grids taking the room, and the window follows.
void FrmX1::fitToFigures() {
  ensurePolished();  // the fonts and row heights the grids will be shown with
  // QRect's right() is the last pixel inside, hence the + 1. By design the three rows end at the
  // same place in twips: 128 + 7575, 3968 + 3735 and 3188 + 4515 are all 7703.
  const int designRight = SSFrame1[3]->geometry().right() + 1;  // where every row ends by design
  const int hours = fitColumns(GrdHora);
  widen(GrdHora, hours);
  widen(SSFrame1[3], hours);
  shift(Graph1, hours);
  const int departments = fitColumns(GrdDpto);
  widen(GrdDpto, departments);
  widen(SSFrame1[1], departments);
  // The cashier frame moves by exactly what the department frame grew, which keeps the gap between
  // them.
  shift(SSFrame1[2], departments);
  const int cashiers = fitColumns(GrdCajero);
  widen(GrdCajero, cashiers);
  widen(SSFrame1[2], cashiers);
  const int general = fitColumns(GrdGral);
  widen(GrdGral, general);
  widen(SSFrame1[4], general);
  const int right = std::max({SSFrame1[3]->geometry().right(), SSFrame1[2]->geometry().right(),
                              SSFrame1[4]->geometry().right()}) + 1;
  if (right == designRight) return;
  // With right edges at 520, 530 and 510 the target is 530 and the frames grow by 10, 0 and 20.
  // The widget inside grows by the same amount, so its margin in the frame stays.
  const auto stretch = [right](QWidget* frame, QWidget* inside) {
    const int by = right - (frame->geometry().right() + 1);
    widen(frame, by);
    widen(inside, by);
  };
  stretch(SSFrame1[3], Graph1);
  stretch(SSFrame1[2], GrdCajero);
  stretch(SSFrame1[4], GrdGral);
  // The window grows by as much as its rows did, which keeps the right margin; it is centred again
  // because its size changed.
  setFixedSize(width() + right - designRight, height());
  MODULE1::CenterForm(this);
}

void FrmX1::fillDepartments() {
  // These two amounts come from settings rather than the day's record. They are listed when above
  // zero but stay out of departmentSum_, so they do not affect the rounding figure in fillGeneral.
  const Currency consignment = settingAmount(QStringLiteral("AcDiarioHideChar"));
  const Currency deposits = settingAmount(QStringLiteral("AcDiarioHideEnvases"));
  if (consignment > Currency{})
    addItem(GrdDpto, QStringLiteral("VEC\t") + ChargedText(consignment) + QStringLiteral("\t---"));
  if (deposits > Currency{})
    addItem(GrdDpto, QStringLiteral("Envases\t") + ChargedText(deposits) + QStringLiteral("\t---"));
  const DiarioRecord& day = M1.DiarioRec;
  for (int n = 1; n <= 26; ++n) {
    // Summed before the test below, so that units of a department whose amount is zero still count
    // in the average per customer. The sums add to the members and are not reset here, so this may
    // run only once for a window.
    departmentSum_ = departmentSum_ + day.DptoImporte[n];
    departmentUnits_ += day.DptoUnid[n];
    if (day.DptoImporte[n] == Currency{}) continue;
    const QString name = M1.Dptos[n].Descripcion.str().leftJustified(20, QLatin1Char(' '), true);
    addItem(GrdDpto, name + QLatin1Char('\t') + ChargedText(day.DptoImporte[n]) + QLatin1Char('\t') +
                         QString::number(day.DptoUnid[n]));
  }
}

void FrmX1::fillHours() {
  const DiarioRecord& day = M1.DiarioRec;
  QStringList labels;
  auto* values = new QBarSet(QStringLiteral("Ventas"));
  for (int h = 0; h < 24; ++h) {
    // Hours without sales get neither row nor bar, so the rows below the heading number the hours
    // with sales; fillGeneral divides by that.
    if (day.HoraImporte[h] <= Currency{}) continue;
    addItem(GrdHora, QString::number(h) + QLatin1Char('\t') + ChargedText(day.HoraImporte[h]) + QLatin1Char('\t') +
                         number(day.HoraClientes[h]));
    *values << std::floor(day.HoraImporte[h].toDouble());
    // Added together with its bar, so that label and value keep the same position.
    labels << QString::number(h);
  }
  QChart* chart = Graph1->chart();
  auto* series = new QBarSeries;
  series->append(values);
  chart->addSeries(series);
  auto* axis = new QBarCategoryAxis;
  axis->append(labels);
  chart->addAxis(axis, Qt::AlignBottom);
  // The series can be attached only to an axis that its chart already holds, hence addSeries and
  // addAxis before this. The chart owns both from then on.
  series->attachAxis(axis);
  // An hour is shown whole under its bar: the chart would cut "10" to "..." on a full day,
  // though two digits fit beside their neighbours.
  axis->setTruncateLabels(false);
}

// Reads the bars back from the chart in the order of the hours. Entry i belongs to entry i of
// GraphLabels; the amounts are cut to whole units, so 1234.56 comes back as 1234.
QList<double> FrmX1::GraphValues() const {
  QList<double> values;
  for (QAbstractSeries* s : Graph1->chart()->series())
    if (auto* bars = qobject_cast<QBarSeries*>(s))
      for (QBarSet* set : bars->barSets())
        for (int i = 0; i < set->count(); ++i) values << set->at(i);
  return values;
}

QStringList FrmX1::GraphLabels() const {
  QStringList labels;
  for (QAbstractAxis* axis : Graph1->chart()->axes(Qt::Horizontal))
    if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) labels << categories->categories();
  return labels;
}

// Must run after fillDepartments and fillHours, as it uses departmentSum_, departmentUnits_ and
// the rows of GrdHora.
void FrmX1::fillGeneral() {
  const DiarioRecord& d = M1.DiarioRec;
  const Currency consignment = settingAmount(QStringLiteral("AcDiarioHideChar"));
  const Currency deposits = settingAmount(QStringLiteral("AcDiarioHideEnvases"));
  const auto row = [&](const QString& label, const QString& value) { addItem(GrdGral, label + QLatin1Char('\t') + value); };
  const auto heading = [&](const QString& label) {
    row(label, {});
    QTableWidgetItem* item = GrdGral->item(GrdGral->rowCount() - 1, 0);
    QFont font = item->font();
    font.setPointSize(11);
    font.setItalic(true);
    // Setting the font gives the item one of its own, which neededWidth then measures instead of
    // the grid's.
    item->setFont(font);
    item->setForeground(Qt::red);
  };
  // The counts of notes are settings shown as they are stored, with 0 for one that was never
  // saved.
  const auto sv = [](const char* key) { return MODULE1::GetSett(QString::fromLatin1(key), 0); };
  heading(QStringLiteral("Ventas:"));
  row(QStringLiteral("GRAN TOTAL"), ChargedText(d.GranTotal));
  row(QStringLiteral("     Total Tickets"), ChargedText(d.TotalReceipts));
  row(QStringLiteral("     Total Tickets-Factura A - B"), ChargedText(d.TotalReceiptsFactura));
  row(QStringLiteral("     Total Facturas"), ChargedText(d.TotalFacturas));
  row(QStringLiteral("Débito Fiscal"), ChargedText(d.IvaGeneral + d.Retenciones));
  row(QStringLiteral("     Iva general"), ChargedText(d.IvaGeneral));
  row(QStringLiteral("     Retenciones"), ChargedText(d.Retenciones));
  row(QStringLiteral("Comprobantes emitidos"), QString::number(d.Comprobantes));
  row(QStringLiteral("     Tickets"), QString::number(d.Receipts));
  row(QStringLiteral("     Tickets-Factura A - B"), QString::number(d.ReceiptsFactura));
  row(QStringLiteral("     Facturas"), QString::number(d.Facturas));
  // What the grand total holds beyond departments and withholdings: 1010.00 - 1000.00 - 9.98
  // leaves 0.02.
  row(QStringLiteral("Redondeos"), ChargedText(d.GranTotal - departmentSum_ - d.Retenciones));
  row(QStringLiteral("Descuentos"), ChargedText(d.Descuentos));
  row(QStringLiteral("Recargos"), ChargedText(d.Recargos));
  row(QStringLiteral("Vtas, en Comisión"), ChargedText(consignment));
  row(QStringLiteral("Señas por Envases"), ChargedText(deposits));
  heading(QStringLiteral("Formas de Pago:"));
  row(QStringLiteral("     Efectivo"), ChargedText(d.Efectivo));
  row(QStringLiteral("         100$"), sv("Bill0"));
  row(QStringLiteral("          50$"), sv("Bill1"));
  row(QStringLiteral("          20$"), sv("Bill2"));
  row(QStringLiteral("     Cheque"), ChargedText(d.Cheque));
  row(QStringLiteral("     Tarjetas de Crédito"), ChargedText(d.TarjetaCredito));
  row(QStringLiteral("     Cupones"), ChargedText(d.Cupones));
  row(QStringLiteral("     Crédito"), ChargedText(d.Credito));
  row(QStringLiteral("     Moneda Extranjera"), ChargedText(d.MonedaExtranjera));
  row(QStringLiteral("     Cuenta Corriente"), ChargedText(d.CuentaCorrienteVenta));
  heading(QStringLiteral("Dinero en caja:"));
  row(QStringLiteral("     Total Ventas"), ChargedText(d.GranTotal));
  // Amounts that are taken off the drawer are shown negated, by subtracting them from zero. The
  // balance below comes from CashInDrawer() and is not added up from these rows.
  row(QStringLiteral("     Ventas en Cta. Cte."), ChargedText(Currency{} - d.CuentaCorrienteVenta));
  row(QStringLiteral("     Cobranza de Cta. Cte."), ChargedText(d.CuentaCorrienteRecibido));
  row(QStringLiteral("     Pago a Proveedores"), ChargedText(Currency{} - d.PagoProveedores));
  row(QStringLiteral("     Ingreso de Efectivo"), ChargedText(d.IngresoEfectivo));
  row(QStringLiteral("     Retiro de Efectivo"), ChargedText(Currency{} - d.RetiroEfectivo));
  row(QStringLiteral("     SALDO:"), ChargedText(d.CashInDrawer()));
  heading(QStringLiteral("Estadísticas:"));
  // A day without documents would divide by zero, so the averages per customer are left out.
  if (d.Comprobantes > 0) {
    row(QStringLiteral("Prom. de Ventas por Cliente"),
        ChargedText(Currency::fromDouble(d.GranTotal.toDouble() / d.Comprobantes)));
    row(QStringLiteral("Prom. de Artículos por Cliente"),
        Vb::Format(departmentUnits_ / d.Comprobantes, QStringLiteral("0.0")));
  }
  // Without the heading row: 120 documents over 8 hours with sales give 15 an hour.
  const int hourRows = GrdHora->rowCount() - 1;
  if (hourRows > 0)
    row(QStringLiteral("Prom. de Clientes por Hora"), QString::number(d.Comprobantes / hourRows));
}

void FrmX1::fillCashiers() {
  // Names and commission percentages; a missing file is created empty.
  CajerosRecord cashiers = CajerosRecord::FromBytes({});
  // If the reading fails, cashiers keeps the record made from no bytes, and the amounts are still
  // listed.
  ResumeNext([&] {
    RecordFile file(M1.DataPath + QStringLiteral("Cajeros.dbe"), CajerosRecord::kLength);
    cashiers = CajerosRecord::FromBytes(file.Get(1));
  });
  for (int c = 0; c < CajerosRecord::kSlots; ++c) {
    const Currency amount = M1.DiarioRec.CajeroImporte[c];
    if (amount <= Currency{}) continue;
    // The percentage applies to the cashier's amount: 1500.00 at 2.5 is 1500 / 100 * 2.5 = 37.50.
    const float percent = cashiers.CajeroComision[c];
    addItem(GrdCajero, cashiers.CajeroNombre[c].leftJustified(20, QLatin1Char(' '), true) + QLatin1Char('\t') +
                           ChargedText(amount) + QLatin1Char('\t') + QString::number(percent, 'g', 7) +
                           QLatin1Char('\t') + ChargedText(Currency::fromDouble(amount.toDouble() / 100 * percent)));
  }
}

void FrmX1::fillScaleEmployees() {
  bool first = true;
  for (int employee = 0; employee < kScaleEmployees; ++employee) {
    const Personal2Record& rec = DayTotalsFile::ReadScaleEmployee(employee);
    if (rec.Importe <= 0) continue;
    // The caption row appears once, and only if some employee has sales. Its missing cells become
    // empty items in addItem.
    if (first) addItem(GrdDpto, QStringLiteral("EMPL. BALANZA:"));
    first = false;
    addItem(GrdDpto, QStringLiteral("    Empleado %1\t").arg(employee) + ChargedText(Amounts::FromSingle(rec.Importe)) +
                         QLatin1Char('\t') + QString::number(rec.Items));
  }
}

void FrmX1::fillFiscalMemoryGauge() {
  const double z = Vb::Val(MODULE1::GetSett(QStringLiteral("ZCounter"), QStringLiteral("1")));
  // With the counter at 370, 370 / 1850 is 20 percent used and 80 free. A counter beyond the
  // capacity would give a negative share, which the clamp turns into 0.
  const double free = 100 - z / kFiscalMemoryCloses * 100;
  SSPanel1->setValue(std::clamp(int(std::lround(free)), 0, 100));
  // Reckons with one close a day: at 370 there are 1480 left, so the month named is that of the
  // day 1480 days from today.
  const QDate full = Clock::Today().addDays(qint64(kFiscalMemoryCloses - z));
  SSPanel1->setToolTip(QStringLiteral("Aproximadamente hasta ") + CalendarNames::MonthName(full.month()) +
                       QStringLiteral(" del año ") + QString::number(full.year()));
}

// ---- The report on the audit tape -------------------------------------------------------

void FrmX1::Print_ReportZ1() {
  // Hours, departments, cashiers and general figures are read from the grids, not from the day's
  // record, so the tape repeats their texts in the order the grids have at this moment.
  FrmMain& main = FrmMain::Instance();
  const int width = M1.ReceiptWidth;
  const QString dashes = QString(width, QLatin1Char('-'));
  const auto tape = [&](const QString& line) { main.PrintToCinta(line); };
  const auto title = [&](const QString& text) {
    tape(dashes);
    tape(MODULE1::CenterText(text));
  };
  const QDateTime now = Clock::Now();
  // The report's lines reach the tape in one transaction: one commit, not one per line.
  const Database::Operation oneCommit;

  tape(QString(width, QLatin1Char('_')));
  tape(MODULE1::CenterText(QStringLiteral("- INFORME Z1 -")));
  tape(QStringLiteral("FECHA : ") + Vb::Format(now, QStringLiteral("dd-mm-yy")) + QStringLiteral("      HORA : ") +
       Vb::Format(now, QStringLiteral("hh:mm:ss")));

  title(QStringLiteral("INFORME POR HORAS"));
  for (int r = 0; r < GrdHora->rowCount(); ++r) {
    // The count is printed before the amount, the reverse of the grid's columns. In every section
    // the text and figure widths add up to 40 characters, here 20 + 10 + 10, whereas the rules
    // follow M1.ReceiptWidth.
    tape(tapeLine(cell(*GrdHora, r, 0), 20, {{cell(*GrdHora, r, 2), 10}, {cell(*GrdHora, r, 1), 10}}));
    if (r == 0) tape(dashes);
  }
  title(QStringLiteral("INFORME POR DEPARTAMENTOS"));
  for (int r = 0; r < GrdDpto->rowCount(); ++r) {
    tape(tapeLine(cell(*GrdDpto, r, 0), 20, {{cell(*GrdDpto, r, 1), 12}, {cell(*GrdDpto, r, 2), 8}}));
    if (r == 0) tape(dashes);
  }
  title(QStringLiteral("INFORME POR CAJEROS"));
  for (int r = 0; r < GrdCajero->rowCount(); ++r) {
    tape(tapeLine(cell(*GrdCajero, r, 0), 12,
                  {{cell(*GrdCajero, r, 1), 10}, {cell(*GrdCajero, r, 2), 8}, {cell(*GrdCajero, r, 3), 10}}));
    if (r == 0) tape(dashes);
  }
  title(QStringLiteral("INFORME POR EMPL. BALANZA"));
  tape(dashes);
  // This section has no grid of its own, so its headings are written here.
  tape(tapeLine(QStringLiteral("Empleado"), 25, {{QStringLiteral("Items"), 5}, {QStringLiteral("Importe"), 10}}));
  tape(dashes);
  // Every employee is printed, also those without sales, whom the department grid leaves out.
  for (int employee = 0; employee < kScaleEmployees; ++employee) {
    const Personal2Record& rec = DayTotalsFile::ReadScaleEmployee(employee);
    tape(tapeLine(QStringLiteral("Empleado %1").arg(employee), 25,
                  {{QString::number(rec.Items), 5}, {ChargedText(Amounts::FromSingle(rec.Importe)), 10}}));
  }
  title(QStringLiteral("INFORME GENERAL"));
  for (int r = 0; r < GrdGral->rowCount(); ++r) {
    // A figure of eight characters needs nine with its blank and takes one from the label, so the
    // line stays at 40.
    tape(tapeLine(cell(*GrdGral, r, 0), 32, {{cell(*GrdGral, r, 1), 8}}));
    if (r == 0) tape(dashes);
  }
  tape(dashes);
}

// ---- Events ---------------------------------------------------------------------------

bool FrmX1::event(QEvent* event) {
  // The dialog handles the event first, since Form_Activate may show a message or unload the
  // window.
  const bool handled = QDialog::event(event);
  // Once per coming from another window: the answer to its own warning brings it back.
  if (event->type() == QEvent::WindowActivate && WindowBehaviour::ActivatedFromAnotherWindow(*this)) Form_Activate();
  return handled;
}

void FrmX1::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Painted again for each new size, as fitToFigures can change it after loading.
  MODULE1::PaintTexture(this);
}

void FrmX1::Form_Activate() {
  // Unloading can bring another activation, which must not warn or unload a second time.
  if (unloading_) return;
  // The daily partial report skips this warning. isHidden asks whether the picture itself was
  // hidden, whatever the state of the main window around it.
  if (M1.ParamStr.left(22) != QLatin1String("Informe Parcial Diario") && !FrmMain::Instance().Image4->isHidden())
    Prompt::MsgBox(QStringLiteral("No se han eliminado los Envíos a Domicilio de hoy."), vbExclamation);
  // Any value but -1 at loading leaves the window open for the user.
  if (loadDialogResult_ != -1) return;
  // Unattended: the close goes on as if Esc had been pressed.
  ResumeNext([&] { MODULE1::Play_Sound(14); });
  unload();
}

void FrmX1::unload() {
  // Set before the unloading starts, so that Form_Activate already finds it.
  unloading_ = true;
  WindowRegistry::Unload(this);
}

void FrmX1::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  // As in VB, a key code set to zero marks the key as used up.
  KeyCode = 0;
  MODULE1::Play_Sound(14);
  unload();
}

// Moving to another row of the same column sorts again, but the order holds because ties keep
// their places.
void FrmX1::GrdDpto_RowColChange() { sortDescending(GrdDpto, GrdDpto->currentColumn()); }
void FrmX1::GrdCajero_RowColChange() { sortDescending(GrdCajero, GrdCajero->currentColumn()); }

void FrmX1::Timer1_Timer() {
  Label2[0]->setText(Vb::Format(PFiscal::Get_PrinterTime(), kClockFormat));
  Label2[1]->setText(Vb::Format(Clock::Now(), kClockFormat));
}

void FrmX1::Command1_Click() {
  // After a close the counters saved in M1.LastZCounters are shown, without asking the printer;
  // the rest of the method reads them afresh for the partial report.
  if (!partial()) {
    Prompt::MsgBox(M1.LastZCounters, vbInformation, kMemoryTitle);
    return;
  }
  FrmMain& main = FrmMain::Instance();
  main.PrintDummyDoc();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString counters = PFiscal::Get_Counters();
  QApplication::restoreOverrideCursor();
  // An empty answer is taken as no reply, and the message takes the place of the counters.
  if (counters.isEmpty()) counters = QStringLiteral("La Impresora Fiscal no responde.");
  if (M1.FinalHeaderOn) main.Print_FinalHeader();
  Prompt::MsgBox(counters, vbInformation, kMemoryTitle);
}

void FrmX1::Command2_Click(int Index) {
  // During the partial report the time is not sent. A yes only stores the wish in the
  // SetTimePFiscal setting; any other answer leaves that setting as it was.
  if (Index == 0 && partial()) {
    if (Prompt::MsgBox(QStringLiteral("No se puede transmitir la hora hacia la impresora fiscal en este momento. Desea "
                                      "programar esta acción para que suceda inmediatamente después de la próxima "
                                      "impresión del informe Z?"),
                       vbExclamation | vbYesNo) == vbYes)
      MODULE1::SaveSett(QStringLiteral("SetTimePFiscal"), QStringLiteral("Si"));
  } else if (Index == 0) {
    PFiscal::Set_PrinterTime(Clock::Now());
  } else {
    SystemTime::SetOrTell(PFiscal::Get_PrinterTime());
  }
  // Shows the outcome at once instead of at the timer's next minute.
  Timer1_Timer();
}
