/*
 * Drives a dialog that turns the catalogue list on show into editor text or sheet rows. The
 * constructor builds the widgets, then Form_Load applies a default layout; from then on the
 * widgets hold the choices, and the factors sit in two fields beside them. CurrentLayout gathers
 * all this into one Layout value and ApplyLayout sets the window from one, so saving, opening and
 * exporting share that pair. The numbered buttons act through CMD_Click. Both exports run inside
 * exportShownList, which prepares the articles and catches VbError, while their own lambda makes
 * the text, fills the clipboard and asks the shell to open a document.
 */
#include "catalogue/FrmExport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>

#include "catalogue/CategoryExport.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmExpFact.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using ExportLayout::Layout;

namespace {

// Filters are pairs of caption and pattern, split by "|". The open filter below adds a second pair
// for files of any name, so OpenFormat can be given a file that is no format at all and has to
// check what it read.
const QString kFormatFilter = QStringLiteral("Formatos de Exportación (.fxp)|*.fxp");
const QString kOpenFilter = QStringLiteral("Formatos de Exportación (.fxp)|*.fxp|Todos los Archivos|*.*");
const QString kFailure = QStringLiteral(
    "   No se pudo ejecutar la Función.\n"
    "   Revise si la ruta de Excel.exe especificada en Presets de Sistema es la correcta.");

template <typename W>
W* place(W* widget, QWidget* parent, const QString& name, const QRect& pixels) {
  return Twips::PlacePixels(widget, parent, name, pixels);
}

// The list on show in the catalogue: its title and lines.
struct ShownList {
  QString title;
  QStringList lines;
};
// Copies the title and lines out of the list control, so the export works on its own strings from
// here on. The pointer from Shown() is used unchecked: a list must be on show when this is called.
ShownList shownList() {
  const CatalogueList* list = FrmBusq::Instance().Shown();
  ShownList shown{list->Tag, {}};
  for (int i = 0; i < list->ListCount(); ++i) shown.lines << list->List(i);
  return shown;
}

}  // namespace

FrmExport::FrmExport(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmExport"));
  // Closing deletes the object, so the window has to be created with new and no pointer to it may
  // be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral(" Exportar Rubro"));
  buildWindow();
  WindowRegistry::Load(this);
  // Runs last because it fills and checks widgets that buildWindow creates.
  Form_Load();
}

void FrmExport::buildWindow() {
  setFixedSize(px(8760), px(6855));
  auto* icon = place(new QLabel, this, QStringLiteral("Image1"), {12, 8, 32, 32});
  icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  QFont heading = Fonts::Font(QStringLiteral("Arial"), 11.25, true);
  heading.setItalic(true);
  // The caption is drawn twice, the second time in white and one pixel further right and down. The
  // later sibling lies on top, so the first copy shows as a dark edge around it.
  for (int copy = 0; copy < 2; ++copy) {
    auto* label = place(new QLabel(QStringLiteral("Exportar Rubro")), this, QStringLiteral("Label3_%1").arg(copy),
                        {52 + copy, 14 + copy, 200, 22});
    label->setFont(heading);
    if (copy == 1) label->setStyleSheet(QStringLiteral("color: white"));
  }
  buildFieldsFrame();
  buildKindFrames();
  // Each pair gives the CMD index and the caption, in order from left to right. The step of 96
  // puts the buttons at x = 200, 296, 392 and 488; the last ends at 576, level with the right edge
  // of the fields frame.
  const std::array<std::pair<int, const char*>, 4> buttons = {
      {{7, "Abrir..."}, {6, "Guardar..."}, {3, "Cerrar"}, {2, "Exportar"}}};
  for (int b = 0; b < 4; ++b) {
    const auto [index, caption] = buttons[b];
    CMD[index] = place(new QPushButton(QString::fromUtf8(caption)), this, QStringLiteral("CMD_%1").arg(index),
                       {200 + b * 96, 420, 88, 28});
  }
  QFont bold = CMD[2]->font();
  bold.setBold(true);
  CMD[2]->setFont(bold);
  CMD[2]->setDefault(true);
  // Needs all nine buttons to exist: 0, 1, 4, 5 and 8 come from buildFieldsFrame, and 2, 3, 6 and
  // 7 from the loop above. The lambda copies i, so each button keeps its own index.
  for (int i = 0; i < int(CMD.size()); ++i)
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
}

QGroupBox* FrmExport::buildFieldsFrame() {
  auto* frame = place(new QGroupBox(QStringLiteral("Selección de Campos:")), this, QStringLiteral("Frame1"),
                      {8, 46, 568, 222});
  const std::array<std::pair<QRect, const char*>, 2> captions = {
      {{{10, 18, 170, 16}, "Datos exportables:"}, {{234, 18, 150, 16}, "Datos seleccionados:"}}};
  for (const auto& [rect, text] : captions) place(new QLabel(QString::fromUtf8(text)), frame, QString(), rect);
  // The titles list is shorter than the other two: it ends at 36 + 146 = 182, which leaves room
  // for the "..." button that starts at 186.
  const std::array<QRect, 3> lists = {{{10, 36, 178, 176}, {234, 36, 160, 176}, {402, 36, 156, 146}}};
  for (int i = 0; i < 3; ++i) List1[i] = place(new QListWidget, frame, QStringLiteral("List1_%1").arg(i), lists[i]);
  List1[0]->addItems(ExportLayout::Fields());
  Check1 = place(new QCheckBox(QStringLiteral("Títulos de Columna")), frame, QStringLiteral("Check1"), {402, 16, 156, 18});
  // Again CMD index and caption. The index decides what CMD_Click does, the place in this array
  // only the height: "F" is fourth, so it sits at 54 + 3 * 34 = 156.
  const std::array<std::pair<int, const char*>, 4> arrows = {{{0, ">"}, {1, "<"}, {4, ">L"}, {8, "F"}}};
  for (int b = 0; b < 4; ++b) {
    const auto [index, caption] = arrows[b];
    CMD[index] = place(new QPushButton(QString::fromUtf8(caption)), frame, QStringLiteral("CMD_%1").arg(index),
                       {194, 54 + b * 34, 34, 28});
  }
  CMD[5] = place(new QPushButton(QStringLiteral("...")), frame, QStringLiteral("CMD_5"), {522, 186, 36, 26});

  // The names and their titles move together; the buttons follow the list in use.
  connect(List1[1], &QListWidget::currentRowChanged, this, [this](int row) { List1[2]->setCurrentRow(row); });
  connect(List1[2], &QListWidget::currentRowChanged, this, [this](int row) { List1[1]->setCurrentRow(row); });
  connect(List1[0], &QListWidget::itemDoubleClicked, this, [this] { CMD_Click(0); });
  connect(List1[1], &QListWidget::itemDoubleClicked, this, [this] { CMD_Click(1); });
  connect(List1[2], &QListWidget::itemDoubleClicked, this, [this] { CMD_Click(5); });
  // Focus moving anywhere but these three lists changes nothing. That matters for the arrows:
  // clicking "<" takes the focus from the names list, and the button must stay enabled for the
  // click to count. With the titles list in focus both arrows are off.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now == List1[0] || now == List1[1] || now == List1[2]) {
      CMD[0]->setEnabled(now == List1[0]);
      CMD[1]->setEnabled(now == List1[1]);
    }
  });
  connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
    List1[2]->setEnabled(on);
    CMD[5]->setEnabled(on);
  });
  // Tab visits each list's own buttons right after it, while the list's focus has them on.
  const QList<QWidget*> order = {List1[0], CMD[0], CMD[4], CMD[8], List1[1], CMD[1], Check1, List1[2], CMD[5]};
  for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  return frame;
}

void FrmExport::buildKindFrames() {
  auto* kinds = place(new QGroupBox(QStringLiteral("Exportar como:")), this, QStringLiteral("Frame2"), {8, 274, 184, 98});
  const std::array<const char*, 4> kindCaptions = {"Texto", "Imágen", "Documento Excel", "Base de Datos"};
  for (int k = 0; k < 4; ++k)
    Option1[k] = place(new QRadioButton(QString::fromUtf8(kindCaptions[k])), kinds, QStringLiteral("Option1_%1").arg(k),
                       {10, 18 + k * 19, 168, 18});

  auto* prices = place(new QGroupBox(QStringLiteral("Formato  de Precios:")), this, QStringLiteral("SSFrame1"),
                       {8, 378, 184, 70});
  place(new QLabel(QStringLiteral("Redondeo:")), prices, QString(), {10, 20, 64, 20});
  Combo1 = place(new QComboBox, prices, QStringLiteral("Combo1"), {76, 18, 100, 22});
  Combo1->addItems({QStringLiteral("Sin redondeo"), QStringLiteral("A 5 centavos"), QStringLiteral("A 10 centavos"),
                    QStringLiteral("A 5 y 9")});
  place(new QLabel(QStringLiteral("Ancho:")), prices, QString(), {10, 44, 64, 20});
  Combo4 = place(new QComboBox, prices, QStringLiteral("Combo4"), {76, 42, 60, 22});
  // The layout stores the position in this combo, not the width: index 0 stands for 5 and index 7
  // for 12. Adding a width at the front would change the meaning of saved indexes.
  for (int width = 5; width <= 12; ++width) Combo4->addItem(QString::number(width));

  Frames = place(new QStackedWidget, this, QStringLiteral("Frames"), {200, 274, 376, 136});
  // The four pages are made without a parent; addWidget further down hands them to the stack,
  // which then owns them. Each has its own radio buttons as children, and since Qt makes radio
  // buttons exclusive among siblings, the groups do not disturb each other.
  auto* textStyle = new QGroupBox(QStringLiteral("Estilo:"));
  textStyle->setObjectName(QStringLiteral("Frame3_0"));
  const std::array<const char*, 3> styles = {"Columnas de ancho fijo", "Delimitado por comas", "Tabulado"};
  for (int s = 0; s < 3; ++s)
    Option3[s] = place(new QRadioButton(QString::fromUtf8(styles[s])), textStyle, QStringLiteral("Option3_%1").arg(s),
                       {12, 20 + s * 22, 240, 20});
  Check2 = place(new QCheckBox(QStringLiteral("Rellenar con puntos")), textStyle, QStringLiteral("Check2"), {12, 94, 240, 20});

  auto* picture = new QGroupBox(QStringLiteral("Formato de Imágen:"));
  picture->setObjectName(QStringLiteral("Frame3_1"));
  place(new QLabel(QStringLiteral("Tamaño:")), picture, QString(), {12, 24, 52, 20});
  place(new QLineEdit(QStringLiteral("640")), picture, QStringLiteral("Text1_0"), {66, 22, 50, 22});
  place(new QLabel(QStringLiteral("x")), picture, QString(), {122, 24, 10, 20});
  place(new QLineEdit(QStringLiteral("480")), picture, QStringLiteral("Text1_1"), {136, 22, 50, 22});
  place(new QLabel(QStringLiteral("píxeles.")), picture, QString(), {192, 24, 60, 20});
  place(new QLabel(QStringLiteral("Fuente:")), picture, QString(), {12, 56, 52, 20});
  auto* font = place(new QComboBox, picture, QStringLiteral("Combo2"), {66, 54, 120, 22});
  font->addItems({QStringLiteral("Arial"), QStringLiteral("Arial Black"), QStringLiteral("Fixedsys")});
  place(new QLabel(QStringLiteral("Tamaño:")), picture, QString(), {196, 56, 52, 20});
  auto* size = place(new QComboBox, picture, QStringLiteral("Combo3"), {250, 54, 56, 22});
  for (int points = 8; points <= 20; ++points) size->addItem(QString::number(points));
  auto* setUp = place(new QPushButton(QStringLiteral("Configurar...")), picture, QStringLiteral("Command1"), {66, 92, 120, 26});
  // The combos are local pointers, so they are captured by value; a capture by reference would
  // dangle once this method returns.
  connect(setUp, &QPushButton::clicked, this, [font, size] {
    Prompt::ChooseFont(QStringLiteral("Fuente"), {font->currentText(), size->currentText().toDouble(), false});
  });

  auto* sheet = new QGroupBox(QStringLiteral("Plantilla de Formato Excel:"));
  sheet->setObjectName(QStringLiteral("Frame3_2"));
  Option2[0] = place(new QRadioButton(QStringLiteral("Sin Formato")), sheet, QStringLiteral("Option2_0"), {12, 18, 340, 20});
  Option2[1] = place(new QRadioButton(QStringLiteral("Aplicar el siguiente formato disponible:")), sheet,
                     QStringLiteral("Option2_1"), {12, 38, 340, 20});
  File1 = place(new QListWidget, sheet, QStringLiteral("File1"), {30, 60, 330, 68});

  auto* database = new QGroupBox(QStringLiteral("Formato de Base de Datos:"));
  database->setObjectName(QStringLiteral("Frame3_3"));
  // The order of the pages has to match the Option1 indexes, because the button's index is used
  // directly as the page number: 0 text, 1 picture, 2 sheet, 3 database.
  for (QWidget* page : {static_cast<QWidget*>(textStyle), static_cast<QWidget*>(picture), static_cast<QWidget*>(sheet),
                        static_cast<QWidget*>(database)})
    Frames->addWidget(page);
  for (int k = 0; k < 4; ++k)
    connect(Option1[k], &QRadioButton::toggled, this, [this, k](bool on) {
      // A change of choice emits toggled twice, once for the button going off and once for the one
      // coming on; only the latter may pick the page.
      if (on) Frames->setCurrentIndex(k);
    });
}

void FrmExport::Form_Load() {
  MODULE1::CenterForm(this);
  const QDir folder(PathMapper::ToLocal(M1.DataPath));
  File1->addItems(folder.entryList({QStringLiteral("*.xlt")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
  // Gives the template list a current item from the start, so choosing the template option is
  // enough. With no templates in the folder there is no current item, and Export_to_Excel writes
  // the plain rows instead.
  if (File1->count() > 0) File1->setCurrentRow(0);
  Option2[0]->setChecked(true);
  currentFormat_.clear();
  ApplyLayout(Layout());
}

// The template choice (Option2 and File1) is not part of the result, so a saved format does not
// carry it. If no button of a group is checked, the layout's default value stands.
ExportLayout::Layout FrmExport::CurrentLayout() const {
  Layout layout;
  for (int k = 0; k < 4; ++k)
    if (Option1[k]->isChecked()) layout.kind = int16_t(k);
  for (int s = 0; s < 3; ++s)
    if (Option3[s]->isChecked()) layout.style = int16_t(s);
  layout.dots = Check2->isChecked();
  layout.titles = Check1->isChecked();
  layout.rounding = int16_t(Combo1->currentIndex());
  layout.widthIndex = int16_t(Combo4->currentIndex());
  // Drops whatever entries a default Layout begins with, so that only the rows on screen count.
  layout.entries.clear();
  // Pairs names and titles by row and reads both items unchecked, so the two lists must have the
  // same length. addEntry and the "<" button keep it so by changing both together.
  for (int i = 0; i < List1[1]->count(); ++i)
    layout.entries.append({List1[1]->item(i)->text(), List1[2]->item(i)->text()});
  layout.factors = FactorIndex;
  layout.sourceFactor = SourceFactor;
  return layout;
}

// Kind and style index the button arrays directly, so they must lie within 0 to 3 and 0 to 2
// before they get here.
void FrmExport::ApplyLayout(const Layout& layout) {
  Option1[layout.kind]->setChecked(true);
  // Set outright, since toggled is emitted only on a change: if the button was checked already,
  // its handler does not run. The same goes for the two setEnabled calls below; a fresh, unchecked
  // Check1 set to false would otherwise leave the titles enabled.
  Frames->setCurrentIndex(layout.kind);
  Option3[layout.style]->setChecked(true);
  Check2->setChecked(layout.dots);
  Check1->setChecked(layout.titles);
  List1[2]->setEnabled(layout.titles);
  CMD[5]->setEnabled(layout.titles);
  Combo1->setCurrentIndex(layout.rounding);
  Combo4->setCurrentIndex(layout.widthIndex);
  List1[1]->clear();
  List1[2]->clear();
  for (const ExportLayout::Entry& entry : layout.entries) addEntry(entry.name, entry.title);
  // The factors are replaced as a whole. addEntry does not touch them, so reloading the rows above
  // cannot disturb them.
  FactorIndex = layout.factors;
  SourceFactor = layout.sourceFactor;
}

void FrmExport::addEntry(const QString& name, const QString& title) {
  List1[1]->addItem(name);
  List1[2]->addItem(title);
}

// Row -1 leaves both lists with no current item, which is how "<" ends when it removes the last
// entry.
void FrmExport::highlight(int row) {
  List1[1]->setCurrentRow(row);
  List1[2]->setCurrentRow(row);
}

void FrmExport::CMD_Click(int Index) {
  // Tells the user as well as testing, so callers just return when it gives true. In case 0 it is
  // asked first, so the message appears even with no field chosen.
  const auto full = [this] {
    if (List1[1]->count() < ExportLayout::kMaxEntries) return false;
    Prompt::MsgBox(QStringLiteral("No se pueden añadir más Campos. El máximo es 50."), vbExclamation);
    return true;
  };
  switch (Index) {
    case 0:
      if (full() || !List1[0]->currentItem()) return;
      // A new entry starts with the field's name as its title; "..." can change the title later,
      // while the name stays.
      addEntry(List1[0]->currentItem()->text(), List1[0]->currentItem()->text());
      highlight(List1[1]->count() - 1);
      break;
    case 1: {
      // The row is read once, before anything is removed. Taking the item out of the names list
      // can move its current row, and the handler passes that on to the titles list, so asking
      // again for the second removal could hit a different entry.
      const int row = List1[1]->currentRow();
      if (row < 0) return;
      // takeItem hands the item over to the caller, hence the delete.
      delete List1[1]->takeItem(row);
      delete List1[2]->takeItem(row);
      highlight(List1[1]->count() > 0 ? 0 : -1);
      break;
    }
    case 4:
      if (full()) return;
      addEntry(ExportLayout::kFreeColumn, ExportLayout::kFreeColumnTitle);
      highlight(List1[1]->count() - 1);
      // Factors are kept by entry position, so the index is that of the row just added: with three
      // entries before, the new one is at 3. The element must already exist, as indexing a
      // QStringList does not lengthen it.
      FactorIndex[List1[1]->count() - 1] = QStringLiteral("1");
      break;
    case 5:
      if (QListWidgetItem* title = List1[2]->currentItem())
        title->setText(Prompt::InputBox(QStringLiteral("Ingrese el título para esta columna"), {}, title->text()));
      break;
    case 8: {
      // Works on this window by reference and lives on the stack, so it is gone when the modal
      // call returns. The braces are needed because a switch cannot jump past its construction
      // into later cases.
      FrmExpFact factors(*this);
      Modal::ShowModal(&factors);
      break;
    }
    case 7: OpenFormat(); break;
    case 6: SaveFormat(); break;
    case 2:
      if (Option1[ExportLayout::Text]->isChecked()) Export_to_Notepad();
      if (Option1[ExportLayout::Spreadsheet]->isChecked()) Export_to_Excel();
      break;
    case 3: close(); break;
    default: break;
  }
}

QString FrmExport::RoundPrice(double value) const {
  // Takes the rounding chosen at the moment of the call, straight from the combo, so a change
  // there counts at once.
  return CategoryExport::RoundPrice(value, int16_t(Combo1->currentIndex()));
}

// ---- Format files ------------------------------------------------------------------------

void FrmExport::setCurrentFormat(const QString& path) {
  currentFormat_ = PathMapper::Split(path).name;
  setWindowTitle(QStringLiteral("Exportar Rubro - Formato ") + currentFormat_);
}

void FrmExport::SaveFormat() {
  QString path = Prompt::FileName(Prompt::FileDialog::Save, kFormatFilter, M1.DataPath);
  if (path.isEmpty()) return;
  // The test looks at the file name alone, so a dot in a folder's name does not count. "lista"
  // becomes "lista.fxp", while "lista.v2" is kept as typed.
  if (!PathMapper::Split(path).name.contains(QLatin1Char('.'))) path += QStringLiteral(".fxp");
  setCurrentFormat(path);
  try {
    TextFile::WriteFileAtomically(path, ExportLayout::FormatFileBytes(CurrentLayout()));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmExport.SaveFormat")), vbCritical);
  }
}

void FrmExport::OpenFormat() {
  QString path = Prompt::FileName(Prompt::FileDialog::Open, kOpenFilter, M1.DataPath);
  if (path.isEmpty()) return;
  if (!PathMapper::Split(path).name.contains(QLatin1Char('.'))) path += QStringLiteral(".fxp");
  // The window is not touched until the file has been read and accepted. A read error or an empty
  // result returns early, leaving the title and the choices as they were.
  std::optional<Layout> layout;
  try {
    layout = ExportLayout::ReadFormatFile(TextFile::ReadAll(path));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmExport.OpenFormat")), vbCritical);
    return;
  }
  if (!layout) {
    Prompt::MsgBox(QStringLiteral("El archivo ") + PathMapper::Split(path).name +
                       QStringLiteral(" no es un formato de exportación válido."),
                   vbExclamation);
    return;
  }
  setCurrentFormat(path);
  ApplyLayout(*layout);
}

// ---- Exports -------------------------------------------------------------------------------

void FrmExport::exportFailed() { Prompt::MsgBox(kFailure, vbCritical, QStringLiteral("Vendal")); }

void FrmExport::exportShownList(const Writer& write) {
  MODULE1::Play_Sound(0);
  // With no fields selected the export ends here in silence, before the clipboard is emptied.
  if (List1[1]->count() == 0) return;
  setCursor(Qt::WaitCursor);
  // Restores the pointer on every way out, including an exception that the catch below does not
  // handle.
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  try {
    const auto categories = CategoryExport::CategoryNames::Read();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString());
    const ShownList shown = shownList();
    // Runs inside the try, so a VbError from making the text or writing the file also ends in
    // exportFailed; the writers need no catch of their own.
    write(shown.title, CategoryExport::ArticlesOfLines(shown.lines), categories, *clipboard);
  } catch (const VbError&) {
    exportFailed();
  }
}

void FrmExport::Export_to_Notepad() {
  exportShownList([this](const QString& title, const QList<PluRecord>& articles,
                         const CategoryExport::CategoryNames& categories, QClipboard& clipboard) {
    CategoryExport::TooWide tooWide;
    const std::optional<QString> text = CategoryExport::EditorText(CurrentLayout(), title, articles, categories, &tooWide);
    // No text means a value did not fit, and tooWide says which message to show. Nothing is
    // written or opened then, and the clipboard stays empty as exportShownList left it.
    if (!text) {
      Prompt::MsgBox(tooWide.Message(), vbExclamation, QStringLiteral("Vendal"));
      return;
    }
    clipboard.clear();
    clipboard.setText(*text);
    // The file has to be complete before the shell is asked to open it. The clipboard is filled
    // earlier, so the text can still be pasted if this write fails.
    TextFile::WriteFileAtomically(CategoryExport::EditorFilePath(), CategoryExport::EditorFileBytes(*text));
    if (!Shell::Open(CategoryExport::EditorFilePath())) exportFailed();
  });
}

void FrmExport::Export_to_Excel() {
  exportShownList([this](const QString& title, const QList<PluRecord>& articles,
                         const CategoryExport::CategoryNames& categories, QClipboard& clipboard) {
    const QString rows = CategoryExport::SheetRows(CurrentLayout(), articles, categories, Clock::Now().date());
    clipboard.clear();
    clipboard.setText(CategoryExport::SheetClipboard(title, rows));
    // A template chosen opens as a new workbook for the rows to be pasted into; otherwise
    // the rows themselves make the document.
    QString document;
    if (Option2[1]->isChecked() && File1->currentItem()) {
      // File1 holds bare file names, so the folder is put back in front. The two are joined as
      // they are, which requires M1.DataPath to end in a separator.
      document = M1.DataPath + File1->currentItem()->text();
    } else {
      document = CategoryExport::SheetFilePath();
      TextFile::WriteFileAtomically(document, CategoryExport::SheetFileBytes(rows));
    }
    if (!Shell::Open(document)) exportFailed();
  });
}

// ---- Closing -------------------------------------------------------------------------------

void FrmExport::closeEvent(QCloseEvent* event) {
  const int answer = Prompt::MsgBox(QStringLiteral("Desea Ud. guardar los cambios antes de salir?"),
                                    vbYesNoCancel | vbQuestion);
  // The system unloading the window closes it whatever the answer.
  if (answer == vbCancel && WindowRegistry::IsLoaded(this)) {
    event->ignore();
    return;
  }
  if (answer == vbYes) SaveFormat();
  event->accept();
}

// Sent through close() so that Esc meets the same question as the button. closeEvent must not call
// QDialog's own version, which would call reject() again while the window is visible.
void FrmExport::reject() { close(); }

void FrmExport::resizeEvent(QResizeEvent* event) {
  // The base class handles the new size first, then the texture is painted for it.
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}
