/*
 * Edits one option of a page in a dialog whose input depends on the row's edit kind. The
 * constructor builds all the controls hidden or empty, then prepare() reads the row, its shown
 * value and its key combination from the page, fills the matching input and lets
 * showEditorControls() reveal it. Browsing, key capture and the printer-line preview change only
 * the dialog and the preview file. The page itself changes in accept(), which checks free text
 * first, then writes the value, the key combination and, for some rows, a neighbouring caption or
 * the receipt width.
 */
#include "options/FrmOpciones2.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include "core/Module1State.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "options/FrmOpciones.h"
#include "options/OptionEditing.h"
#include "options/OptionGroups.h"
#include "options/OptionRanges.h"
#include "options/OptionRules.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Sound.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"

namespace {

// VB colour numbers hold blue in the high byte and red in the low one, so this is red FF, green
// FF, blue C0: a pale yellow.
constexpr uint32_t kInputBackColor = 0x00C0FFFF;
constexpr uint32_t kRulerColor = 0x00C0C000;
// Each digit stands at a multiple of ten and each apostrophe at a five between them: the 1 is
// column 10, the last apostrophe column 45.
const QString kRuler = QStringLiteral("....'....1....'....2....'....3....'....4....'");
const QString kPreviewFile = QStringLiteral("PctFiscalPrev.tmp");
// These names are matched, ignoring case, against the row's GroupName to choose what browse() and
// accept() do. Renaming a group in the option table without changing it here would send its rows
// down the general file path.
const QString kMachinesGroup = QStringLiteral("Registro de Máquinas");
const QString kNetworkGroup = QStringLiteral("Red");
const QString kShortcutGroup = QStringLiteral("Menú de Acceso Directo");

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QLabel* sunkenPanel(QWidget* parent, const QString& name, const QRect& twipsRect) {
  auto* panel = Twips::Place(new QLabel(parent), name, twipsRect);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setWordWrap(true);
  panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  panel->setContentsMargins(4, 0, 4, 0);
  return panel;
}

void paintInput(QWidget* input) {
  QPalette palette = input->palette();
  palette.setColor(QPalette::Base, Vb::ColorFromVb(kInputBackColor));
  input->setPalette(palette);
  input->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 9.75));
}

// The local data folder, where the sounds and the preview file are.
QString localDataFolder() { return PathMapper::ToLocal(M1.DataPath); }

}  // namespace

// `line` must be a valid row index of the page: it is used unchecked, and the page's CurrentLine()
// can be -1. The controls have to exist before prepare() fills them.
FrmOpciones2::FrmOpciones2(FrmOpciones& page, int line)
    : QDialog(&page, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      frmSource(&page),
      line_(line) {
  setObjectName(QStringLiteral("FrmOpciones2"));
  setWindowTitle(QStringLiteral("Modificar valor:"));
  setFixedSize(px(5940), px(3480));
  buildControls();
  prepare();
}

// Positions are in twips. The signals are connected here, before prepare() sets any text, so
// filling Text1 already runs DrawPreview().
void FrmOpciones2::buildControls() {
  Panel[2] = sunkenPanel(this, QStringLiteral("Panel2"), {120, 90, 5055, 375});
  QFont caption = Panel[2]->font();
  caption.setBold(true);
  Panel[2]->setFont(caption);
  Image1 = Twips::Place(new QLabel(this), QStringLiteral("Image1"), {5265, 45, 480, 480});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(px(480), px(480)));
  Panel[0] = sunkenPanel(this, QStringLiteral("Panel0"), {120, 555, 5415 + 285, 1455});
  Panel[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Panel[1] = sunkenPanel(this, QStringLiteral("Panel1"), {120, 2070, 5415 + 285, 315});
  ImgPrev = Twips::Place(new QLabel(Panel[1]), QStringLiteral("ImgPrev"), {45, 30, 5415, 255});
  ImgPrev->setScaledContents(true);
  ImgPrev->hide();
  Label1 = Twips::Place(new QLabel(kRuler, this), QStringLiteral("Label1"), {120, 2400, 5700, 255});
  Label1->setFont(Fonts::Font(QStringLiteral("Courier New"), 9.75));
  QPalette ruler = Label1->palette();
  ruler.setColor(QPalette::WindowText, Vb::ColorFromVb(kRulerColor));
  Label1->setPalette(ruler);
  Label1->hide();
  // The four inputs share one place, so no more than one may be visible at a time. Text2 is
  // narrower to leave room for Cmd1: it ends at 120 + 4455 = 4575, the button starts at 4665 and
  // ends at 5820, where the full-width inputs end too.
  Text1 = Twips::Place(new QLineEdit(this), QStringLiteral("Text1"), {120, 2655, 5700, 375});
  Text2 = Twips::Place(new QLineEdit(this), QStringLiteral("Text2"), {120, 2655, 4455, 375});
  Cmd1 = Twips::Place(new QPushButton(QStringLiteral("&Examinar"), this), QStringLiteral("Cmd1"),
                      {4665, 2655, 1155, 375});
  Text3 = Twips::Place(new QLineEdit(this), QStringLiteral("Text3"), {120, 2655, 5700, 375});
  Text3->setReadOnly(true);
  Combo1 = Twips::Place(new QComboBox(this), QStringLiteral("Combo1"), {120, 2655, 5700, 375});
  for (QWidget* input : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
                         static_cast<QWidget*>(Combo1)}) {
    paintInput(input);
    input->hide();
    // The filter selects the text of a line edit on focus and captures the keys pressed in Text3.
    input->installEventFilter(this);
  }
  Cmd1->hide();
  Command1[0] = Twips::Place(new QPushButton(QStringLiteral("Cancelar"), this), QStringLiteral("Command1_0"),
                             {3360, 3090, 1185, 375});
  Command1[1] = Twips::Place(new QPushButton(QStringLiteral("Aceptar"), this), QStringLiteral("Command1_1"),
                             {4635, 3090, 1185, 375});
  Command1[2] = Twips::Place(new QPushButton(this), QStringLiteral("Command1_2"), {120, 3090, 495, 375});
  Command1[2]->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  Command1[2]->setToolTip(QStringLiteral("Probar sonido"));
  Command1[2]->hide();
  Command1[1]->setDefault(true);
  connect(Command1[0], &QPushButton::clicked, this, &QDialog::reject);
  connect(Command1[1], &QPushButton::clicked, this, &FrmOpciones2::accept);
  connect(Command1[2], &QPushButton::clicked, this, [this] {
    // With no file chosen the index is -1 and nothing is played.
    if (Combo1->currentIndex() >= 0) Sound::PlayFile(M1.DataPath + Combo1->currentText());
  });
  connect(Cmd1, &QPushButton::clicked, this, [this] { browse(); });
  connect(Text1, &QLineEdit::textChanged, this, [this] { DrawPreview(); });
}

// Fills the dialog from the row. What it sets in mode, previewing_, cmdGrupo and KeybData steers
// the later steps, so it must run before the dialog is shown.
void FrmOpciones2::prepare() {
  const OptionRow& row = frmSource->Rows()[size_t(line_)];
  const QString value = frmSource->ValueOf(line_);
  Panel[0]->setText(row.HelpText);
  Panel[2]->setText(row.OptionName);
  // A percentage default goes through PercentText, other types show their default text as it
  // stands. Key rows replace this panel text further down.
  const QString byDefault = row.ValueType == OptionValueType::kPercent ? OptionRules::PercentText(row.DefaultValue)
                                                                        : row.DefaultValue;
  Panel[1]->setText(QStringLiteral("Valor por defecto: ") + byDefault);
  mode = row.EditKind;
  // Read for all kinds of row, because accept() writes it back with the value. Unless a key is
  // captured, the line keeps the combination it had.
  KeybData = frmSource->KeyValueOf(line_);
  switch (mode) {
    case OptionEditKind::kText:
      // The preview depends on the group selected in the page's tree, not on the row. It must be
      // decided before setText() below, whose change signal runs DrawPreview().
      previewing_ = OptionGroups::IsPrinterLineNode(frmSource->NodeSelkey);
      Text1->setFont(Fonts::Font(previewing_ ? QStringLiteral("Fixedsys") : QStringLiteral("MS Sans Serif"),
                                 previewing_ ? 9 : 9.75));
      // The preview picture lies inside this panel, so the default value's text has to make way
      // for it.
      if (previewing_) Panel[1]->clear();
      Text1->setText(Vb::Trim(value));
      break;
    case OptionEditKind::kList: {
      const QStringList choices = row.Choices.split(QLatin1Char(';'));
      Combo1->addItems(choices);
      Combo1->setCurrentIndex(OptionEditing::ListChoiceIndex(choices, value));
      break;
    }
    case OptionEditKind::kLocation:
      // Kept for browse() and accept(). The group is set for location rows alone, which is why
      // accept() tests the mode before comparing it.
      cmdFilter = row.FileFilter;
      cmdGrupo = row.GroupName;
      Text2->setText(Vb::Trim(value));
      break;
    case OptionEditKind::kKey:
      // A key row's default is stored as a number, so it is turned into the name of the
      // combination before it is shown.
      Panel[1]->setText(QStringLiteral("Valor por defecto: ") +
                        OptionRules::KeyText(int32_t(OptionRules::NumberOf(row.DefaultValue))));
      Text3->setText(Vb::Trim(value));
      break;
    case OptionEditKind::kSound: {
      const QStringList sounds =
          QDir(localDataFolder()).entryList({row.FileFilter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
      Combo1->addItems(sounds);
      // Adding items to an empty combo box selects the first one. Clearing the selection keeps a
      // value whose file is not in the folder from showing as some other sound.
      Combo1->setCurrentIndex(-1);
      for (int i = 0; i < sounds.size(); ++i)
        if (sameText(sounds.at(i), value)) Combo1->setCurrentIndex(i);
      break;
    }
    default: break;
  }
  showEditorControls();
}

// Only the editor of the row's kind shows; the others stay hidden.
void FrmOpciones2::showEditorControls() {
  Label1->setVisible(mode == OptionEditKind::kText && previewing_);
  ImgPrev->setVisible(mode == OptionEditKind::kText && previewing_);
  Text1->setVisible(mode == OptionEditKind::kText);
  Combo1->setVisible(mode == OptionEditKind::kList || mode == OptionEditKind::kSound);
  Text2->setVisible(mode == OptionEditKind::kLocation);
  Cmd1->setVisible(mode == OptionEditKind::kLocation);
  Text3->setVisible(mode == OptionEditKind::kKey);
  Command1[2]->setVisible(mode == OptionEditKind::kSound);
  // An empty value gives no change signal when set into the empty Text1, so the first picture is
  // drawn explicitly here.
  if (mode == OptionEditKind::kText) DrawPreview();
}

// Gives the focus to the visible input; list and sound rows both use Combo1. For a line edit the
// focus event makes eventFilter() select the text, so typing replaces the old value.
void FrmOpciones2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QWidget* input = mode == OptionEditKind::kText       ? static_cast<QWidget*>(Text1)
                   : mode == OptionEditKind::kLocation ? static_cast<QWidget*>(Text2)
                   : mode == OptionEditKind::kKey      ? static_cast<QWidget*>(Text3)
                                                       : static_cast<QWidget*>(Combo1);
  input->setFocus();
}

// Runs at each change of Text1. It does nothing for rows outside the printer-line groups or while
// the page has no receipt width.
void FrmOpciones2::DrawPreview() {
  const int width = frmSource->WidthActual;
  if (!previewing_ || width <= 0) return;
  const OptionEditing::PreviewLine line = OptionEditing::PreviewOf(Text1->text(), width);
  const QFont font = Fonts::Font(QStringLiteral("Fixedsys"), 9);
  const QFontMetrics metrics(font);
  // An empty line has no width, and an image 0 pixels wide would be null and could not be painted
  // on, hence the minimum of 1.
  QImage picture(std::max(1, metrics.horizontalAdvance(line.text)), metrics.height(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText() takes the baseline as its y, so the ascent puts the top of the letters at the top
  // of the picture.
  painter.drawText(0, metrics.ascent(), line.text);
  painter.end();
  // The format is named because Qt would otherwise derive it from the file's suffix, and .tmp is
  // no picture format. The painter has ended by now, so the picture is complete.
  picture.save(QDir(localDataFolder()).filePath(kPreviewFile), "BMP");
  // A double-width line shows stretched to twice its width, as the printer prints it.
  const int factor = line.doubleWidth ? 2 : 1;
  ImgPrev->setPixmap(QPixmap::fromImage(picture));
  // ImgPrev scales its contents, so the label's size does the stretching: a picture 160 pixels
  // wide shows 320 wide when the line is double-width.
  ImgPrev->resize(factor * picture.width(), picture.height());
}

// Fills Text2 from a folder or file dialog. An empty result leaves the text as it was.
void FrmOpciones2::browse() {
  const QString sharesRoot = PathMapper::SharesRoot();
  if (sameText(cmdGrupo, kMachinesGroup)) {
    // A machine is a folder at the shares root: its first level names the station.
    const QString folder = Prompt::FileName(Prompt::FileDialog::Folder, {}, sharesRoot);
    const QString machine = OptionEditing::MachineNameOf(folder, sharesRoot);
    if (!machine.isEmpty()) Text2->setText(machine);
  } else {
    // Files of the network group are looked for from the shares root, the others from the data
    // folder.
    const QString start = sameText(cmdGrupo, kNetworkGroup) ? sharesRoot : M1.DataPath;
    const QString path = Prompt::FileName(Prompt::FileDialog::Open, cmdFilter, start);
    if (!path.isEmpty()) {
      Text2->setText(OptionEditing::RelativeToDataFolder(path, localDataFolder()));
      // Remembered until accept(), which may use it as the caption of the next row.
      if (sameText(cmdGrupo, kShortcutGroup)) programName_ = OptionEditing::ProgramNameOf(path);
    }
  }
  Text2->setFocus();
}

// Writes the edited value into the page and closes the dialog. Only free text is checked against
// the row's range; a refused text is reported and selected again, with the page untouched and the
// dialog still open.
void FrmOpciones2::accept() {
  const OptionRow& row = frmSource->Rows()[size_t(line_)];
  const std::optional<QString> refusal = mode == OptionEditKind::kText ? OptionRanges::Refusal(row, Text1->text())
                                                                        : std::nullopt;
  if (refusal) {
    Prompt::MsgBox(*refusal, vbExclamation);
    Text1->setFocus();
    Text1->selectAll();
    return;
  }
  // Taken before SetValue() replaces it, since AcceptedChoice() needs it beside the combo box's
  // index, which is -1 when nothing is selected.
  const QString oldValue = frmSource->ValueOf(line_);
  QString value;
  switch (mode) {
    case OptionEditKind::kText: value = Text1->text(); break;
    case OptionEditKind::kLocation: value = Text2->text(); break;
    case OptionEditKind::kKey: value = Text3->text(); break;
    default: {
      QStringList items;
      for (int i = 0; i < Combo1->count(); ++i) items << Combo1->itemText(i);
      value = OptionEditing::AcceptedChoice(items, Combo1->currentIndex(), oldValue);
    }
  }
  frmSource->SetValue(line_, value, KeybData);
  const int next = line_ + 1;
  if (mode == OptionEditKind::kLocation && sameText(cmdGrupo, kShortcutGroup) && next < int(frmSource->Rows().size()) &&
      frmSource->ValueOf(next).isEmpty())
    frmSource->SetValue(next, programName_, frmSource->KeyValueOf(next));
  // The width taken is a whole number of columns the preview can use.
  if (row.SettingKey == QLatin1String("TktWd"))
    if (const std::optional<double> width = TypedNumber::Read(value)) frmSource->WidthActual = Vb::CInt(*width);
  // Set without comparing old and new value, so accepting an unchanged value also marks the page
  // changed.
  frmSource->Dirty = true;
  QDialog::accept();
}

// Packs the shift state above the key code: state 2 with code 65 gives 2 * 256 + 65 = 577. When it
// returns early, the combination captured before stays in place.
void FrmOpciones2::captureKey(const QKeyEvent& event) {
  const int16_t code = KeyCodes::KeyCode(event);
  if (code == 16 || code == 17 || code == 0) return;  // Shift or Control alone
  KeybData = KeyCodes::ShiftState(event.modifiers()) * 256 + code;
  Text3->setText(OptionRules::CapturedKeyText(KeybData));
}

bool FrmOpciones2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* input = qobject_cast<QLineEdit*>(watched)) input->selectAll();
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The keypad flag is masked out so that the keypad's Enter counts as plain and still accepts the
  // dialog.
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const bool dialogKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                         key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  // Text3 takes each key press as a combination except plain Enter, Escape and Tab, which keep
  // working the dialog. With a modifier they are captured as well, for example Ctrl+Enter.
  // Returning true stops the key from also acting as a shortcut of the field or the dialog.
  if (watched == Text3 && !(plain && dialogKey)) {
    captureKey(*key);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
