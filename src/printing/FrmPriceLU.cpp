/*
 * Runs the price look-up screen: digits typed or scanned gather in CodeBuffer, and Enter sends
 * them to Find_Price, which shows an article, opens a price table or gives a message. Three timers
 * work beside it: one scrolls the banner, one brings up the message panel after a time without
 * keys, and one refreshes the clock and the text files. Article reads pass through M1.PluRec, and
 * M1.ParamStr carries the list path to a price table and a key code back. Controls and menu must
 * exist before Form_Load fills them.
 */
#include "printing/FrmPriceLU.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/CompanionPrograms.h"
#include "core/DataFiles.h"
#include "printing/PriceTableFile.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/ProgramVersion.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/KeyPreview.h"
#include "platform/MenuItems.h"
#include "platform/ModShutDown.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Process.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "printing/AbbrevCategories.h"
#include "printing/FrmPriceLU2.h"
#include "printing/FrmTablaPrec.h"
#include "printing/FrmTablaPrec3.h"

namespace {

constexpr int kWidth = 9570;
constexpr int kHeight = 7170;
constexpr int kBannerTop = 6315;
constexpr int kBannerHeight = 840;
// In twips for each tick of Timer1; at 15 twips a pixel that is 4 pixels.
constexpr int kBannerStep = 60;
// findAbbreviated collects one more than this at most, which is how Find_Price tells a full table
// from too many hits.
constexpr int kMostHits = 24;
constexpr int kSecondsPerDay = 86400;

const QString kNoPrice = QStringLiteral("--.--");
constexpr double kPricePoints = 120;
const QString kNoDigits = QStringLiteral("---");
const QString kNotFound = QStringLiteral("No se encuentra el artículo.");
const QString kHitsFile = QStringLiteral("Resultados de la Búsqueda.tmp");
const QStringList kDefaultMessages = {
    QStringLiteral("Inserte su mensaje aquí."),
    QStringLiteral("Para modificar el texto..."),
    QStringLiteral("Utilize el menú en la parte superior izquierda."),
};
const QString kDefaultBanner = QStringLiteral(
    "Inserte su mensaje aquí. Para modificar el texto, utilize el menú en la parte superior izquierda.");

// Holds the function given to InstallPriceTable. While it is empty, openPriceTable shows
// FrmTablaPrec instead.
std::function<void()>& priceTable() {
  static std::function<void()> show;
  return show;
}

void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

void setBlack(QWidget* widget) {
  // A child widget does not paint its palette's window colour by itself; without this the black
  // would not show.
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, Qt::black);
  widget->setPalette(palette);
}

QLabel* label(QWidget* parent, const QString& name, const QRect& twipsRect, double points, bool bold = true,
              Qt::Alignment align = Qt::AlignHCenter | Qt::AlignTop) {
  QLabel* made = Twips::Place(new QLabel(parent), name, twipsRect);
  made->setFont(Fonts::Font(QStringLiteral("Arial"), points, bold));
  made->setAlignment(align);
  setTextColour(made, Qt::white);
  return made;
}

QString indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index); }

int32_t secondsSinceMidnight() { return Vb::CLng(Clock::Timer()); }

void createWithLines(const QString& path, const QStringList& lines) {
  // A file that exists is left alone, so the texts a shop has edited are never replaced by the
  // defaults.
  if (QFileInfo::exists(PathMapper::ToLocal(path))) return;
  TextFile::TextWriter file(path, TextFile::TextWriter::Output);
  for (const QString& line : lines) file.Print(line);
}

}  // namespace

FrmPriceLU::FrmPriceLU(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmPriceLU"));
  buildControls();
  buildMenu();
  new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) {
    const int16_t key = std::exchange(keyCode, int16_t(0));  // the screen keeps every key
    Form_KeyDown(key, shift);
  });
  WindowRegistry::Load(this);
  Form_Load();
}

FrmPriceLU::~FrmPriceLU() = default;

// The constructor enters the window in the registry, so later calls find it there and no second
// one is made. FrmMain is the parent and so owns it.
FrmPriceLU& FrmPriceLU::Instance() {
  if (FrmPriceLU* loaded = Loaded()) return *loaded;
  return *new FrmPriceLU(&FrmMain::Instance());
}

FrmPriceLU* FrmPriceLU::Loaded() { return qobject_cast<FrmPriceLU*>(WindowRegistry::Find("FrmPriceLU")); }

void FrmPriceLU::Show() {
  show();
  raise();
  KeyHold::BroughtForward(*this);
}

void FrmPriceLU::ShowForStyle() {
  // Without the setting the style is 0, this screen. A value other than 0 or 1 shows neither.
  const double style = Vb::Val(MODULE1::GetSett(QStringLiteral("ModePriceLookUpStyle"), 0));
  if (style == 0) Instance().Show();
  if (style == 1) FrmPriceLU2::Instance().Show();
}

void FrmPriceLU::InstallPriceTable(std::function<void()> showModal) { priceTable() = std::move(showModal); }

void FrmPriceLU::buildControls() {
  resize(px(kWidth), px(kHeight));
  setBlack(this);
  Lbl3D[1] = label(this, indexed("Lbl3D", 1), {390, 360, 8790, 600}, 24);
  Lbl[0] = label(this, indexed("Lbl", 0), {2993, 1200, 3585, 600}, 24);
  Lbl[2] = label(this, indexed("Lbl", 2), {1508, 1920, 6555, 2805}, kPricePoints, true, Qt::AlignCenter);
  Lbl[1] = label(this, indexed("Lbl", 1), {443, 4800, 8685, 600}, 24);
  Lbl[3] = label(this, indexed("Lbl", 3), {4148, 5460, 1275, 660}, 27.75);
  Lbl3D[0] = label(this, indexed("Lbl3D", 0), {240, 5820, 1800, 360}, 12, true, Qt::AlignLeft | Qt::AlignTop);
  Lbl3D[2] = label(this, indexed("Lbl3D", 2), {8100, 5820, 1200, 360}, 12, true, Qt::AlignLeft | Qt::AlignTop);
  Lbl[1]->setText(QStringLiteral("------------"));
  showPrice(kNoPrice);
  Lbl[3]->setText(kNoDigits);

  Image1 = label(this, QStringLiteral("Image1"), {90, 90, 240, 240}, 12);
  Image1->setText(QStringLiteral("☰"));
  Image1->setToolTip(QStringLiteral("Menú"));
  Image1->setCursor(Qt::PointingHandCursor);
  // A label has no click signal, so eventFilter watches for the mouse button being released.
  Image1->installEventFilter(this);
  Image2 = label(this, QStringLiteral("Image2"), {7560, 5880, 240, 240}, 12);
  Image2->setText(QStringLiteral("⚠"));
  setTextColour(Image2, Qt::red);
  Image2->setToolTip(QStringLiteral("Sin Red"));
  Image2->hide();

  // Banner is a child of this strip and wider than it; the strip cuts off what lies outside while
  // the text moves.
  BannerStrip = Twips::Place(new QWidget(this), QStringLiteral("BannerStrip"), {0, kBannerTop, kWidth, kBannerHeight});
  Banner = label(BannerStrip, QStringLiteral("Banner"), {0, 0, MODULE1::kSalesAreaWidth, kBannerHeight}, 36, true,
                 Qt::AlignLeft | Qt::AlignVCenter);

  // Covers the whole screen when idle. The logo and the clock are its children, so they come and
  // go with it.
  SSPanel2 = label(this, QStringLiteral("SSPanel2"), {0, 0, kWidth, kHeight}, 27.75, false, Qt::AlignCenter);
  SSPanel2->setFont(Fonts::Font(QStringLiteral("Arial Black"), 27.75));
  SSPanel2->setWordWrap(true);
  setBlack(SSPanel2);
  LblLogo = label(SSPanel2, QStringLiteral("LblLogo"), {5400, 120, 4050, 360}, 9.75, true, Qt::AlignRight);
  QFont logo = LblLogo->font();
  logo.setItalic(true);
  LblLogo->setFont(logo);
  LblTime = label(SSPanel2, QStringLiteral("LblTime"), {120, 120, 1500, 540}, 20.25, true, Qt::AlignLeft);
  SSPanel2->hide();

  // Stays hidden: it serves as the store for the hits of an abbreviated code.
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->hide();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(20);
  connect(Timer1, &QTimer::timeout, this, &FrmPriceLU::Timer1_Timer);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(3000);
  connect(Timer2, &QTimer::timeout, this, &FrmPriceLU::Timer2_Timer);
  Timer3 = new QTimer(this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer3->setInterval(60000);
  connect(Timer3, &QTimer::timeout, this, &FrmPriceLU::Timer3_Timer);
}

void FrmPriceLU::buildMenu() {
  mnuMain = new QMenu(this);
  mnuMain->setObjectName(QStringLiteral("mnuMain"));
  // The position in this array is the number that mnuMain_Click acts on, separators included: the
  // network block is 7 and the system shutdown 11. An entry put in between would shift all that
  // follow, here and in the uses of mnuItem.
  const std::array<const char*, 12> captions = {
      "Modificar banner...",
      "Modificar Mensajes",
      "-",
      "Habilitar Rubros para cód. abreviado",
      "",
      "-",
      "Auto actualizar Vendal.exe",
      "Bloquear si no hay Red",
      "-",
      "Regresar a modo normal",
      "Salir a MS Windows            (Alt+F4)",
      "Cerrar sistema          (Ctrl+Shift+S)",
  };
  for (int i = 0; i < int(captions.size()); ++i) {
    QAction* item = MenuItems::Add(mnuMain, QString::fromUtf8(captions[i]));
    item->setObjectName(indexed("mnuItem", i));
    connect(item, &QAction::triggered, this, [this, i] { mnuMain_Click(i); });
    mnuItem[i] = item;
  }
  mnuItem[4]->setVisible(false);
  mnuItem[7]->setCheckable(true);
  mnuItem[7]->setChecked(true);
  connect(mnuMain, &QMenu::aboutToShow, this, &FrmPriceLU::mnuMain_Popup);
}

void FrmPriceLU::Form_Load() {
  MODULE1::CenterForm(this);
  Lbl3D[1]->setText(Vb::Left(M1.ShopCaption, int(M1.ShopCaption.size()) - 2));
  Lbl3D[0]->setText(Vb::Format(Clock::Today(), QStringLiteral("dd/mm/yyyy")));
  Lbl3D[2]->setText(QStringLiteral("%1.%2.%3").arg(kProgramMajor).arg(kProgramMinor).arg(kProgramRevision));
  LblLogo->setText(Lbl3D[1]->text());
  // With the value 1, which is also the default, the banner turns yellow and the Lbl labels green;
  // otherwise they keep the white that label() gave them.
  if (MODULE1::GetSett(QStringLiteral("MonoCromo"), QStringLiteral("1")) == QLatin1String("1")) {
    setTextColour(Banner, Qt::yellow);
    for (QLabel* shown : Lbl) setTextColour(shown, Qt::green);
  }
  Image2->setVisible(M1.NetDown);
  // Stored as -1 or 0. Without the setting the look-up is blocked while the network is down.
  BlockNoNet = Vb::Val(MODULE1::GetSett(QStringLiteral("BlockNoNet"), -1)) != 0;
  mnuItem[7]->setChecked(BlockNoNet);
  IdleSeconds = 60;
  Load_Tables();
  // Called by hand so that the clock, the messages and the banner are there at once; the timer's
  // first tick comes a minute later.
  Timer3_Timer();
  RubrEnabled = AbbrevCategories::ReadEnabled();
  Timer1->start();
  Timer2->start();
  Timer3->start();
}

// ---- Keys --------------------------------------------------------------------------

void FrmPriceLU::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
  // Any key clears the idle panel and still does its own work, so the first digit of a code is not
  // lost on waking the screen.
  SSPanel2->hide();
  const auto addDigit = [this](QChar digit) {
    CodeBuffer += digit;
    Lbl[0]->setText(CodeBuffer);
    MODULE1::Play_Sound(0);
  };
  // The modifiers are compared for equality, so a further one held down makes the shortcut do
  // nothing.
  if (KeyCode == 115) {
    if (Shift == KeyCodes::kAltMask) mnuMain_Click(10);
  } else if (KeyCode == 83) {
    if (Shift == (KeyCodes::kCtrlMask | KeyCodes::kShiftMask)) mnuMain_Click(11);
  } else if (KeyCode == 77) {
    if (Shift == KeyCodes::kCtrlMask) mnuMain->popup(mapToGlobal(QPoint(px(180), px(180))));
  } else if (KeyCode == KeyCodes::vbKeyReturn) {
    MODULE1::Play_Sound(0);
    MODULE1::Play_Sound(13);
    Find_Price();
  } else if (KeyCode >= KeyCodes::vbKeyNumpad0 && KeyCode <= KeyCodes::vbKeyNumpad9) {
    // The number pad codes lie 48 above the digit characters: key 101 gives 53, which is "5".
    addDigit(QChar(KeyCode - 48));
  } else if (KeyCode >= KeyCodes::vbKey0 && KeyCode <= KeyCodes::vbKey9) {
    addDigit(QChar(KeyCode));
  }
  // Set for ignored keys too, and after the key's work is done, so the time spent in a price table
  // does not count as idle.
  LastKeyTime = secondsSinceMidnight();
}

bool FrmPriceLU::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
    Image1_Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// A close request while the screen is loaded is the user's Alt+F4: it leaves the program
// as the key does; the program's own unload closes the screen.
void FrmPriceLU::closeEvent(QCloseEvent* event) {
  if (!WindowRegistry::IsLoaded(this)) return QWidget::closeEvent(event);
  event->ignore();
  mnuMain_Click(10);
}

void FrmPriceLU::Image1_Click() { mnuMain->popup(Image1->mapToGlobal(QPoint(0, Image1->height()))); }

// ---- Look-up -----------------------------------------------------------------------

void FrmPriceLU::Find_Price() {
  if (M1.NetDown && BlockNoNet) {
    showMessage(QStringLiteral("No hay Red!"));
    return;
  }
  // Assigned codes are tried first, so one of them wins over an article with the same code.
  // Load_Tables stores its keys in upper case, hence the conversion.
  const auto table = PriceTables.constFind(CodeBuffer.toUpper());
  if (table != PriceTables.cend()) {
    // Emptied before the table opens, because openPriceTable may type the first digit of the next
    // code into the buffer. Clearing it afterwards would lose that digit.
    CodeBuffer.clear();
    openPriceTable(PriceTableFile::Folder() + *table);
    return;
  }
  bool found = false;
  if (CodeBuffer.size() > 4) {
    QString code = CodeBuffer;
    found = MODULE1::Get_Plu(code, false);
  } else {
    // Short codes are filled to four digits from the left: "27" becomes "0027".
    found = findAbbreviated(Vb::Right(QStringLiteral("0000") + CodeBuffer, 4));
    // Two to 24 hits open as a table to choose from. None, or 25, ends in the not-found message.
    if (!found && List1->count() > 1 && List1->count() <= kMostHits) {
      writeHits();
      CodeBuffer.clear();
      openPriceTable(M1.DataPath + kHitsFile);
      return;
    }
  }
  if (found)
    showArticle();
  else
    showMessage(kNotFound);
  CodeBuffer.clear();
}

// The hits go to List1; exactly one hit is read into PluRec and counts as found.
// Counting stops past the most a price table shows, which is not found either way.
bool FrmPriceLU::findAbbreviated(const QString& code) {
  List1->clear();
  // The comma ties the four digits to the end of an index entry, so the same digits inside a code
  // do not match.
  const QString pattern = code + QLatin1Char(',');
  const QString index = M1.CodeIndex;  // a read may reload the index
  for (qsizetype hit = index.indexOf(pattern, 0, Qt::CaseInsensitive);
       hit >= 0 && List1->count() <= kMostHits; hit = index.indexOf(pattern, hit + 1, Qt::CaseInsensitive)) {
    // An entry has 13 characters and the match starts at its tenth, so fewer than nine before it
    // cannot be a whole entry. In "0000000000027," the pattern "0027," is found at 9 and the entry
    // starts at 0.
    if (hit < 9) continue;
    QString articleCode = index.mid(hit - 9, 13);  // the entry that ends at the hit
    // An entry whose article cannot be read is left out and does not count as a hit.
    if (!MODULE1::Get_Plu(articleCode, false)) continue;
    if (AbbrevCategories::IsEnabled(RubrEnabled, M1.PluRec.Guia))
      List1->addItem(MODULE1::CodeText(M1.PluRec.Codigo));
  }
  if (List1->count() != 1) return false;
  // Read again, because M1.PluRec holds the last article tried, which may be one that the category
  // filter turned away.
  QString single = List1->item(0)->text();
  return MODULE1::Get_Plu(single, false);
}

// The hits as a selection list file: the count, then one code a line, in the print form
// of numbers.
void FrmPriceLU::writeHits() {
  QString text = Vb::Str(List1->count()) + QStringLiteral(" \r\n");
  // The detour through a number drops leading zeros, and Str puts a blank before a positive
  // number: "0000000000027" is written as " 27 ".
  for (int i = 0; i < List1->count(); ++i) text += Vb::Str(Vb::Val(List1->item(i)->text())) + QStringLiteral(" \r\n");
  TextFile::WriteTextAtomically(M1.DataPath + kHitsFile, text);
}

// The table closes on any key and hands its code back, so that the first digit of the
// next code is not lost; the screen then shows what it showed before.
void FrmPriceLU::openPriceTable(const QString& listPath) {
  // The same field brings the answer back, so what it held before the call is lost.
  M1.ParamStr = listPath;
  const bool hits = listPath.endsWith(kHitsFile);
  if (priceTable())
    priceTable()();
  else
    FrmTablaPrec::ShowTable(this);
  // Must come before the key is handed on, since showMessage empties CodeBuffer and would take the
  // new digit with it.
  if (hits) showMessage({});
  // The table answers with a key code as text: "53" acts as if 5 had been pressed. An empty answer
  // presses nothing.
  if (!M1.ParamStr.isEmpty()) Form_KeyDown(int16_t(Vb::CInt(Vb::Val(M1.ParamStr))), 0);
}

// The price in the design's size, or smaller where the panel would not hold it: a price
// of many figures shows whole, never its middle digits.
void FrmPriceLU::showPrice(const QString& price) {
  Lbl[2]->setFont(Fonts::Fitting(Fonts::Font(QStringLiteral("Arial"), kPricePoints, true), price,
                                 Lbl[2]->contentsRect().width()));
  Lbl[2]->setText(price);
}

void FrmPriceLU::showArticle() {
  // Shows what the last Get_Plu left in M1.PluRec, so no other article may be read between the
  // look-up and this call.
  const QString code = MODULE1::CodeText(M1.PluRec.Codigo);
  Lbl[1]->setText(Vb::Trim(M1.PluRec.DescLarga));
  showPrice(Vb::Format(Amounts::FromSingle(M1.PluRec.Precio), M1.MoneyFormat));
  // Example: "0000000123456" has 13 characters and shows "123", its characters 8 to 10; the
  // shorter "00123456" shows "234", its characters 4 to 6.
  Lbl[3]->setText(code.size() == 13 ? Vb::Mid(code, 8, 3) : Vb::Mid(code, 4, 3));
  Lbl[0]->setText(code);
}

void FrmPriceLU::showMessage(const QString& text) {
  Lbl[1]->setText(text);
  showPrice(kNoPrice);
  Lbl[3]->setText(kNoDigits);
  Lbl[0]->clear();
  // Drops the digits typed so far as well, so the next key starts a new code.
  CodeBuffer.clear();
}

// ---- Files ---------------------------------------------------------------------------

// Pairs of lines: a list file name, then the code assigned to it. The pairs read before a
// missing file, a repeated code or a damaged line are kept.
void FrmPriceLU::Load_Tables() {
  // Emptied first, so that a file that cannot be read leaves no assigned tables.
  PriceTables.clear();
  QStringList lines;
  try {
    lines = TextFile::ReadLines(PriceTableFile::FilePath());
  } catch (const VbError&) {
    return;
  }
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Blank lines are skipped where a file name is expected. The line right after a name is taken
    // as its code, even when blank.
    if (lines[i].isEmpty()) continue;
    if (i + 1 >= lines.size()) return;
    const QString key = lines[i + 1].toUpper();
    if (PriceTables.contains(key)) return;
    PriceTables.insert(key, lines[i]);
    // Steps over the code line, so that the loop goes on with the next name.
    ++i;
  }
}

void FrmPriceLU::Load_Messages() {
  try {
    // Runs with each tick of Timer3, so an edited file shows on the screen within about a minute.
    const QString messages = MODULE1::DataFile(10);
    createWithLines(messages, kDefaultMessages);
    Messages.clear();
    // The first three letters alone decide, in either case: any line beginning with "rem" is taken
    // as a remark and not shown.
    for (const QString& line : TextFile::ReadLines(messages))
      if (!line.isEmpty() && Vb::Left(line, 3).toUpper() != QLatin1String("REM")) Messages << Vb::Trim(line);
    loadBanner();
  } catch (const VbError&) {
    // the screen keeps the messages and banner it had
  }
}

// Two copies of the text on a strip one sales area wider than one copy: scrolled by one
// copy, the second copy stands where the first began, so the text runs without a jump.
void FrmPriceLU::loadBanner() {
  const QString banner = MODULE1::DataFile(9);
  createWithLines(banner, {kDefaultBanner});
  const QString text = TextFile::ReadFirstLine(banner);
  const QString once = text + QStringLiteral(" - ");
  // Measured with the separator included, as the distance from the start of the first copy to the
  // start of the second.
  const int span = twips(QFontMetrics(Banner->font()).horizontalAdvance(once));
  Banner->setText(once + text);
  Banner->resize(px(span + MODULE1::kSalesAreaWidth), Banner->height());
  BannerSpan = span;
}

// ---- Timers --------------------------------------------------------------------------

void FrmPriceLU::Timer1_Timer() {
  Timer1->setInterval(11);
  // With a span of 6000 the strip runs 0, -60 and so on to -6000, where the second copy stands at
  // the left edge; the next step would pass it, so it goes back to 0.
  setBannerLeft(bannerLeft_ - kBannerStep < -BannerSpan ? 0 : bannerLeft_ - kBannerStep);
}

void FrmPriceLU::setBannerLeft(int twipsLeft) {
  // The position is kept in twips and not read back from the widget, so rounding to pixels does
  // not add up.
  bannerLeft_ = twipsLeft;
  Banner->move(px(twipsLeft), 0);
}

// The seconds since midnight start again at midnight: a key before it still counts.
void FrmPriceLU::Timer2_Timer() {
  // Example: a key at 86390 and a tick at 20 give 20 - 86390 + 86400 = 30 seconds. Adding the day
  // keeps the remainder from being negative.
  const int32_t idle = (secondsSinceMidnight() - LastKeyTime + kSecondsPerDay) % kSecondsPerDay;
  if (idle > IdleSeconds) {
    SSPanel2->show();
    SSPanel2->raise();
  }
  // The messages move on even while the panel is hidden, so it may come up with any of them.
  Next_Message();
}

void FrmPriceLU::Timer3_Timer() {
  LblTime->setText(Vb::Format(Clock::Now(), QStringLiteral("hh:mm")));
  Load_Messages();
}

// A messages file shortened while the screen runs starts the round again; with no
// message at all the panel shows the shop's name alone.
void FrmPriceLU::Next_Message() {
  if (MessageIndex >= Messages.size()) MessageIndex = 0;
  SSPanel2->setText(Messages.value(MessageIndex));
  // With three messages the index runs 0, 1, 2, 0. With none, the size less one is -1 and the
  // index stays at 0.
  MessageIndex = MessageIndex + 1 > Messages.size() - 1 ? 0 : int16_t(MessageIndex + 1);
}

// ---- Menu ----------------------------------------------------------------------------

void FrmPriceLU::mnuMain_Popup() { mnuItem[6]->setEnabled(M1.StationMode != 1); }

void FrmPriceLU::showStatus(const QString& text) {
  Lbl[1]->setText(text);
  // Painted at once, because the action that follows may end the program before the event loop
  // gets to draw the text.
  Lbl[1]->repaint();
}

void FrmPriceLU::mnuMain_Click(int Index) {
  switch (Index) {
    case 0: Shell::Open(MODULE1::DataFile(9)); return;
    case 1: Shell::Open(MODULE1::DataFile(10)); return;
    case 3: {
      // The timers rest while the category window is open, so the idle panel does not come up and
      // no file is read behind it.
      for (QTimer* timer : {Timer1, Timer2, Timer3}) timer->stop();
      // The pointer turns null if the window is destroyed while it is shown, so the test below
      // does not touch a deleted window.
      QPointer<FrmTablaPrec3> categories = new FrmTablaPrec3(this);
      Modal::ShowModal(categories);
      if (categories && WindowRegistry::IsLoaded(categories)) WindowRegistry::Unload(categories);
      for (QTimer* timer : {Timer1, Timer2, Timer3}) timer->start();
      return;
    }
    case 6:
      showStatus(QStringLiteral("Cerrando para actualización..."));
      // A station without the service tool is told so and keeps answering.
      if (CompanionPrograms::StartOrReport(CompanionPrograms::kServiceTool, {QStringLiteral("0")})) Process::End(0);
      return;
    case 7:
      BlockNoNet = !BlockNoNet;
      // Written in the -1 or 0 form that Form_Load reads at the next start.
      MODULE1::SaveSett(QStringLiteral("BlockNoNet"), BlockNoNet ? -1 : 0);
      mnuItem[7]->setChecked(BlockNoNet);
      return;
    case 9:
      showStatus(QStringLiteral("Regresando a modo normal..."));
      MODULE1::SaveSett(QStringLiteral("ModePriceLookUp"), QStringLiteral("No"));
      M1.PriceLookUpMode = QStringLiteral("No");
      MODULE1::Restart_App();
    case 10:
      showStatus(QStringLiteral("Cerrando Vorantek Vendal..."));
      FrmMain::Instance().MnuFile_Click(13);
      return;
    case 11:
      showStatus(QStringLiteral("Cerrando MS Windows..."));
      ModShutDown::ShutDownWindows(2, true, true);
      return;
    // Separators and the hidden entry 4 have no action and end here.
    default: return;
  }
}
