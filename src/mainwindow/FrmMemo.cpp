/*
 * Shows one memo as a note window and keeps its MemoBook row in step with what is on the note. The
 * constructor builds the three pages, then Form_Load adds a row or reads an existing one, which
 * gives Tag the Id that storeRow needs. After that the user's changes reach the row through
 * storeRow, which collects text, place, rule and pin from the controls. Closing runs through
 * closeEvent to Form_Unload, which stores once more and tells the sales window. That window is
 * looked up at each use and may be absent, so its pointer is tested before it is used.
 */
#include "mainwindow/FrmMemo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ArticleFile.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "office/MemoBook.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

namespace {

// The note as designed, and the least it may be made.
constexpr int kWidth = 2820, kHeight = 3150, kMinWidth = 2250, kMinHeight = 1230;
// Twips, like the sizes above; resizeEvent takes the insets off the note's own size.
constexpr int kLabelHeight = 240, kMargin = 60, kRightInset = 135, kBottomInset = 375;
constexpr int kBulletIndent = 180;  // twips
// How many settings are read for the station list: SlaveName1 to SlaveName10.
constexpr int kSlaveNames = 10;
// These numbers follow the order of the addTab calls in the constructor; moving a page means
// changing them too.
constexpr int kMemoTab = 0, kRuleTab = 1, kOptionsTab = 2;
// Positions in Command1, and so also the order of the captions in buildOptionsPage.
constexpr int kHide = 0, kDelete = 1, kPrint = 2;
constexpr int16_t kStandardPrinter = 0;

// The sales window, when it is loaded; a memo closing after it has nothing to tell it.
FrmMain* salesWindow() { return qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain")); }

// Wraps a control in a page with a margin. The layout makes the page the parent of the content,
// and addTab then gives the page to the tab widget, so neither needs deleting by hand.
QWidget* page(QWidget* content) {
  auto* made = new QWidget;
  auto* layout = new QVBoxLayout(made);
  layout->setContentsMargins(px(60), px(60), px(60), px(60));
  layout->addWidget(content);
  return made;
}

// Changes a copy of the palette, which has no effect until it is set back on the widget.
void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace

// Builds the controls first, loads the memo next and connects the storing signals last, so that
// filling the controls does not write the row.
FrmMemo::FrmMemo(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmMemo"));
  setMinimumSize(px(kMinWidth), px(kMinHeight));
  resize(px(kWidth), px(kHeight));
  SSRibbon1 = Twips::Place(new QToolButton(this), QStringLiteral("SSRibbon1"), {0, 0, 240, 240});
  SSRibbon1->setCheckable(true);
  SSRibbon1->setText(QStringLiteral("•"));
  SSRibbon1->setToolTip(QStringLiteral("Siempre visible"));
  Label2 = new QLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setTextColour(Label2, Qt::blue);
  Label2->installEventFilter(this);
  // Made without a parent; page() below gives it one.
  txt = new QTextEdit;
  txt->setObjectName(QStringLiteral("txt"));
  txt->setFont(Fonts::Font(QStringLiteral("Arial"), 8.25));
  txt->installEventFilter(this);
  // A hidden label that holds the rule's number. It starts at "0", the value a new memo keeps
  // until another rule is clicked.
  lblOpt = new QLabel(QStringLiteral("0"), txt);
  lblOpt->setObjectName(QStringLiteral("lblOpt"));
  lblOpt->hide();
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->addTab(page(txt), QStringLiteral("&Memo"));
  auto* rule = new QWidget;
  buildRulePage(rule);
  SSTab1->addTab(rule, QStringLiteral("&Recordar"));
  auto* options = new QWidget;
  buildOptionsPage(options);
  SSTab1->addTab(options, QStringLiteral("&Opciones"));
  SSTab1->setUsesScrollButtons(false);
  SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 4px; }"));
  // The preview gets the keys ahead of the controls, so Esc works wherever the focus is. As a
  // child of the note it is destroyed with it.
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
  // Changes made by the user from here on are kept in the row at once.
  connect(SSRibbon1, &QToolButton::clicked, this, &FrmMemo::SSRibbon1_Click);
  // currentChanged is also sent when the first page is added, and dateChanged when loadMemo sets
  // the date. Connected any earlier, they would store a row that is not yet loaded.
  connect(SSTab1, &QTabWidget::currentChanged, this, &FrmMemo::SSTab1_Click);
  connect(DTPicker1, &QDateEdit::dateChanged, this, [this] { ResumeNext([this] { storeRow(); }); });
  for (QCheckBox* day : Chk) connect(day, &QCheckBox::clicked, this, [this] { ResumeNext([this] { storeRow(); }); });
}

void FrmMemo::buildRulePage(QWidget* rulePage) {
  const std::array<const char*, 4> captions = {"&Siempre", "&Los días:", "E&l día:", "&Sólo a petición."};
  const std::array<int, 4> tops = {60, 300, 1020, 1560};
  for (int i = 0; i < 4; ++i) {
    // Radio buttons with the same parent exclude one another, so no group is needed. The position
    // i is the rule's number passed to Option1_Click.
    Option1[i] = Twips::Place(new QRadioButton(QString::fromUtf8(captions[i]), rulePage),
                              QStringLiteral("Option1_%1").arg(i), {60, tops[i], 2400, 255});
    connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  // Each weekday's name stands over its box, Sunday in red.
  const std::array<const char*, 7> names = {"Do", "Lu", "Ma", "Mi", "Ju", "Vi", "Sa"};
  // Each day stands 300 twips further right: Wednesday, day 3, has its name at 1170 and its box at
  // 1200.
  for (int day = 0; day < 7; ++day) {
    auto* name = Twips::Place(new QLabel(QLatin1String(names[day]), rulePage), QStringLiteral("LabelDay_%1").arg(day),
                              {270 + 300 * day, 540, 300, 210});
    name->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 7));
    if (day == 0) setTextColour(name, Qt::red);
    Chk[day] = Twips::Place(new QCheckBox(rulePage), QStringLiteral("Chk_%1").arg(day), {300 + 300 * day, 750, 240, 225});
  }
  DTPicker1 = Twips::Place(new QDateEdit(rulePage), QStringLiteral("DTPicker1"), {300, 1260, 1980, 285});
  DTPicker1->setDisplayFormat(QStringLiteral("ddd dd/MMM/yy"));
  DTPicker1->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
  DTPicker1->setCalendarPopup(true);
}

void FrmMemo::buildOptionsPage(QWidget* optionsPage) {
  const std::array<const char*, 3> captions = {"&Ocultar sólo por hoy", "Eliminar &Definitivamente", "&Imprimir"};
  for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
    // The buttons are 405 twips apart, with tops at 60, 465 and 870.
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[i]), optionsPage),
                               QStringLiteral("Command1_%1").arg(i), {60, 60 + 405 * i, 2400, 360});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  // A white copy of the caption, 15 twips lower and to the right. It is made first so that the
  // dark one lies over it and it looks like a shadow.
  auto* shadow = Twips::Place(new QLabel(QStringLiteral("Enviar a:"), optionsPage), QStringLiteral("Label1_1"),
                              {75, 1320, 1500, 225});
  setTextColour(shadow, Qt::white);
  Twips::Place(new QLabel(QStringLiteral("Enviar a:"), optionsPage), QStringLiteral("Label1_0"), {60, 1305, 1500, 225});
  Combo1 = Twips::Place(new QComboBox(optionsPage), QStringLiteral("Combo1"), {60, 1545, 2400, 315});
  // activated comes only from the user's choice, so setting the index to -1 in code never sends a
  // memo.
  connect(Combo1, &QComboBox::activated, this, &FrmMemo::Combo1_Click);
}

// ---- Load and close -------------------------------------------------------------------

void FrmMemo::Form_Load() {
  MODULE1::CenterForm(this);
  // Done before loading, so that a new memo starts with a bullet; loadMemo repeats it when the
  // stored text is empty.
  setBulletMode();
  FrmMain* main = salesWindow();
  // Without a sales window the value is empty, which leads to a new memo.
  const QVariant wanted = main ? main->paramFrmMemo : QVariant();
  if (wanted.toString().isEmpty()) {
    const QDateTime now = Clock::Now();
    // The row is added at once, not at the first change, because storeRow needs an Id to write to.
    Tag = MemoBook::Add(twipsGeometry(), now);
    Label2->setText(MODULE1::DayTimeText(now));
    // setChecked sends no clicked signal, so this does not reach Option1_Click; the call further
    // down sets the weekdays and the date.
    Option1[MemoBook::Always]->setChecked(true);
    DTPicker1->setDate(now.date());
  } else {
    Tag = wanted.toLongLong();
    loadMemo();
  }
  for (int n = 1; n <= kSlaveNames; ++n) {
    // Numbers without a name are skipped, so the list may have gaps in its numbering: SlaveName1
    // and SlaveName4 alone make two entries.
    const QString station = MODULE1::GetSett(QStringLiteral("SlaveName") + QString::number(n), QString());
    if (!station.isEmpty()) Combo1->addItem(station);
  }
  Combo1->setCurrentIndex(-1);
  // Called with the number lblOpt already holds, it only enables or disables the weekdays and the
  // date and returns before storing.
  Option1_Click(lblOpt->text().toInt());
  txt->setFocus();  // the memo's page is on show: its text takes the keys, not the pin before it
}

// A memo deleted meanwhile shows as an empty note; closing it stores nothing.
void FrmMemo::loadMemo() {
  const std::optional<QSqlRecord> memo = MemoBook::Find(id());
  if (!memo) return;
  const QRect place = MemoBook::Geometry(*memo);
  // The row keeps twips, the window needs pixels; twipsGeometry does the reverse when storing.
  setGeometry(px(place.x()), px(place.y()), px(place.width()), px(place.height()));
  txt->setHtml(memo->value(QStringLiteral("Texto")).toString());
  // setHtml replaces the whole content, and with it the bullet made before loading.
  if (txt->document()->isEmpty()) setBulletMode();
  Label2->setText(memo->value(QStringLiteral("Fecha")).toString());
  const MemoBook::Rule rule = MemoBook::ReadRule(*memo);
  // A number outside 0 to 3 leaves the four buttons unchecked, but lblOpt still takes it, so
  // storing writes back the same number until the user picks a rule.
  if (rule.Mode >= 0 && rule.Mode < static_cast<int>(Option1.size())) Option1[rule.Mode]->setChecked(true);
  lblOpt->setText(QString::number(rule.Mode));
  for (int day = 0; day < 7; ++day) Chk[day]->setChecked(rule.Weekdays[day]);
  // A memo with no date of its own offers today in the picker.
  DTPicker1->setDate(rule.Day.isValid() ? rule.Day : Clock::Today());
  SSRibbon1->setChecked(MemoBook::OnTop(*memo));
  setPinned(SSRibbon1->isChecked());
}

// Every paragraph a bullet, indented as the note was designed.
void FrmMemo::setBulletMode() {
  // Turns all paragraphs now in the document into one list. Paragraphs added later with Enter
  // carry on the format of the one before, so this is not needed for each line.
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListDisc);
  bullets.setIndent(1);
  txt->document()->setIndentWidth(px(kBulletIndent));
  QTextCursor cursor(txt->document());
  cursor.select(QTextCursor::Document);
  cursor.createList(bullets);
}

QRect FrmMemo::twipsGeometry() const { return {twips(x()), twips(y()), twips(width()), twips(height())}; }

void FrmMemo::storeRow() {
  // The number comes from lblOpt and not from the radio buttons. Typed text is not stored at each
  // key, but at Enter, at a change of tab and at the other actions that call this. Most callers
  // wrap it in ResumeNext; printMemo and Combo1_Click do not, so there an error stops the action.
  MemoBook::Rule rule;
  rule.Mode = lblOpt->text().toInt();
  for (int day = 0; day < 7; ++day) rule.Weekdays[day] = Chk[day]->isChecked();
  rule.Day = DTPicker1->date();
  MemoBook::Store(id(), txt->toHtml(), twipsGeometry(), rule, SSRibbon1->isChecked());
}

// Every step goes on whatever the one before it met.
void FrmMemo::Form_Unload() {
  // Stored before the sales window is looked for, so the row is kept even when that window is
  // gone.
  ResumeNext([this] { storeRow(); });
  FrmMain* main = salesWindow();
  if (!main) return;
  // Must come before the test for an empty list, or this note would still count as waiting.
  main->PendingMemos.removeAll(this);
  // With this flag set the sales window's icon and the other memos are left alone.
  if (main->UnloadModeMemo) return;
  // With the last memo gone the icon disappears; while others wait, the icon's click is run for
  // them.
  if (main->PendingMemos.isEmpty())
    main->IconMemo->hide();
  else
    ResumeNext([main] { main->IconMemo_Click(); });
}

void FrmMemo::closeEvent(QCloseEvent* event) {
  // The flag is set before Form_Unload runs, so a second close event, even one arriving meanwhile,
  // does not store or tell the sales window again.
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
  }
  if (WindowRegistry::IsLoaded(this)) WindowRegistry::Unload(this);
  event->accept();
}

void FrmMemo::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Works in twips and converts at the end. A note of 2820 by 3150 gives the date label 2820 - 135
  // - 300 = 2385 wide, and the tabs 2685 by 2775.
  const int width = twips(this->width());
  const int height = twips(this->height());
  Label2->setGeometry(px(300), 0, px(width - kRightInset - 300), px(kLabelHeight));
  SSTab1->setGeometry(px(kMargin), px(kLabelHeight + kMargin), px(width - kRightInset),
                      px(height - kBottomInset));
  fitTabs();
}

// The tabs' captions keep the window's font while the three fit across the note, and take a
// smaller size only as far as a narrower note needs.
void FrmMemo::fitTabs() {
  QTabBar& tabs = *SSTab1->tabBar();
  // Back to the window's font first: measuring with a size reduced earlier would keep the captions
  // small after the note is widened.
  tabs.setFont(font());
  QString captions;
  // The & marks a shortcut and is not drawn, so it is left out of the measured text.
  for (int i = 0; i < tabs.count(); ++i) captions += tabs.tabText(i).remove(QLatin1Char('&'));
  // What the tabs need besides their text. With a hint of 170 pixels and captions of 134, the
  // frames take 36, and a tab widget 150 wide leaves 114 for the text.
  const int frames = tabs.sizeHint().width() - tabs.fontMetrics().horizontalAdvance(captions);
  tabs.setFont(Fonts::Fitting(font(), captions, SSTab1->width() - frames));
}

// ---- The rule, the pin and the tabs ---------------------------------------------------

void FrmMemo::Option1_Click(int Index) {
  // The weekdays can be set only under the weekday rule and the date only under the date rule;
  // disabled controls keep their values, and storeRow still writes them.
  for (QCheckBox* day : Chk) day->setEnabled(Index == MemoBook::OnWeekdays);
  DTPicker1->setEnabled(Index == MemoBook::OnDate);
  // Clicking the rule already in force stores nothing; this also ends the call from Form_Load.
  if (lblOpt->text() == QString::number(Index)) return;
  lblOpt->setText(QString::number(Index));
  ResumeNext([this] { storeRow(); });
}

void FrmMemo::SSRibbon1_Click() {
  setPinned(SSRibbon1->isChecked());
  ResumeNext([this] { storeRow(); });
}

void FrmMemo::setPinned(bool pinned) {
  // Leaves early when the flag is already right, since changing it would hide the window for
  // nothing.
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == pinned) return;
  // Read before the flag changes, because afterwards the window is hidden in either case. A note
  // still being loaded is not shown early.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, pinned);
  if (shown) show();  // a window whose flags change is hidden by the toolkit
}

void FrmMemo::SSTab1_Click(int tab) {
  // Stored at a change to any tab, so text just typed is in the row before the rule or option
  // buttons are used.
  ResumeNext([this] { storeRow(); });
  if (tab == kMemoTab) txt->setFocus();
  if (tab == kRuleTab) Option1[0]->setFocus();
  if (tab == kOptionsTab) Command1[kHide]->setFocus();
}

// ---- Keys and the mouse ---------------------------------------------------------------

// Esc puts every note away but the pinned ones, and brings the sales window forward.
void FrmMemo::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  // KeyCode is a reference, so the 0 goes back to the key preview that called.
  KeyCode = 0;
  MODULE1::Play_Sound(0);
  ResumeNext([this] { storeRow(); });
  FrmMain* main = salesWindow();
  if (!main) return;
  // The notes are hidden, not closed: they stay in PendingMemos and Form_Unload does not run for
  // them.
  for (FrmMemo* memo : main->PendingMemos)
    if (!memo->SSRibbon1->isChecked()) memo->hide();
  main->show();
  main->raise();
  KeyHold::BroughtForward(*main);
}

bool FrmMemo::eventFilter(QObject* watched, QEvent* event) {
  // The date label serves as the note's caption bar. Returning true keeps the press from the label
  // itself.
  if (watched == Label2 && event->type() == QEvent::MouseButtonPress) {
    MODULE1::DragForm(this, *static_cast<QMouseEvent*>(event), Label2);
    return true;
  }
  // Enter is not swallowed: after txt_Enter the event goes on to the text control.
  if (watched == txt && event->type() == QEvent::KeyPress &&
      KeyCodes::KeyCode(*static_cast<QKeyEvent*>(event)) == KeyCodes::vbKeyReturn)
    txt_Enter();  // the line break goes in afterwards
  return QWidget::eventFilter(watched, event);
}

void FrmMemo::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}

// Enter in the text: the last line, when it is an article code, is sold and taken out;
// otherwise its first letter becomes a capital. The row is kept either way.
void FrmMemo::txt_Enter() {
  // Kept as a number because the edits below change the text, and put back at the end.
  const int caret = txt->textCursor().position();
  // The last paragraph is looked at wherever the caret stands. The cursor made from it starts at
  // its first character.
  QTextBlock line = txt->document()->lastBlock();
  const QString text = line.text();
  bool sold = false;
  FrmMain* main = salesWindow();
  QTextCursor cursor(line);
  if (main && MODULE1::IsEan(text)) {
    // The code has to be in EntryBuffer before Add_Plu is called, which takes no argument.
    M1.EntryBuffer = text;
    main->Add_Plu();
    sold = true;
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (line.previous().isValid()) {  // the line break before the code goes too
      // A block's length counts its line break, so this is the place of the break itself. With
      // "Pan" above the code, the block starts at 0 with length 4, the selection starts at 3, and
      // break and code go together.
      cursor.setPosition(line.previous().position() + line.previous().length() - 1);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
  } else if (!text.isEmpty() && MODULE1::UcFirst(text) != text) {
    // Only the first letter is replaced, so "pan" becomes "Pan" and the rest of the line is not
    // touched.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.insertText(MODULE1::UcFirst(text).left(1));
  }
  ResumeNext([this] { storeRow(); });
  QTextCursor back = txt->textCursor();
  // Taking out a code may leave the caret beyond the end. characterCount includes the closing
  // paragraph mark, so the last valid place is one less: after "Pan" and a code of 13 digits,
  // caret 17 becomes 3.
  back.setPosition(std::min(caret, txt->document()->characterCount() - 1));
  txt->setTextCursor(back);
  // After a sale the sales window comes to the front; after a plain Enter the note keeps the keys.
  if (sold && main) {
    main->raise();
    KeyHold::BroughtForward(*main);
  }
}

// ---- The buttons and sending ----------------------------------------------------------

void FrmMemo::Command1_Click(int Index) {
  try {
    // Printing leaves the note open; hiding and deleting go on to close() below. If either fails,
    // the message is shown and the note stays.
    if (Index == kPrint) {
      printMemo();
      return;
    }
    if (Index == kHide) MemoBook::HideForToday(id(), Clock::Now());
    if (Index == kDelete) MemoBook::Delete(id());
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmMemo.Command1_Click")));
    return;
  }
  close();
}

// On the receipt printer only: the standard printer has no memo printout, and with no
// printer nothing happens.
void FrmMemo::printMemo() {
  // Called without ResumeNext: an error here goes to the handler in Command1_Click and nothing is
  // printed.
  storeRow();
  const int16_t kind = FS.PrinterKind[0];
  if (kind == kStandardPrinter) {
    Prompt::MsgBox(QStringLiteral("Función aún no implementada."), vbOKOnly);
    return;
  }
  FrmMain* main = salesWindow();
  // A negative kind means there is no printer; 0 was dealt with above, so only positive kinds get
  // past this line.
  if (kind < 0 || !main) return;
  main->PrintDummyDoc();
  PFiscal::Open_NonFiscal();
  PFiscal::Print_NonFiscalText(QStringLiteral("-MEMO-"), 1);
  PFiscal::Feed_Paper();
  // The text is broken to the receipt's width, the same width as the closing row of dashes.
  for (const QString& line : MemoBook::PrintLines(txt->toPlainText(), M1.ReceiptWidth))
    PFiscal::Print_NonFiscalText(line, 0);
  PFiscal::Print_NonFiscalText(QString(M1.ReceiptWidth, QLatin1Char('-')), 0);
  PFiscal::Close_NonFiscal();
  if (M1.FinalHeaderOn) main->Print_FinalHeader();
}

void FrmMemo::Combo1_Click() {
  // Read before the index is reset, since resetting empties currentText.
  const QString station = Combo1->currentText();
  Combo1->setCurrentIndex(-1);
  if (station.isEmpty()) return;
  try {
    // The row is brought up to date first, so that the copy has the text now on the note. The
    // other station is told only after the copy has been made; an error in either step skips the
    // rest.
    storeRow();
    MemoBook::CopyTo(id(), station);
    if (FrmMain* main = salesWindow()) main->CommandToNet(QStringLiteral("SendMemo"), station);
  } catch (const VbError&) {
    Prompt::MsgBox(
        QStringLiteral("No se pudo completar el envío. La PC destino no está lista o la ruta no es válida."),
        vbCritical);
    return;
  }
  Prompt::MsgBox(QStringLiteral("El envío se ha realizado exitosamente."), vbExclamation);
}
