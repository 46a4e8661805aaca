/*
 * Runs the PC utilities window: it compares the disk space of folders, scores this PC against the
 * other stations, and times downloads from the Internet. The constructor builds the three pages
 * first and only then loads the stored scores and speeds into their controls; after that each test
 * runs from its own button. The charts are filled through setPoints, which also keeps the plain
 * labels and values of each chart in points_. For the scores that copy is the working data: a test
 * changes it, and closing the window writes it to the file. Speeds are instead saved as settings
 * as soon as a test completes.
 */
#include "daily/FrmUtilitys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <memory>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "daily/FolderSizes.h"
#include "daily/PerformanceScores.h"
#include "daily/SpeedTest.h"
#include "fiscal/SaleRecords.h"
#include "platform/Download.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/FrmBusy.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

// Must stay under a minute: Command2_Click writes the time left as "0:" and two digits, and its
// opening "0:30" is a text of its own to be changed along with this.
constexpr int kTestSeconds = 30;
constexpr int kStations = 10;  // SlaveName1 to 10
// Columns of Grd and also positions in the lines FolderSizes::Compare returns, which
// Command1_Click copies cell by cell. Column 0 has no heading and column 3 holds the percentage.
constexpr int kPathColumn = 1, kMbColumn = 2, kBytesColumn = 4;

// Hands the widget back with its own type, so that creating, naming and placing it fit in one
// expression. The rectangle is in twips, not pixels.
template <typename W>
W* place(W* widget, const QString& name, QRect twipsRect) {
  return Twips::Place(widget, name, twipsRect);
}

// For fixed texts that no other method needs to reach: the label gets no object name and no
// member.
QLabel* caption(QWidget* parent, const QString& text, QRect twipsRect) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  return label;
}

// The view takes ownership of the chart. The legend is hidden because setPoints gives its single
// set of bars no name.
QChartView* chart(QWidget* parent, const QString& name, QRect twipsRect) {
  auto* made = new QChart;
  made->legend()->hide();
  made->setMargins(QMargins(2, 2, 2, 2));
  auto* view = place(new QChartView(made, parent), name, twipsRect);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

// Made hidden; the click handler that shows it has to hide it again on each way out.
QProgressBar* busy(QWidget* parent, const QString& name, QRect twipsRect) {
  auto* bar = place(new QProgressBar(parent), name, twipsRect);
  bar->setRange(0, 0);  // moves without an end while the work runs
  bar->setTextVisible(false);
  bar->hide();
  return bar;
}

// The big figure of the performance test: Arial 18 bold on black.
QLabel* figure(QWidget* parent, const QString& name, const QString& text, QRect twipsRect) {
  auto* label = place(new QLabel(text, parent), name, twipsRect);
  QFont font(u"Arial"_s, 18);
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  // Without this the label would not paint its own background, and the black set in the palette
  // below would not appear.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, MODULE1::GetSett(u"MonoCromo"_s, 1) == "2"_L1 ? Qt::white : Qt::green);
  label->setPalette(palette);
  return label;
}

// The lines the performance test reads: the audit tape's, or four lines of asterisks as
// wide as the receipt when it has none. The tape is only read.
QStringList workloadLines() {
  QStringList lines;
  try {
    for (const QSqlRecord& row :
         Database::SelectReadOnly(SaleRecords::CintaTestigoPath(), u"SELECT Linea FROM Main LIMIT 1000"_s))
      lines << row.value(0).toString();
  } catch (const VbError&) {
  }
  // An unreadable tape ends here too, with no lines. The list is therefore never empty, which
  // Command2_Click needs for its remainder by lines.size(); the minimum width of 1 keeps the
  // asterisk lines from being blank.
  if (lines.isEmpty()) lines = QStringList(4, QString(std::max<int>(M1.ReceiptWidth, 1), u'*'));
  return lines;
}

// One pass of the test: arithmetic on an array and text built from a line.
void workload(const QString& line, std::array<double, 11>& values) {
  // The factor comes to about 600,000 times a random number from 0 up to 1. The results are not
  // shown anywhere: only the time they take counts.
  const double load = 448570.98 / 0.52857 * 0.7071 * QRandomGenerator::global()->generateDouble();
  for (int i = 0; i <= 10; ++i) values[i] = i * load;
  const QString built = line + u"test"_s + line + line;
  Q_UNUSED(built);
}

}  // namespace

FrmUtilitys::FrmUtilitys(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(u"FrmUtilitys"_s);
  setWindowTitle(u"Utilidades de PC"_s);
  setFixedSize(px(6495), px(6705));
  // The clock starts at the first call, which returns about 0; callers use differences between two
  // calls. It is held by a shared pointer so that copies of the function go on reading the same
  // clock.
  elapsedMs = [clock = std::make_shared<QElapsedTimer>()] {
    if (!clock->isValid()) clock->start();
    return clock->elapsed();
  };
  SSTab1 = place(new QTabWidget(this), u"SSTab1"_s, {60, 60, 6375, 6585});
  auto* disk = new QWidget;
  auto* performance = new QWidget;
  auto* internet = new QWidget;
  SSTab1->addTab(disk, u"Espacio en Disco"_s);
  SSTab1->addTab(performance, u"Rendimiento"_s);
  SSTab1->addTab(internet, u"InterNet"_s);
  buildDiskPage(disk);
  buildPerformancePage(performance);
  buildInternetPage(internet);
  SSTab1->setCurrentIndex(1);
  // From here on the pages exist: loadScores needs Graph2 and Label1, and loadSpeeds needs List1,
  // Graph3 and the option buttons.
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  setCursor(Qt::WaitCursor);
  loadScores();
  // Ends the busy window that loadScores started; loadScores itself does not end it.
  FrmBusy::End();
  loadSpeeds();
  unsetCursor();
}

// The size is fixed, but Qt still delivers a resize event when the window is first shown, and the
// texture is painted then.
void FrmUtilitys::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmUtilitys::buildDiskPage(QWidget* page) {
  // Filled before its signal is connected: the first item added becomes the current one, and
  // SetDir1Path would run before folders_, Dir1 and Grd exist.
  Drive1 = place(new QComboBox(page), u"Drive1"_s, {120, 120, 2400, 315});
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) Drive1->addItem(volume.rootPath());
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
  folders_->setRootPath(u"/"_s);
  Dir1 = place(new QTreeView(page), u"Dir1"_s, {120, 480, 2400, 2460});
  Dir1->setModel(folders_);
  Dir1->setHeaderHidden(true);
  // Leaves only the name column of the file system model, without size, type and date.
  for (int column = 1; column < folders_->columnCount(); ++column) Dir1->hideColumn(column);
  connect(Drive1, &QComboBox::currentTextChanged, this, [this](const QString& root) { SetDir1Path(root); });
  // Has to follow setModel, which creates the selection model being connected here.
  connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Dir1_Change(); });
  Command1 = place(new QPushButton(u"Comparar"_s, page), u"Command1"_s, {120, 3000, 2400, 375});
  connect(Command1, &QPushButton::clicked, this, &FrmUtilitys::Command1_Click);
  Graph1 = chart(page, u"Graph1"_s, {2640, 120, 3480, 3255});
  Graph1->hide();
  Animation1 = busy(page, u"Animation1"_s, {3480, 1560, 1800, 300});
  Grd = place(new QTableWidget(0, 5, page), u"Grd"_s, {120, 3480, 6000, 2340});
  Grd->setHorizontalHeaderLabels({QString(), u"Carpeta"_s, u"Mb."_s, u"%"_s, QString()});
  Grd->horizontalHeaderItem(kPathColumn)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int column : {2, 3}) Grd->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Grd->verticalHeader()->hide();
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setColumnWidth(0, px(360));
  Grd->setColumnWidth(kPathColumn, px(3480));
  Grd->setColumnWidth(kMbColumn, px(900));
  Grd->setColumnWidth(3, px(720));
  Grd->setColumnHidden(kBytesColumn, true);
  Label2 = place(new QLabel(page), u"Label2"_s, {120, 5880, 6000, 255});
  // Last on the page, because it ends in Dir1_Change, which fills Grd.
  SetDir1Path(PathMapper::ToLocal(M1.DataPath));
}

void FrmUtilitys::buildPerformancePage(QWidget* page) {
  Frame1[0] = place(new QGroupBox(u"Test de rendimiento de esta PC:"_s, page), u"Frame1_0"_s, {120, 120, 6000, 1980});
  Command2 = place(new QPushButton(u"&Iniciar"_s, Frame1[0]), u"Command2"_s, {240, 660, 1200, 480});
  connect(Command2, &QPushButton::clicked, this, &FrmUtilitys::Command2_Click);
  caption(Frame1[0], u"Tiempo:"_s, {1680, 330, 1500, 255});
  LblTime = figure(Frame1[0], u"LblTime"_s, u"0:00"_s, {1680, 600, 1500, 600});
  caption(Frame1[0], u"Resultado:"_s, {3420, 330, 2400, 255});
  LblResult = figure(Frame1[0], u"LblResult"_s, u"0"_s, {3420, 600, 2400, 600});
  Label1[0] = place(new QLabel(Frame1[0]), u"Label1_0"_s, {240, 1440, 5520, 315});
  Frame1[1] = place(new QGroupBox(u"Comparación con otros equipos en la Red:"_s, page), u"Frame1_1"_s,
                    {120, 2220, 6000, 3900});
  Graph2 = chart(Frame1[1], u"Graph2"_s, {120, 300, 5760, 3480});
}

void FrmUtilitys::buildInternetPage(QWidget* page) {
  Frame1[2] = place(new QGroupBox(u"Test de velocidad:"_s, page), u"Frame1_2"_s, {120, 120, 6000, 6000});
  const std::array<QString, 2> kinds = {u"Módem 56k"_s, u"ASDL"_s};
  for (int i = 0; i < 2; ++i) {
    SSOption1[i] = place(new QRadioButton(kinds[i], Frame1[2]), u"SSOption1_"_s + QString::number(i),
                         {240, 360 + 330 * i, 1800, 300});
    connect(SSOption1[i], &QRadioButton::clicked, this, [this, i] { SSOption1_Click(i); });
  }
  Command3 = place(new QPushButton(u"&Iniciar"_s, Frame1[2]), u"Command3"_s, {2280, 390, 1200, 480});
  connect(Command3, &QPushButton::clicked, this, &FrmUtilitys::Command3_Click);
  Animation2 = busy(Frame1[2], u"Animation2"_s, {3720, 480, 2040, 300});
  Flood = place(new QProgressBar(Frame1[2]), u"Flood"_s, {240, 1080, 5520, 300});
  Flood->setRange(0, 100);
  Flood->setValue(0);
  Label3 = place(new QLabel(Frame1[2]), u"Label3"_s, {240, 1440, 5520, 480});
  Label3->setWordWrap(true);
  Graph3 = chart(Frame1[2], u"Graph3"_s, {240, 2040, 5520, 3840});
  // Never shown: it lies under Graph3 and holds the speed history as texts, which Command3_Click
  // reads back to add the new result.
  List1 = place(new QListWidget(Frame1[2]), u"List1"_s, {240, 2040, 1200, 600});
  List1->hide();
}

// ---- Charts

void FrmUtilitys::setPoints(QChartView* view, const QStringList& labels, const QList<double>& values) {
  // The labels are kept as given, before the padding below, so that saveScores writes true station
  // names and not padded ones.
  points_[view] = {labels, values};
  QChart* made = view->chart();
  made->removeAllSeries();
  for (QAbstractAxis* axis : made->axes()) made->removeAxis(axis);
  auto* bars = new QBarSet(QString());
  for (double value : values) *bars << value;
  auto* series = new QBarSeries;
  series->append(bars);
  made->addSeries(series);
  // The axis takes each category once and none empty: the bars are told apart by place.
  QStringList categories;
  // Spaces make a repeated label unique: speeds "5.0", "5.0" become "5.0" and "5.0 ", and an empty
  // label becomes a single space.
  for (const QString& label : labels) {
    QString shown = label.isEmpty() ? u" "_s : label;
    while (categories.contains(shown)) shown += u' ';
    categories << shown;
  }
  auto* names = new QBarCategoryAxis;
  names->append(categories);
  made->addAxis(names, Qt::AlignBottom);
  series->attachAxis(names);
  auto* scale = new QValueAxis;
  scale->setLabelFormat(u"%.1f"_s);
  made->addAxis(scale, Qt::AlignLeft);
  series->attachAxis(scale);
  // The scale leaves a tenth above the highest bar, so 50 gives 0 to 55 before rounding to nice
  // numbers. With no values, or only zeros, it runs from 0 to 1 rather than having no height.
  const double top = values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend());
  scale->setRange(0, top > 0 ? top * 1.1 : 1);
  scale->applyNiceNumbers();
}

QStringList FrmUtilitys::PointLabels(const QChartView* view) const { return points_.value(view).labels; }

QList<double> FrmUtilitys::PointValues(const QChartView* view) const { return points_.value(view).values; }

// ---- Performance scores

// This station first with its stored score, then each configured station with the score
// of its own file, or the last one this station saw of it.
void FrmUtilitys::loadScores() {
  // The first pair is taken as this station's by its place, not by its name, since saveScores
  // writes the bars in order and this station's comes first. The same order lets FirstScore find
  // another station's own score in that station's file.
  const QList<PerformanceScores::Score> stored =
      PerformanceScores::Read(M1.DataPath + u"Rendimiento.dbp"_s);
  QStringList stations;
  for (int n = 1; n <= kStations; ++n) stations << MODULE1::GetSett(u"SlaveName"_s + QString::number(n), QString());
  // Unused slots are dropped, so SlaveName1 and SlaveName3 alone give two adjacent bars.
  stations.removeAll(QString());
  // Other stations' files come over the network: the busy window counts them.
  FrmBusy::Start(static_cast<int>(std::max<qsizetype>(stations.size(), 1)) + 2, true);
  FrmBusy::Progress(1);
  QStringList labels{M1.StationName};
  QList<double> values{stored.isEmpty() ? 0.0 : stored[0].score};
  for (const QString& station : stations) {
    float score = 0;
    if (!PerformanceScores::FirstScore(u"\\\\"_s + station + u"\\Vendal\\Rendimiento.dbp"_s, score)) {
      const auto seen = std::find_if(stored.cbegin(), stored.cend(),
                                     [&](const PerformanceScores::Score& s) { return s.station == station; });
      if (seen != stored.cend()) score = seen->score;
    }
    labels << station;
    values << score;
    // The labels already include this station, so with three stations the steps after the first
    // are 2, 3 and 4, of the 5 announced.
    FrmBusy::Progress(static_cast<int>(labels.size()));
  }
  // The chart always gets at least two points, so Command2_Click can set scores[0] without a
  // check.
  if (labels.size() == 1) {  // a station alone is still compared with an empty bar
    labels << QString();
    values << 0.0;
  }
  setPoints(Graph2, labels, values);
  Label1[0]->setText(u"Ultimo resultado: "_s + (stored.isEmpty() ? QString() : PerformanceScores::PrintForm(stored[0].score)));
}

// Writes the scores of the other stations as well, so that one that cannot be reached next time
// still shows its last known score. If there are more than kMaxPairs, the last ones are left out;
// this station's, being first, stays.
void FrmUtilitys::saveScores() {
  const QStringList labels = PointLabels(Graph2);
  const QList<double> values = PointValues(Graph2);
  QList<PerformanceScores::Score> scores;
  for (int i = 0; i < labels.size() && i < values.size() && scores.size() < PerformanceScores::kMaxPairs; ++i)
    scores.append({labels[i], static_cast<float>(values[i])});
  PerformanceScores::Write(M1.DataPath + u"Rendimiento.dbp"_s, scores);
}

// The passes of 30 seconds, timed on a clock that only moves forward; nothing else of
// the window runs meanwhile, only the two figures repaint.
void FrmUtilitys::Command2_Click() {
  setCursor(Qt::WaitCursor);
  // Restores the cursor however the method ends, an exception included.
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  LblTime->setText(u"0:30"_s);
  LblResult->setText(u"0"_s);
  const QStringList lines = workloadLines();
  std::array<double, 11> values{};
  const qint64 start = elapsedMs();
  int passes = 0;
  for (;;) {
    // Whole seconds, rounded down: at 29,999 ms one second is left, at 30,000 ms none, and the
    // test ends. A slow pass can overshoot to a negative number, which the next line shows as 00.
    const qint64 remaining = kTestSeconds - (elapsedMs() - start) / 1000;
    LblTime->setText(u"0:"_s + Vb::Format(static_cast<double>(std::max<qint64>(remaining, 0)), u"00"_s));
    // The loop never returns to the event loop, so both figures have to be repainted directly.
    // That painting is part of every pass and so of the score.
    LblTime->repaint();
    ++passes;
    // Updated before the time is checked, so the last figure shown is the score stored below:
    // 2,500 passes give 25.00.
    LblResult->setText(Vb::Format(passes / 100.0, u".00"_s));
    LblResult->repaint();
    if (remaining <= 0) break;
    workload(lines[passes % lines.size()], values);
  }
  QStringList labels = PointLabels(Graph2);
  QList<double> scores = PointValues(Graph2);
  // Only the chart's copy changes here; the file is written when the window closes.
  scores[0] = passes / 100.0;
  setPoints(Graph2, labels, scores);
}

// ---- Disk space

QString FrmUtilitys::Dir1Path() const { return folders_->filePath(Dir1->currentIndex()); }

void FrmUtilitys::SetDir1Path(const QString& localPath) {
  const QModelIndex index = folders_->index(localPath);
  Dir1->setCurrentIndex(index);
  Dir1->scrollTo(index);
  // Called directly because the selection signal does not come when the folder is already the
  // current one. When it does come the list is filled twice, harmlessly, since Dir1_Change starts
  // by emptying it.
  Dir1_Change();
}

void FrmUtilitys::Dir1_Change() {
  // Also drops the sizes and the total of an earlier comparison, which belonged to another folder.
  Grd->setRowCount(0);
  const QDir folder(Dir1Path());
  for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    const int row = Grd->rowCount();
    Grd->insertRow(row);
    Grd->setItem(row, kPathColumn, new QTableWidgetItem(QDir::toNativeSeparators(folder.filePath(name))));
  }
}

void FrmUtilitys::Command1_Click() {
  setCursor(Qt::WaitCursor);
  Graph1->hide();
  Animation1->show();
  // A second press finds the earlier result in the grid. Its last row is the total and must go, or
  // "TOTAL:" would be measured as a folder.
  const int last = Grd->rowCount() - 1;
  if (last >= 0 && Grd->item(last, kPathColumn) && Grd->item(last, kPathColumn)->text() == "TOTAL:"_L1)
    Grd->removeRow(last);
  QList<FolderSizes::Row> rows;
  // All the folders are measured before the grid is emptied, because their paths are read from it
  // and the comparison needs every size.
  for (int row = 0; row < Grd->rowCount(); ++row) {
    const QString path = Grd->item(row, kPathColumn)->text();
    rows.append({path, FolderSizes::TreeBytes(QDir::fromNativeSeparators(path), [this](const QString& folder) {
                   Label2->setText(QDir::toNativeSeparators(folder));
                   Label2->repaint();
                 })});
  }
  const FolderSizes::Table table = FolderSizes::Compare(rows);
  Grd->setRowCount(0);
  QList<QStringList> lines = table.lines;
  lines.append(table.total);
  for (const QStringList& line : lines) {
    const int row = Grd->rowCount();
    Grd->insertRow(row);
    for (int column = 0; column < line.size(); ++column) {
      auto* item = new QTableWidgetItem(line[column]);
      if (column == kMbColumn || column == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grd->setItem(row, column, item);
    }
  }
  setPoints(Graph1, table.chartLabels, table.chartValues);
  Animation1->hide();
  Graph1->show();
  Label2->setText(u"Listo."_s);
  unsetCursor();
}

// ---- Internet speed

void FrmUtilitys::loadSpeeds() {
  QStringList labels;
  QList<double> values;
  // The settings are numbered from 1, the list from 0; Command3_Click saves with the same shift. A
  // speed never stored counts as 0.
  for (int i = 1; i <= SpeedTest::kHistory; ++i) {
    const double speed = Vb::Val(MODULE1::GetSett(u"InetSpeed"_s + QString::number(i), 0));
    List1->addItem(MODULE1::GetSett(u"InetSpeed"_s + QString::number(i), 0));
    values << speed;
    labels << Vb::Format(speed, u"0.0"_s);
  }
  setPoints(Graph3, labels, values);
  const int kind = Vb::CInt(Vb::Val(MODULE1::GetSett(u"InetConnection"_s, 0)));
  // Any stored value other than 1 selects the first option. setChecked does not emit clicked, so
  // loading does not write the setting back.
  SSOption1[kind == 1 ? 1 : 0]->setChecked(true);
}

void FrmUtilitys::SSOption1_Click(int Index) { MODULE1::SaveSett(u"InetConnection"_s, Index); }

// The path as the data folder gives it: direct file calls here pass it through PathMapper::ToLocal
// first, while Download_File receives it as it is.
QString FrmUtilitys::downloadFile() const { return M1.DataPath + u"TestVelocidad.tmp"_s; }

bool FrmUtilitys::Download_File(const QString& remoteName, const QString& localPath) {
  Label3->setText(u"Descargando: "_s + remoteName);
  const int kind = SSOption1[1]->isChecked() ? 1 : 0;
  const bool done = Download::File(SpeedTest::TestFileUrl(kind), localPath, [this](int state) {
    // A state without a text leaves the previous one on the label.
    const QString text = SpeedTest::StateText(state);
    if (!text.isNull()) Label3->setText(text);
  });
  // The label doubles as the record of the last state reported: the download counts only if the
  // text of state 12 is still showing, so nothing else may write to Label3 in between.
  return done && Label3->text() == SpeedTest::StateText(12);
}

void FrmUtilitys::Command3_Click() {
  Animation2->show();
  Flood->setValue(20);
  const int kind = SSOption1[1]->isChecked() ? 1 : 0;
  std::array<double, SpeedTest::kDownloads> seconds{};
  bool completed = true;
  for (int i = 0; i < SpeedTest::kDownloads && completed; ++i) {
    // Removed before the clock starts, so that neither a leftover file nor its deletion enters
    // into the measurement.
    QFile::remove(PathMapper::ToLocal(downloadFile()));
    QElapsedTimer took;
    took.start();
    completed = Download_File(SpeedTest::TestFileName(kind), downloadFile());
    if (!completed) break;
    // Moves on from 20 by equal steps: 40 after the first download, 60 after the second.
    Flood->setValue(40 + 20 * i);
    seconds[i] = took.elapsed() / 1000.0;
  }
  // One failed download discards the whole test: the history, its settings and the chart stay as
  // they were.
  if (!completed) {
    Label3->setText(u"No se pudo completar la operación. Por favor, reintente."_s);
    Flood->setValue(0);
  } else {
    // The size is that of the last file downloaded, set against the times of all the downloads.
    const QString speed =
        SpeedTest::SpeedText(QFileInfo(PathMapper::ToLocal(downloadFile())).size(), seconds);
    Label3->setText(u"La velocidad de bajada de datos de Internet es de "_s + speed + u" Kb./seg."_s);
    QStringList history;
    for (int i = 0; i < List1->count(); ++i) history << List1->item(i)->text();
    history = SpeedTest::Push(history, speed);
    List1->clear();
    List1->addItems(history);
    QList<double> values;
    for (int i = 0; i < history.size(); ++i) {
      MODULE1::SaveSett(u"InetSpeed"_s + QString::number(i + 1), history[i]);
      values << Vb::Val(history[i]);
    }
    setPoints(Graph3, history, values);
  }
  Animation2->hide();
}

// ---- Closing

void FrmUtilitys::closeEvent(QCloseEvent* event) {
  // A window can receive more than one close event; the scores are written and the test file
  // removed only at the first.
  if (!saved_) {
    saved_ = true;
    saveScores();
    QFile::remove(PathMapper::ToLocal(downloadFile()));
  }
  QDialog::closeEvent(event);
}
