/*
 * Carries out the start of the till from the constructor: controls first, then Form_Load, which
 * settles the data folder, takes the station lock and picks the picture of the day. The steps
 * build on each other, since the later ones form their paths from M1.DataPath. The picture's place
 * in its random order is kept in settings, so it carries on from one run to the next.
 * Form_Activate comes later, from outside, and loads the sales window; meanwhile ShowStatus finds
 * this form through WindowRegistry and paints the progress texts at once.
 */
#include "windows/frmIntro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRandomGenerator>
#include <QStyle>

#include "core/Guard.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/ProgramVersion.h"
#include "core/Settings.h"
#include "core/SettingsRecovery.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "platform/Animation.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "core/CompanionPrograms.h"
#include "platform/PathMapper.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/SettingsStore.h"
#include "platform/WindowRegistry.h"
#include "windows/ShippedPictures.h"

namespace {

// Stands for the folder Img itself and not for a folder under Img\Temas, so pictureFolder compares
// with this name before it builds a theme path.
const QString kStandardTheme = QStringLiteral("Paisajes");

QString setting(const char* key, const QVariant& fallback) { return MODULE1::GetSett(QString::fromLatin1(key), fallback); }
void store(const char* key, const QVariant& value) { MODULE1::SaveSett(QString::fromLatin1(key), value); }

QFont face(const QString& family, qreal points, bool bold, bool italic = false) {
  QFont made(family);
  made.setPointSizeF(points);
  made.setBold(bold);
  made.setItalic(italic);
  return made;
}

// A transparent label in twips of the form; `color` 0x00BBGGRR as the design gives it.
QLabel* label(QWidget* parent, const QString& name, const QRect& twipsRect, uint32_t color, const QFont& face) {
  auto* made = new QLabel(parent);
  made->setObjectName(name);
  made->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  made->setFont(face);
  // The lowest byte is red, so the bytes are written out in reverse: 0x00FFFF becomes #ffff00,
  // yellow. Each byte is padded to two digits; without that 0x000040 would not give the six digits
  // of #400000.
  made->setStyleSheet(QStringLiteral("color: #%1%2%3; background: transparent;")
                          .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
                          .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                          .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0')));
  return made;
}

QLabel* picture(QWidget* parent, const QString& name, const QRect& twipsRect) {
  auto* made = new QLabel(parent);
  made->setObjectName(name);
  made->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  // The pixmap is stretched to the label's rectangle whatever its own size, and its proportions
  // are not kept.
  made->setScaledContents(true);
  return made;
}

bool isFolder(const QString& platformPath) { return QFileInfo(PathMapper::ToLocal(platformPath)).isDir(); }

// A folder that does not exist gives an empty list, the same as one without pictures;
// pictureFolder and chooseTodaysPicture both rely on that.
QStringList picturesIn(const QString& platformFolder) {
  return QDir(PathMapper::ToLocal(platformFolder)).entryList({QStringLiteral("*.vdl")}, QDir::Files, QDir::Name);
}

// A new installation: the data folder is made, and the till starts on the fiscal printer
// emulator of that folder, reached through the local print server.
void installDataFolder() {
  const QString local = PathMapper::ToLocal(M1.DataPath);
  // An existing folder ends the work here, so the printer default below is considered only on the
  // run that makes the folder.
  if (QFileInfo(local).isDir()) return;
  QDir().mkpath(local);
  // A PrinterId already in the settings is kept; the default only fills a gap.
  if (!SettingsStore::Get(QStringLiteral("Main"), QStringLiteral("PrinterId"))) store("PrinterId", QStringLiteral("1"));
}

// Why the station lock of `folder` could not be taken, as the shop technician needs it.
QString lockFailureText(InstanceLock::Outcome outcome, const QString& folder) {
  switch (outcome) {
    case InstanceLock::Outcome::HeldByAnother:
      return QStringLiteral("Vendal ya se está ejecutando en esta estación con la carpeta de datos %1.\n"
                            "Sólo puede abrirse una copia por estación.")
          .arg(folder);
    case InstanceLock::Outcome::LeftAndStuck:
      return QStringLiteral("No se puede escribir en la carpeta de datos %1: Vendal no puede quitar el archivo "
                            "vendal.lock que dejó una ejecución interrumpida.\nNo hay otra copia de Vendal en "
                            "ejecución; verifique que la carpeta y su disco permitan escribir (que no sean de sólo "
                            "lectura) y vuelva a iniciar Vendal.")
          .arg(folder);
    case InstanceLock::Outcome::NoFolder:
      return QStringLiteral("No se puede crear la carpeta de datos %1.\n"
                            "Verifique que la carpeta que la contiene exista y permita escribir.")
          .arg(folder);
    case InstanceLock::Outcome::ReadOnly:
      return QStringLiteral("No se puede escribir en la carpeta de datos %1: la carpeta o su disco son de sólo "
                            "lectura.\nVendal necesita escribir en ella para trabajar.")
          .arg(folder);
    case InstanceLock::Outcome::DiskFull:
      return QStringLiteral("El disco de la carpeta de datos %1 está lleno.\n"
                            "Libere espacio en el disco y vuelva a iniciar Vendal.")
          .arg(folder);
    // Takes the outcomes that have no text of their own. Taken would end here too, but
    // takeStationLock returns before it asks for a text.
    default:
      return QStringLiteral("No se puede escribir en la carpeta de datos %1.\n"
                            "Verifique el disco y vuelva a iniciar Vendal.")
          .arg(folder);
  }
}

// One till per data folder: a second start on the folder of a running one tells so and
// ends before it touches any file; so does a start on a folder it cannot write in.
void takeStationLock() {
  const QString local = PathMapper::ToLocal(M1.DataPath);
  const InstanceLock::Outcome outcome = InstanceLock::Take(local);
  if (outcome == InstanceLock::Outcome::Taken) return;
  Prompt::MsgBox(lockFailureText(outcome, QDir::toNativeSeparators(local)), vbCritical | vbOKOnly);
  // Status 1 tells a refused start from the ends that pass 0: the service tool request and the
  // cancel by Escape.
  Process::End(1);
}

// The next position of the series, back to 1 after the last.
int16_t nextPosition(int16_t position, int16_t count) { return position + 1 > count ? 1 : position + 1; }

}  // namespace

// The controls must exist before Form_Load runs, because it sets texts and pictures through their
// pointers without testing them.
frmIntro::frmIntro(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmIntro"));
  build();
  WindowRegistry::Load(this);
  Form_Load();
}

void frmIntro::build() {
  // Customised hints without a title hint leave the window with no title bar.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
  // The window is 90 twips smaller each way than the 9600 by 7200 background pictures, whose right
  // and bottom edges are therefore cut off.
  setFixedSize(px(9510), px(7110));
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(grey);

  // Siblings made later lie above earlier ones, so the order of creation is the stacking order:
  // the background comes first and each shadow before its text. Moving a line here can hide a
  // control.
  Image4 = picture(this, QStringLiteral("Image4"), {0, 0, 9600, 7200});
  Picture1 = picture(this, QStringLiteral("Picture1"), {0, 0, 9600, 7200});
  Picture1->hide();
  File1 = new QListWidget(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->hide();
  Animation1 = new Animation(this);
  Animation1->setObjectName(QStringLiteral("Animation1"));
  Animation1->setGeometry(px(7920), px(240), px(1200), px(900));

  const QFont year = face(QStringLiteral("Arial Black"), 24, true, true);
  // Index 1 is the shadow, 45 twips right of and below index 0. Both carry the same text, which is
  // why Form_Load sets the two in a loop.
  Label3[1] = label(this, QStringLiteral("Label3_1"), {645, 5205, 2000, 615}, 0x808080, year);
  Label3[0] = label(this, QStringLiteral("Label3_0"), {600, 5160, 2000, 615}, 0xFFFFFF, year);
  const QFont version = face(QStringLiteral("Arial"), 12, true);
  Label1[1] = label(this, QStringLiteral("Label1_1"), {630, 5850, 4000, 330}, 0x404040, version);
  Label1[0] = label(this, QStringLiteral("Label1_0"), {615, 5835, 4000, 330}, 0xE0E0E0, version);
  Label2[1] = label(this, QStringLiteral("Label2_1"), {2685, 5205, 400, 400}, 0x404040, version);
  Label2[0] = label(this, QStringLiteral("Label2_0"), {2670, 5190, 400, 400}, 0xE0E0E0, version);
  Label2[0]->setText(QStringLiteral("©"));
  Label2[1]->setText(QStringLiteral("©"));
  Image1 = picture(this, QStringLiteral("Image1"), {240, 240, 960, 960});
  Image2 = picture(this, QStringLiteral("Image2"), {8280, 6240, 960, 600});

  const QFont status = face(QStringLiteral("Arial"), 9, true);
  lblStatus2 = label(this, QStringLiteral("lblStatus2"), {15, 6555, 9510, 300}, 0x000040, status);
  lblStatus = label(this, QStringLiteral("lblStatus"), {0, 6540, 9510, 300}, 0x00FFFF, status);
  lblStatus->setAlignment(Qt::AlignCenter);
  lblStatus2->setAlignment(Qt::AlignCenter);

  imgNoNet = picture(this, QStringLiteral("imgNoNet"), {4275, 2640, 960, 960});
  imgNoNet->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(px(960)));
  imgNoNet->hide();
  const QString noNet = QStringLiteral("No se puede conectar a la Red.");
  const QFont noNetFont = face(QStringLiteral("Arial"), 14, true);
  lblNoNet2 = label(this, QStringLiteral("lblNoNet2"), {30, 3720, 9510, 450}, 0x000000, noNetFont);
  lblNoNet = label(this, QStringLiteral("lblNoNet"), {0, 3690, 9510, 450}, 0xFFFFFF, noNetFont);
  for (QLabel* shown : {lblNoNet, lblNoNet2}) {
    shown->setText(noNet);
    shown->setAlignment(Qt::AlignCenter);
    shown->hide();
  }
}

void frmIntro::Form_Load() {
  // This order is needed: the folder must be known before it is made, and must exist before the
  // lock is taken in it. On the folder of a running till installDataFolder returns at once, so a
  // second start has changed nothing there when the lock refuses it.
  M1.DataPath = SettingsRecovery::DataFolderAtStart();
  installDataFolder();
  takeStationLock();
  if (setting("FPrinterAsistRequest", QStringLiteral("No")) == QLatin1String("Si")) {
    // The request is cleared before the tool is started, so it is served once: the next start goes
    // on normally even if the tool could not be run.
    store("FPrinterAsistRequest", QStringLiteral("No"));
    CompanionPrograms::StartOrReport(CompanionPrograms::kServiceTool, {QStringLiteral("3")});
    Process::End(0);
  }
  setCursor(Qt::WaitCursor);
  const QString year = Vb::Format(Clock::Now(), QStringLiteral("yyyy"));
  for (QLabel* shown : Label3) shown->setText(year);

  chooseTodaysPicture(pictureFolder());
  Animation1->Open(M1.DataPath + QStringLiteral("Intro.avi"));  // a missing clip shows nothing
  const QString version =
      QStringLiteral("Versión: %1.%2.%3").arg(kProgramMajor).arg(kProgramMinor).arg(kProgramRevision);
  for (QLabel* shown : Label1) shown->setText(version);

  // Only the exact text "No", also the default, shows the form; any other value keeps it hidden
  // while the start goes on.
  if (setting("InitMimimized", QStringLiteral("No")) == QLatin1String("No")) {
    MODULE1::CenterForm(this);
    show();
    // repaint draws the version now instead of waiting for the event loop.
    for (QLabel* shown : Label1) shown->repaint();
  } else {
    hide();
  }
}

// The folder of the picture theme; the standard one whenever the theme's is missing or
// holds no picture.
QString frmIntro::pictureFolder() {
  const QString standard = M1.DataPath + QStringLiteral("Img");
  // Done whatever theme is chosen, because both fallbacks below end in this folder.
  ShippedPictures::Install(standard);
  M1.ThemeDir = setting("ThemeSelectedDir", kStandardTheme);
  if (M1.ThemeDir == kStandardTheme) return standard;
  QString folder = M1.DataPath + QStringLiteral("Img\\Temas\\") + M1.ThemeDir;
  if (!isFolder(folder)) {
    // Only M1.ThemeDir falls back. The setting ThemeSelectedDir keeps the user's choice, so the
    // theme is used again once its folder is back.
    M1.ThemeDir = kStandardTheme;
    folder = standard;
  }
  if (picturesIn(folder).isEmpty()) {
    M1.ThemeDir = kStandardTheme;
    folder = standard;
    // Position 0 and an empty series make chooseTodaysPicture draw a new order for the folder now
    // in use.
    store("ImgSeriesIndex", 0);
    store("ImgSeries", QString());
  }
  return folder;
}

// The series walks the folder's pictures in a random order, one position a day.
void frmIntro::chooseTodaysPicture(const QString& folder) {
  File1->clear();
  File1->addItems(picturesIn(folder));
  // The count also fixes the names: the series holds the numbers 1 to ImageCount and each is
  // opened as number.vdl. With 1.vdl, 2.vdl and 5.vdl the count is 3, so 3 is looked for and
  // skipped, and 5 is not reached.
  ImageCount = static_cast<int16_t>(File1->count());

  QString series = setting("ImgSeries", QString());
  int16_t position = Vb::CInt(Vb::Val(setting("ImgSeriesIndex", 0)));
  // The stored order serves only while the number of pictures is the same. When a folder goes from
  // 30 to 31 pictures, a new order of 1 to 31 is drawn and the walk begins again at position 1.
  if (series.isEmpty() || position == 0 || ImageCount != Vb::Val(setting("LastLandScapesCount", 0))) {
    CreateImgSerie();
    series = setting("ImgSeries", QString());
    position = 1;
    store("ImgSeriesIndex", position);
    store("LastLandScapesCount", ImageCount);
  }
  const QString today = Vb::Format(Clock::Now(), QStringLiteral("yymmdd"));
  // Further starts on the same day find today's date stored and keep the position. On a new day it
  // moves by one however many days have passed, from 30 back to 1 in a series of 30.
  if (setting("ImgSeriesDate", QString()) != today) {
    position = nextPosition(position, ImageCount);
    store("ImgSeriesIndex", position);
    store("ImgSeriesDate", today);
  }

  // From here on a failure leaves the form without its picture. A picture that is gone
  // is skipped for good; once every position has been tried there is none to show.
  const QStringList numbers = series.split(QLatin1Char(','));
  BackgroundNo = 0;
  QString file;
  // At most one try for each position, so the loop ends even when none of the files is there.
  for (int tried = 0; tried < ImageCount; ++tried) {
    // Positions count from 1 and the list from 0. A position beyond the list gives an empty text,
    // read as 0, whose file is looked for like the others.
    const int16_t number = Vb::CInt(Vb::Val(numbers.value(position - 1)));
    file = folder + QLatin1Char('\\') + QString::number(number) + QStringLiteral(".vdl");
    if (QFileInfo::exists(PathMapper::ToLocal(file))) {
      BackgroundNo = number;
      break;
    }
    position = nextPosition(position, ImageCount);
    // Storing the step lets the next start on the same day begin at the picture found now instead
    // of at the gap.
    store("ImgSeriesIndex", position);
  }
  // With no picture both labels stay empty, and ThemeSelectedFile keeps what it held.
  if (BackgroundNo == 0) return;
  ResumeNext([&] {
    const QPixmap shown(PathMapper::ToLocal(file));
    Image4->setPixmap(shown);
    Picture1->setPixmap(shown);
    store("ThemeSelectedFile", file);
  });
}

void frmIntro::CreateImgSerie() {
  // Numbers are drawn from this pool without being put back, so each appears exactly once in the
  // series.
  QList<int16_t> left;
  for (int16_t n = 1; n <= ImageCount; ++n) left.append(n);
  // The seed comes from Clock, so a fixed clock gives the same order again for the same count.
  QRandomGenerator random(static_cast<quint32>(Clock::Now().toMSecsSinceEpoch()));
  QStringList series;
  while (!left.isEmpty()) {
    // generateDouble stays below 1, so the index stays within the pool. From 1,2,3 a draw of 0.5
    // gives 1.5, cut to index 1, and takes the 2; the pool is then 1,3.
    const auto drawn = static_cast<qsizetype>(random.generateDouble() * double(left.size()));
    series.append(QString::number(left.takeAt(drawn)));
  }
  store("ImgSeries", series.join(QLatin1Char(',')));
}

void frmIntro::Form_Activate() {
  if (activated_) return;
  // Set before the load, so that another activation arriving while the sales window loads returns
  // at once.
  activated_ = true;
  ResumeNext([] { LayerHooks::LoadSalesWindow(); });
}

void frmIntro::ShowStatus(const QString& text) {
  if (auto* intro = qobject_cast<frmIntro*>(WindowRegistry::Find("frmIntro"))) intro->setStatus(text);
}

void frmIntro::setStatus(const QString& text) {
  lblStatus->setText(text);
  lblStatus2->setText(text);
  // Both are painted at once, because the load that reports its progress keeps the event loop
  // waiting. The shadow goes first, as it lies under the text.
  lblStatus2->repaint();
  lblStatus->repaint();
  emit statusChanged(text);
}

void frmIntro::keyPressEvent(QKeyEvent* event) {
  // Escape is kept from QDialog, which would close the form without asking; other keys go on to
  // it.
  if (event->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(event);
    return;
  }
  // The second button, No, is the default, so a stray Enter lets the start go on.
  if (Prompt::MsgBox(QStringLiteral("Confirma que desea cancelar el inicio de Vendal?"),
                     vbYesNo | vbExclamation | vbDefaultButton2) == vbYes)
    Process::End(0);
}
