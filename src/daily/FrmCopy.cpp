/*
 * Copies the data files out to a chosen device and back again, in two modes that isSave() tells
 * apart. A save lists the files of kCopyToDiskFiles, copies the ticked ones and writes their rows
 * into a log beside them. A load fills its list from that log, replaces the ticked data files
 * through loadOne and restarts the program. Both modes share the row text as their record: rowText
 * lays out its columns, and rowFileName and List1_ItemCheck cut them out again by position.
 * Choices are stored as settings the moment they are made, so the order of the steps in Form_Load
 * matters.
 */
#include "daily/FrmCopy.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "controls/ProgressBar.h"
#include "core/AutoCopy.h"
#include "core/DataControl.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

namespace {

const QString kSaveLog = QStringLiteral("Archivos Guardados.txt");
const QString kReplacedFolder = QStringLiteral("Copias de Seguridad\\Archivos Reemplazados\\");
const QString kManualTag = QStringLiteral("[Modo: MANUAL]");
constexpr float kFloppyKb = 1400;

QString setting(const char* key, const QVariant& fallback) {
  return MODULE1::GetSett(QString::fromLatin1(key), fallback);
}
void saveSetting(const char* key, const QVariant& value) { MODULE1::SaveSett(QString::fromLatin1(key), value); }

// The size column: whole KB right-aligned in four places; a longer number keeps its
// first four digits.
QString sizeColumn(qint64 bytes) {
  // The division rounds down: 2047 bytes show as 1, and a file under 1024 bytes as 0.
  const QString kb = QString::number(bytes / 1024);
  return kb.size() > 4 ? kb.left(4) : kb.rightJustified(4);
}

// A file missing from the data folder shows 0 KB and no time: there is nothing to save.
QString rowText(const QString& caption, const QString& file) {
  const QFileInfo info(PathMapper::ToLocal(M1.DataPath + file));
  const bool exists = info.isFile();
  // The columns have fixed places that other methods rely on: caption at 0 to 23, file name at 25
  // to 51, size at 53 to 56, time from 59, with bars at 24, 52 and 57. A change of width here
  // needs the same change in rowFileName, List1_ItemCheck and the sample row of fitList, and makes
  // the logs already written unreadable by column.
  return MODULE1::AlignText(caption, 24, MODULE1::kAlignLeft) + QLatin1Char('|') +
         MODULE1::AlignText(file, 27, MODULE1::kAlignLeft) + QLatin1Char('|') + sizeColumn(exists ? info.size() : 0) +
         QStringLiteral("| ") + (exists ? Vb::Format(info.lastModified(), QStringLiteral("dd/mm/yyyy hh:mm")) : QString());
}

// Lets a file name be appended directly to the result. A folder already ending in either kind of
// slash is left as it is.
QString withBackslash(const QString& folder) {
  return folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('\\');
}

bool folderExists(const QString& folder) { return QFileInfo(PathMapper::ToLocal(folder)).isDir(); }

bool folderHasEntries(const QString& folder) {
  return !QDir(PathMapper::ToLocal(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

// The sort is stable, so rows that differ only in case keep the order they had in the log.
void sortWithoutCase(QStringList& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

}  // namespace

FrmCopy::FrmCopy(QWidget* parent) : QDialog(parent) {
  // The widgets must exist before Form_Load fills them and reads the settings into them.
  build();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmCopy::build() {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);

  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  QFont courier(QStringLiteral("Courier New"));
  courier.setPointSize(9);
  List1->setFont(courier);
  // Called after the font is set, because fitList measures a sample row in that font.
  fitList();
  connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { List1_ItemCheck(List1->row(item)); });
  layout->addWidget(List1);

  // Makes the button, keeps it in Command1 under its index and sends its click to Command1_Click
  // with that index. The caller places it in a layout, so the buttons can be made in any order.
  const auto button = [this](int index, const QString& caption) {
    Command1[index] = new QPushButton(caption, this);
    Command1[index]->setObjectName(QStringLiteral("Command1_%1").arg(index));
    connect(Command1[index], &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
    return Command1[index];
  };
  auto* selectRow = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("Seleccionar:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  selectRow->addWidget(Label1);
  selectRow->addWidget(button(2, QStringLiteral("&Todo")));
  selectRow->addWidget(button(1, QStringLiteral("&Ninguno")));
  selectRow->addStretch();
  layout->addLayout(selectRow);

  SSFrame2 = new QGroupBox(QStringLiteral("Destino: "), this);
  SSFrame2->setObjectName(QStringLiteral("SSFrame2"));
  auto* devices = new QGridLayout(SSFrame2);
  const QStringList options = {QStringLiteral("Disco de 3½ (A:)"), QStringLiteral("Disco USB Extraíble en:"),
                               QStringLiteral("En la siguiente dirección:")};
  for (int i = 0; i < 3; ++i) {
    SSOption1[i] = new QRadioButton(options[i], SSFrame2);
    SSOption1[i]->setObjectName(QStringLiteral("SSOption1_%1").arg(i));
    // The clicked signal comes from the user and not from setChecked, so SSOption1_Click can set
    // the button itself without being called again.
    connect(SSOption1[i], &QRadioButton::clicked, this, [this, i] { SSOption1_Click(i); });
    devices->addWidget(SSOption1[i], i, 0);
  }
  Combo1 = new QComboBox(SSFrame2);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  devices->addWidget(Combo1, 1, 1);
  Text1 = new QLineEdit(SSFrame2);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  devices->addWidget(Text1, 2, 1);
  devices->addWidget(button(3, QStringLiteral("...")), 2, 2);
  layout->addWidget(SSFrame2);

  auto* autoRow = new QHBoxLayout;
  SSCheck1 = new QCheckBox(QStringLiteral("Auto:"), this);
  SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
  connect(SSCheck1, &QCheckBox::clicked, this, [this] { SSCheck1_Click(); });
  Combo2 = new QComboBox(this);
  Combo2->setObjectName(QStringLiteral("Combo2"));
  Combo2->addItems({QStringLiteral("Al iniciar Vendal"), QStringLiteral("Al cerrar Vendal"), QStringLiteral("Cada hora")});
  autoRow->addWidget(SSCheck1);
  autoRow->addWidget(Combo2);
  autoRow->addStretch();
  layout->addLayout(autoRow);

  SSFrame1 = new QGroupBox(QStringLiteral("Progreso:"), this);
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  auto* progress = new QVBoxLayout(SSFrame1);
  Flood = new Vendal::Bar(SSFrame1);
  Flood->setObjectName(QStringLiteral("Flood"));
  Flood->setMinimumHeight(20);
  progress->addWidget(Flood);
  SSPanel1 = new QLabel(SSFrame1);
  SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
  SSPanel1->hide();
  progress->addWidget(SSPanel1);
  Label2 = new QLabel(SSFrame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setStyleSheet(QStringLiteral("color: blue"));
  progress->addWidget(Label2);
  layout->addWidget(SSFrame1);

  auto* startRow = new QHBoxLayout;
  startRow->addStretch();
  startRow->addWidget(button(0, QStringLiteral("Iniciar")));
  Command1[0]->setDefault(true);
  layout->addLayout(startRow);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  layout->addWidget(StatusBar1);
  // The window keeps to the size its layout asks for, so it adjusts itself when Form_Load hides or
  // shows widgets.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The list shows a whole row, time included, beside its tick box and scroll bar, and as many
// rows as leave the window whole on the till's 640 x 480 screen, title bar and all.
void FrmCopy::fitList() {
  constexpr int kRowsInView = 8;
  auto* widest = new QListWidgetItem(QStringLiteral("Organizador Telefónico  |Clientes Identificados.dbe |1234| 00/00/0000 00:00"));
  // The sample needs a tick box too, or the measured width would be short by the box.
  widest->setCheckState(Qt::Unchecked);
  List1->addItem(widest);
  const int frame = 2 * List1->frameWidth();
  List1->setMinimumWidth(List1->sizeHintForColumn(0) + frame + List1->verticalScrollBar()->sizeHint().width());
  List1->setFixedHeight(kRowsInView * List1->sizeHintForRow(0) + frame);
  // Deleting the item also takes it out of the list, which is empty again for the real rows.
  delete widest;
}

void FrmCopy::Form_Load() {
  Loading = true;
  CopyMode = M1.ParamStr;
  MODULE1::CenterForm(this);
  SelectedKb = 0;
  SelectedCount = 0;

  // The index in the combo is the letter's distance from A, and it is the index that is stored: 0
  // is A: and 25, the default, is Z:.
  for (char letter = 'A'; letter <= 'Z'; ++letter) Combo1->addItem(QStringLiteral("%1:").arg(QLatin1Char(letter)));
  Text1->setText(setting("SaveFilesInPath", QString()));
  // The value is used as an index into SSOption1, so a stored number outside 0 to 2 is brought to
  // the nearest end, and a text that is no number reads as 0.
  DestIndex = int16_t(std::clamp(setting("SaveFilesDest", 0).toInt(), 0, 2));
  // Connected only now, so that filling the combo does not count as a choice.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });
  // This can call Combo1_Click, which selects the USB option unless Loading is set. Without that
  // flag a stored destination of 2 would be replaced by 1 here, both in DestIndex and in the
  // settings.
  Combo1->setCurrentIndex(std::clamp(setting("SaveFilesInUSBDrive", 25).toInt(), 0, 25));
  // In load mode this also reads the log of the stored place and fills the list. It needs Text1
  // and Combo1 to hold their stored values already, since the path is built from them.
  SSOption1_Click(DestIndex);
  // Must come before SSCheck1_Click below, which stores the index of Combo2; in the other order
  // the saved mode would be overwritten with 0 before it was read.
  Combo2->setCurrentIndex(std::clamp(setting("CopyToDiskSelectedAutoMode", 2).toInt(), 0, 2));
  SSCheck1->setChecked(setting("CopyToDiskSelectedAuto", QStringLiteral("No")) == QLatin1String("Si"));
  // setChecked sends no clicked signal, so the handler is called by hand to enable or disable
  // Combo2.
  SSCheck1_Click();

  if (isSave()) {
    fillSaveTable();
    setWindowTitle(QStringLiteral("Guardar archivos de sistema"));
  } else {
    SSPanel1->show();
    setWindowTitle(QStringLiteral("Cargar archivos de sistema"));
    SSFrame2->setTitle(QStringLiteral("Origen:"));
    SSOption1[2]->setText(QStringLiteral("De la siguiente dirección:"));
    SSCheck1->hide();
    Combo2->hide();
  }
  // In load mode the list stays empty when no log was found, and there is nothing to start.
  Command1[0]->setEnabled(List1->count() > 0);
  Loading = false;
}

void FrmCopy::fillSaveTable() {
  for (const auto& [caption, file] : MODULE1::kCopyToDiskFiles) {
    auto* item = new QListWidgetItem(rowText(QString::fromUtf8(caption), QString::fromUtf8(file)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The tick state is set before the item joins the list, so that it does not reach
    // List1_ItemCheck and overwrite the stored mask with zeros.
    item->setCheckState(Qt::Unchecked);
    List1->addItem(item);
  }
  // The whole mask is read before the first tick, because each tick makes List1_ItemCheck store a
  // new one. With "0101" stored, ticking row 1 saves a mask with only that row set, while row 3 is
  // still found in this copy. Character i belongs to row i, so reordering kCopyToDiskFiles moves
  // the stored ticks to other files. Rows past the end of a short mask stay unticked.
  const QString mask = setting("CopyToDiskSelected", QString(19, QLatin1Char('0')));
  for (int i = 0; i < List1->count(); ++i)
    if (mask.mid(i, 1) == QLatin1String("1")) List1->item(i)->setCheckState(Qt::Checked);
}

// Recounted from every row, so the totals always match the ticks.
void FrmCopy::List1_ItemCheck(int /*Item*/) {
  SelectedKb = 0;
  SelectedCount = 0;
  QString mask;
  for (int i = 0; i < List1->count(); ++i) {
    const bool ticked = List1->item(i)->checkState() == Qt::Checked;
    mask += ticked ? QLatin1Char('1') : QLatin1Char('0');
    if (!ticked) continue;
    // Reads the size column as shown, so the total is a sum of whole KB for each file and not of
    // exact bytes.
    SelectedKb += float(Vb::Val(List1->item(i)->text().mid(53, 4)));
    ++SelectedCount;
  }
  QString status = QString::number(SelectedCount) + QStringLiteral(" archivos seleccionados. ");
  // The rows of an automatic copy's log are bare file names with no size column, so no total can
  // be given.
  if (!AutoLog)
    status += QString::number(double(SelectedKb)) + QStringLiteral(" Kb. total. (") +
              Vb::Format(double(SelectedKb) / 1024, QStringLiteral("0.00")) + QStringLiteral(" Mb.)");
  setStatus(status);
  // In load mode the rows come from a log in an order of their own, and their ticks must not
  // replace the mask of the save list.
  if (isSave()) saveSetting("CopyToDiskSelected", mask);
}

// Each row whose tick changes calls List1_ItemCheck, which brings the totals, the status line and,
// in save mode, the stored mask up to date.
void FrmCopy::setAllTicks(bool ticked) {
  for (int i = 0; i < List1->count(); ++i) List1->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void FrmCopy::Command1_Click(int Index) {
  switch (Index) {
    case 0: isSave() ? SaveFiles() : LoadFiles(); return;
    case 1: setAllTicks(false); return;
    case 2: setAllTicks(true); return;
    case 3: {
      const QString folder = MODULE1::BrowseFolder(this);
      // An empty text means no folder was chosen; the earlier path and destination stay.
      if (folder.isEmpty()) return;
      Text1->setText(withBackslash(folder));
      saveSetting("SaveFilesInPath", Text1->text());
      // Text1 must already hold the new folder, because in load mode this call builds CopyPath
      // from it and reads the log there.
      SSOption1_Click(2);
      return;
    }
    default: return;
  }
}

// Makes option Index the destination, or the origin in load mode, and enables only the field that
// belongs to it. Both modes store the choice under the same setting, so a load opens at the place
// last used by a save.
void FrmCopy::SSOption1_Click(int Index) {
  DestIndex = int16_t(Index);
  SSOption1[Index]->setChecked(true);
  Combo1->setEnabled(Index == 1);
  Command1[3]->setEnabled(Index == 2);
  saveSetting("SaveFilesDest", Index);
  // A save works out its path only when it starts, in checkedDestination.
  if (isSave()) return;
  // A "*" marks that no folder has been chosen; listSaveLog and loadOne test for it before they
  // use the path.
  if (Index == 0) CopyPath = QStringLiteral("A:\\");
  else if (Index == 1) CopyPath = Combo1->currentText() + QLatin1Char('\\');
  else CopyPath = Text1->text().isEmpty() ? QStringLiteral("*") : withBackslash(Text1->text());
  listSaveLog();
}

// Fills the list from the log that a save left at CopyPath. The log's first line is a heading with
// the kind of copy and its date, and each further line is a row for one file. Without a readable
// log the list stays empty and the start button disabled.
void FrmCopy::listSaveLog() {
  setCursor(Qt::WaitCursor);
  List1->clear();
  SSPanel1->setText(QStringLiteral("Buscando..."));
  Label2->clear();
  Command1[0]->setEnabled(false);
  QStringList lines;
  // Set only after ReadLines has returned, so a failure passed over by ResumeNext leaves it false
  // and counts as no log.
  bool found = false;
  if (CopyPath != QLatin1String("*")) ResumeNext([&] {
      lines = TextFile::ReadLines(CopyPath + kSaveLog);
      found = true;
    });
  if (!found) {
    SSPanel1->setText(QStringLiteral("No se encontraron archivos."));
    setStatus(QStringLiteral("Ningún archivo dsiponible."));
    unsetCursor();
    return;
  }
  const QString first = lines.value(0);
  // The manual tag is 14 characters long, and SaveFiles writes two blanks and the date after it.
  // Any other heading marks an automatic copy. This must be settled before the ticks are set
  // below, since List1_ItemCheck asks for it.
  AutoLog = first.left(14) != kManualTag;
  Label2->setText(first.left(14));
  SSPanel1->setText(QStringLiteral("Archivos guardados el: ") + first.mid(14));
  QStringList rows = lines.mid(1);
  // Blank lines, such as one after the closing line break, would otherwise become rows without a
  // file.
  rows.removeAll(QString());
  sortWithoutCase(rows);
  for (const QString& row : rows) {
    auto* item = new QListWidgetItem(row);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    List1->addItem(item);
  }
  Command1[0]->setEnabled(List1->count() > 0);
  // The rows were added unticked so that ticking them here sends the change signals from which
  // List1_ItemCheck counts them.
  setAllTicks(true);
  unsetCursor();
}

void FrmCopy::Combo1_Click() {
  saveSetting("SaveFilesInUSBDrive", Combo1->currentIndex());
  // A new letter also selects the USB option, which in load mode reads the log of that drive.
  if (!Loading) SSOption1_Click(1);
}

void FrmCopy::Combo2_Click() { saveSetting("CopyToDiskSelectedAutoMode", Combo2->currentIndex()); }

void FrmCopy::SSCheck1_Click() {
  Combo2->setEnabled(SSCheck1->isChecked());
  saveSetting("CopyToDiskSelectedAuto", SSCheck1->isChecked() ? QStringLiteral("Si") : QStringLiteral("No"));
  // Combo2_Click runs only when the index changes, so the mode is stored here as well, for when it
  // stayed at its first entry.
  saveSetting("CopyToDiskSelectedAutoMode", Combo2->currentIndex());
}

// Takes the file name out of a row. An automatic copy's row is the name itself. Other rows have it
// at position 25, padded with blanks to 27 places, so "Plu.dbe" loses 20 blanks at its end.
QString FrmCopy::rowFileName(int row) const {
  const QString text = List1->item(row)->text();
  if (AutoLog) return text;
  QString name = text.mid(25, 27);
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name;
}

void FrmCopy::setStatus(const QString& text) { StatusBar1->showMessage(text); }

// The device of the save, checked before anything is copied: the destination folder, or
// the empty text once the failure has been told. A folder that does not exist is told as
// unavailable rather than found out file by file.
QString FrmCopy::checkedDestination() {
  QString failure;
  QString path;
  if (DestIndex == 0) {
    path = QStringLiteral("A:\\");
    if (SelectedKb > kFloppyKb)
      failure = QStringLiteral("El espacio total de los archivos seleccionados exede la capacidad del disco en la unidad A:.");
    else if (!folderExists(path))
      failure = QStringLiteral("La Unidad de Disco A: no está lista. Verifique que un disquete en buen estado se encuentre "
                               "en la unidad.");
  } else if (DestIndex == 1) {
    path = Combo1->currentText() + QLatin1Char('\\');
    // A drive whose top folder has nothing in it, hidden entries included, is told as unavailable
    // too.
    if (!folderExists(path) || !folderHasEntries(path))
      failure = QStringLiteral("La Unidad de Disco extraíble no está disponible. Verifique que esté conectada al puerto "
                               "USB y que la letra de Unidad sea correcta.");
  } else {
    path = Text1->text().isEmpty() ? QString() : withBackslash(Text1->text());
    if (path.isEmpty() || !folderExists(path))
      failure = QStringLiteral("La ruta especificada no está disponible. Verifique su exactidud ó indique otra dirección.");
  }
  if (failure.isEmpty()) return path;
  MODULE1::Play_Sound(1);
  // The wait cursor is taken off here, before the message, because SaveFiles returns at once on
  // the empty text.
  unsetCursor();
  Prompt::MsgBox(failure, vbCritical);
  return {};
}

// Checks the device, copies the ticked files one by one, writes the log and then tells the result.
// One file's failure does not stop the others.
void FrmCopy::SaveFiles() {
  setCursor(Qt::WaitCursor);
  const QString destination = checkedDestination();
  if (destination.isEmpty()) return;
  CopyPath = destination;
  const QDateTime start = Clock::Now();
  MODULE1::Play_Sound(0);
  MODULE1::Play_Sound(0);

  QString log = kManualTag + QStringLiteral("  ") + MODULE1::DayDateTimeText(Clock::Now());
  int copied = 0;
  int ticked = 0;
  for (int i = 0; i < List1->count(); ++i) {
    if (List1->item(i)->checkState() != Qt::Checked) continue;
    ++ticked;
    const QString name = rowFileName(i);
    setStatus(QStringLiteral("Copiando: ") + name);
    bool ok = false;
    ResumeNext([&] { ok = MODULE1::CopyFileTo(M1.DataPath + name, CopyPath + name); });
    if (ok) {
      // Only a file that was copied enters the log, so a later load does not offer one that failed
      // here.
      log += QStringLiteral("\r\n") + List1->item(i)->text();
      ++copied;
    }
    // The bar follows the files copied and not those tried: with 4 selected and 1 failed it stops
    // at 75.
    if (SelectedCount > 0) Flood->setValue(100.0 * copied / SelectedCount);
  }
  // Stays false when the write below fails, which ResumeNext would otherwise hide.
  bool logged = false;
  ResumeNext([&] {
    TextFile::WriteTextAtomically(CopyPath + kSaveLog, log + QStringLiteral("\r\n"));
    logged = true;
  });

  // A destination where nothing could be written is not one for the automatic copy.
  if (logged) {
    saveSetting("CopyToDiskSelectedDest", CopyPath);
    // The main window may not be open and the menu entry may not exist; both are checked before
    // its caption is renewed.
    if (auto* main = qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain")); main && main->mnuExploreBackupDir[11])
      main->mnuExploreBackupDir[11]->setText(QStringLiteral("Unidad Extraíble en [") +
                                             setting("CopyToDiskSelectedDest", QStringLiteral("C:\\")) +
                                             QStringLiteral("]"));
  }
  unsetCursor();
  QString status = QStringLiteral("Listo. %1 archivos copiados.").arg(copied);
  if (copied < ticked) status += QStringLiteral(" (No se pudieron copiar %1).").arg(ticked - copied);
  setStatus(status);

  // A missing log counts as a failure even when every file was copied, because a load finds the
  // files only through it.
  if (copied < ticked || !logged) {
    // Files left behind are told as such: the shop must not trust a copy that is not there.
    MODULE1::Play_Sound(1);
    QString message = QStringLiteral("No se pudieron copiar %1 de los %2 archivos seleccionados en %3.")
                          .arg(ticked - copied)
                          .arg(ticked)
                          .arg(PathMapper::ToLocal(CopyPath));
    if (!logged) message += QStringLiteral("\nNo se pudo escribir ''") + kSaveLog + QStringLiteral("''.");
    Prompt::MsgBox(message + QStringLiteral("\nVerifique el dispositivo o dirección de destino."), vbExclamation);
    // The window stays open, so that another destination can be tried with the same ticks.
    return;
  }
  MODULE1::Play_Sound(0);
  MODULE1::Play_Sound(0);
  const double seconds = start.msecsTo(Clock::Now()) / 1000.0;
  Prompt::MsgBox(QStringLiteral("La Copia de archivos ha sido realizada exitosamente, en ") +
                     Vb::Format(seconds, QStringLiteral("0.0")) + QStringLiteral(" segundos."),
                 vbInformation);
  close();
}

void FrmCopy::LoadFiles() {
  QList<int> ticked;
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->checkState() == Qt::Checked) ticked << i;
  if (ticked.isEmpty()) {
    Prompt::MsgBox(QStringLiteral("No se ha seleccionado ningún archivo para cargar."), vbCritical);
    MODULE1::Play_Sound(1);
    return;
  }
  // Nothing of the sales window may hold a file open while it is replaced.
  OpenFiles::Close(1);
  OpenFiles::Close(2);
  if (auto* main = qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain")); main && main->Data1) {
    // The name is forgotten first, so that the refresh does not open the database again; a failure
    // of a refresh without a database is passed over.
    main->Data1->DatabaseName.clear();
    ResumeNext([main] { main->Data1->Refresh(); });
  }

  setCursor(Qt::WaitCursor);
  const QString replaced = M1.DataPath + kReplacedFolder;
  // The folder must exist before the loop: loadOne refuses to replace a file it could not keep
  // there.
  QDir().mkpath(PathMapper::ToLocal(replaced));
  QStringList log = {QStringLiteral("Archivos reemplazados el [") + MODULE1::DayTimeTextLong(Clock::Now()) +
                     QStringLiteral("] desde: [") + CopyPath + QStringLiteral("].")};
  int loaded = 0;
  for (int row : ticked) {
    const QString name = rowFileName(row);
    setStatus(QStringLiteral("Copiando: ") + name);
    if (loadOne(name, replaced)) {
      // Only the files really replaced are listed, below a heading with the moment and the origin.
      log << List1->item(row)->text();
      ++loaded;
    }
    Flood->setValue(100.0 * loaded / ticked.size());
  }
  // This log is only a record, so failing to write it does not stop the load.
  ResumeNext([&] { TextFile::WriteTextAtomically(replaced + QStringLiteral("Archivos Reemplazados.txt"), log.join(QStringLiteral("\r\n"))); });

  unsetCursor();
  QString status = QStringLiteral("Listo. %1 archivos copiados.").arg(loaded);
  if (loaded != ticked.size()) status += QStringLiteral(" (No se pudo copiar %1).").arg(ticked.size() - loaded);
  setStatus(status);
  // The code index is built again at the next start, from the loaded article file.
  QFile::remove(PathMapper::ToLocal(M1.DataPath + QStringLiteral("Codebar.dbp")));

  MODULE1::Play_Sound(0);
  QString message;
  // At least one file is ticked here, so a load of nothing cannot pass for a full one. With 5
  // ticked and 3 loaded the last message is shown, and the status line tells of 2 not copied.
  if (loaded == ticked.size())
    message = QStringLiteral("La Carga de archivos ha sido realizada exitosamente.");
  else if (loaded == 0)
    message = QStringLiteral("No se pudo realizar la carga de ningún archivo. Revise el dispositivo o dirección desde "
                             "dónde se intentó la carga.");
  else
    message = QStringLiteral("La Carga de archivos solo ha sido realizada en forma parcial. Verifique si hay algún "
                             "problema con el dispositivo o dirección desde dónde se intentó la carga.");
  Prompt::MsgBox(message + QStringLiteral("\nVendal se reiniciará."), vbInformation);
  // Done even when nothing was loaded, since the open files and Data1 were let go above and the
  // main window would go on without them.
  MODULE1::Restart_App();
}

// One data file replaced by its saved copy. The file in use is kept in the replaced
// files' folder first; when it cannot be kept, or the saved copy is missing, it stays as
// it is. The copy itself goes beside the file and is renamed over it, so a failure
// never leaves half a file.
bool FrmCopy::loadOne(const QString& name, const QString& replacedFolder) {
  const QString source = CopyPath + name;
  const QString current = M1.DataPath + name;
  // Tested before anything is kept, so a missing saved copy leaves the replaced files' folder
  // untouched.
  if (CopyPath == QLatin1String("*") || !QFileInfo(PathMapper::ToLocal(source)).isFile()) return false;
  // With no file in use there is nothing to keep, and the copy may go ahead.
  bool kept = !QFileInfo::exists(PathMapper::ToLocal(current));
  if (!kept) ResumeNext([&] { kept = MODULE1::CopyFileTo(current, replacedFolder + name); });
  if (!kept) return false;
  bool ok = false;
  ResumeNext([&] { ok = MODULE1::CopyFileTo(source, current); });
  return ok;
}

// Escape is taken here so that it sounds before closing. Other keys go on to QDialog, where Enter
// presses the default button.
void FrmCopy::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    MODULE1::Play_Sound(14);
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}
