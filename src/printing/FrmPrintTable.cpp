/*
 * Lays out a price table from captured article codes, shows it as a preview, copies it as a
 * picture and keeps it in files. The controls hold the state: CurrentChoices gathers them for
 * drawing and saving, and open() fills them from a file. Codes come from a catalogue list or from
 * a file, and until one of the two has set captured_, DrawTable does nothing. Each drawing fills
 * two grids of the same shape, the visible Grd and the hidden Grd2 with its large font, from which
 * the clipboard picture is made. The window starts by asking for a file to open.
 */
#include "printing/FrmPrintTable.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <cmath>
#include <limits>

#include "catalogue/FrmBusq.h"
#include "controls/GridPicture.h"
#include "core/ArticleFile.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/KeyPreview.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using PrintableList::Choices;
using PrintableList::Shape;

namespace {

// Used both for the column widths of Grd2 and for rendering it. The two must agree, or the texts
// would not have the room that was reckoned for them.
constexpr int kPictureLineWidth = 10;
const QColor kTitleBack(5, 0, 0);
const QColor kPriceBack(0xF0, 0xF0, 0xF0);

template <typename W>
W* place(W* widget, QWidget* parent, const QString& name, const QRect& pixels) {
  return Twips::PlacePixels(widget, parent, name, pixels);
}

QTableWidget* tableGrid(const QFont& font) {
  auto* grid = new QTableWidget;
  grid->setFont(font);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The row height follows the font, so the same function serves the 9-point preview and the
  // 72-point picture grid.
  grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
  return grid;
}

// A text's width in twips in the font, when it fits a 16-bit width.
std::optional<int> twipsWidth(const QFont& font, const QString& text) {
  const int width = twips(QFontMetrics(font).horizontalAdvance(text));
  // At 15 twips to a pixel, a text 2,200 pixels wide makes 33,000 twips, above the limit of
  // 32,767. It then gives no width, and DrawTable leaves the column's width to the other texts.
  if (width > std::numeric_limits<int16_t>::max()) return std::nullopt;
  return width;
}

// Places outside the grid are ignored. The grid owns the item and deletes the one it replaces, so
// colours and alignment have to be set again after this call.
void setCell(QTableWidget* grid, int row, int col, const QString& text) {
  if (row >= grid->rowCount() || col >= grid->columnCount()) return;
  auto* item = new QTableWidgetItem(text);
  item->setFont(grid->font());
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid->setItem(row, col, item);
}

}  // namespace

FrmPrintTable::FrmPrintTable(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmPrintTable"));
  // The window deletes itself when closed, so it has to be created with new and not as a local
  // variable.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Imprimir Tabla"));
  buildWindow();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmPrintTable::buildWindow() {
  setFixedSize(px(9000), px(5700));
  SSTab1 = place(new QTabWidget, this, QStringLiteral("SSTab1"), {8, 8, 584, 364});
  SSTab1->addTab(buildSettingsPage(), QStringLiteral("Configuración"));
  auto* preview = new QWidget;
  Grd = place(tableGrid(Fonts::Font(QStringLiteral("Arial"), 9, true)), preview, QStringLiteral("Grd"), {8, 8, 562, 286});
  Command1[2] = place(new QPushButton(QStringLiteral("Copiar al Portapapeles")), preview, QStringLiteral("Command1_2"),
                      {390, 302, 180, 26});
  SSTab1->addTab(preview, QStringLiteral("Vista previa"));
  // At 72 points the picture's text is eight times the size of the preview's 9 points.
  const QFont picture = Fonts::Font(QStringLiteral("Arial"), 72, true);
  Grd2 = place(tableGrid(picture), this, QStringLiteral("Grd2"), {0, 0, 10, 10});
  Grd2->hide();
  Picture1 = place(new QLabel, this, QStringLiteral("Picture1"), {0, 0, 10, 10});
  Picture1->setFont(picture);
  Picture1->hide();
  // Index 4 has no button, hence the test for null. The loop comes after both pages are built,
  // because they create the buttons.
  for (int i = 0; i < int(Command1.size()); ++i)
    if (Command1[i]) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
}

QWidget* FrmPrintTable::buildSettingsPage() {
  auto* page = new QWidget;
  auto* fields = place(new QGroupBox(QStringLiteral("Campos:")), page, QStringLiteral("Frame1"), {8, 6, 562, 56});
  for (int i = 0; i < 4; ++i) {
    Combo1[i] = place(new QComboBox, fields, QStringLiteral("Combo1_%1").arg(i), {10 + i * 137, 22, 131, 22});
    // The row numbers serve directly as the field numbers of PrintableList, and they are part of
    // the choices that are saved, so the order of these entries must stay.
    Combo1[i]->addItems({QStringLiteral("(Ninguno)"), QStringLiteral("Código"), QStringLiteral("Descripción Larga"),
                         QStringLiteral("Precio"), QStringLiteral("Precio 2")});
    connect(Combo1[i], &QComboBox::activated, this, [this] { DrawTable(); });
  }
  auto* title = place(new QGroupBox(QStringLiteral("Título:")), page, QStringLiteral("Frame2"), {8, 68, 408, 56});
  Text1 = place(new QLineEdit, title, QStringLiteral("Text1"), {10, 22, 388, 22});
  connect(Text1, &QLineEdit::returnPressed, this, [this] { DrawTable(); });
  auto* columns = place(new QGroupBox(QStringLiteral("Columnas:")), page, QStringLiteral("Frame3"), {424, 68, 146, 56});
  Combo2[0] = place(new QComboBox, columns, QStringLiteral("Combo2_0"), {10, 22, 126, 22});
  Combo2[0]->addItems({QStringLiteral("1 Columna"), QStringLiteral("2 Columnas"), QStringLiteral("3 Columnas"),
                       QStringLiteral("4 Columnas")});
  Combo2[0]->setCurrentIndex(-1);
  connect(Combo2[0], &QComboBox::activated, this, [this] { DrawTable(); });
  auto* origin = place(new QGroupBox(QStringLiteral("Orígen:")), page, QStringLiteral("Frame4"), {8, 130, 562, 148});
  Combo2[1] = place(new QComboBox, origin, QStringLiteral("Combo2_1"), {10, 22, 200, 22});
  // These rows match, in order, the four list numbers in capture().
  Combo2[1]->addItems({QStringLiteral("Lista actual"), QStringLiteral("Lista de Novedades"),
                       QStringLiteral("Resultados de la búsqueda"), QStringLiteral("Artículos Seleccionados")});
  Combo2[1]->setCurrentIndex(-1);
  // Choosing an origin only makes the capture possible; the list is read when the button is
  // pressed.
  connect(Combo2[1], &QComboBox::activated, this, [this] { Command1[0]->setEnabled(true); });
  Command1[0] = place(new QPushButton(QStringLiteral("&Capturar")), origin, QStringLiteral("Command1_0"), {220, 20, 100, 26});
  Command1[0]->setEnabled(false);
  Text2 = place(new QLineEdit, origin, QStringLiteral("Text2"), {10, 56, 542, 22});
  Text2->setReadOnly(true);
  // Pairs a button's index in Command1 with its caption, from left to right. The index decides
  // what Command1_Click does, and the place in this array only where the button stands: 222, 340
  // and 458 pixels.
  const std::array<std::pair<int, const char*>, 3> files = {{{3, "Abrir..."}, {1, "Guardar como..."}, {5, "Guardar"}}};
  for (int b = 0; b < 3; ++b) {
    const auto [index, caption] = files[b];
    Command1[index] = place(new QPushButton(QString::fromUtf8(caption)), page, QStringLiteral("Command1_%1").arg(index),
                            {222 + b * 118, 292, 112, 28});
  }
  // There is no file to save to until setCurrentFile has been given one.
  Command1[5]->setEnabled(false);
  return page;
}

void FrmPrintTable::Form_Load() {
  MODULE1::CenterForm(this);
  SSTab1->setCurrentIndex(1);
  captured_ = false;
  for (QComboBox* field : Combo1) field->setCurrentIndex(PrintableList::None);
  // Acts as if "Abrir..." had been pressed. If the user cancels, the window still opens, with
  // nothing captured and empty grids.
  Command1_Click(3);
}

void FrmPrintTable::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  // Esc brings the main window forward and leaves this one open. The zero tells the caller,
  // through the reference, that the key has been used.
  KeyCode = 0;
  FrmMain& main = FrmMain::Instance();
  main.raise();
  KeyHold::BroughtForward(main);
}

void FrmPrintTable::Command1_Click(int Index) {
  switch (Index) {
    case 0: capture(); break;
    case 1: saveAs(); break;
    case 2: copyPicture(); break;
    case 3: open(); break;
    case 5: SaveTableFile(); break;
    default: break;
  }
}

Choices FrmPrintTable::CurrentChoices() const {
  Choices choices;
  // This is -1 while no number of columns is chosen; DrawTable then finds no groups and leaves the
  // grids alone.
  choices.columns = int16_t(Combo2[0]->currentIndex());
  for (int i = 0; i < 4; ++i) choices.fields[i] = int16_t(Combo1[i]->currentIndex());
  choices.title = Text1->text();
  choices.codes = Text2->text();
  return choices;
}

// ---- Capture and drawing -----------------------------------------------------------------

void FrmPrintTable::capture() {
  const std::array<int, 4> lists = {M1.ShownList, M1.RubroCount + 1, M1.RubroCount + 2, M1.RubroCount + 3};
  // With no origin chosen the index is -1, and qMax turns it into 0, the list now shown.
  const CatalogueList* list = FrmBusq::Instance().ListAt(int16_t(lists[qMax(Combo2[1]->currentIndex(), 0)]));
  QStringList lines;
  for (int i = 0; i < list->ListCount(); ++i) lines << list->List(i);
  Text2->setText(PrintableList::CaptureText(lines));
  captured_ = true;
  DrawTable();
}

void FrmPrintTable::resetGrids(int rows, int cols) {
  for (QTableWidget* grid : {Grd, Grd2}) {
    // clear() removes the items but not the spans, so the title's span from the last drawing has
    // to go separately, before the number of columns changes.
    grid->clearSpans();
    grid->clear();
    grid->setRowCount(rows);
    grid->setColumnCount(cols);
  }
}

// What the preview's cells keep blank on either side of their texts.
int FrmPrintTable::cellMargins() const { return 2 * (Grd->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grd) + 1); }

// Works in two passes. The first looks up the articles, fills the cells and finds the widest text
// of each field; the second sets the column widths, which need those results, then adds the title,
// the colours and the alignment.
void FrmPrintTable::DrawTable() {
  if (!captured_) return;
  const Choices choices = CurrentChoices();
  const Shape shape = Shape::Of(choices);
  if (shape.groups <= 0) return;  // no number of columns chosen: the grids stay
  const QStringList codes = PrintableList::CodesOf(choices.codes);
  resetGrids(shape.gridRows(), shape.gridColumns());
  std::array<int, 4> previewWidth{}, pictureWidth{};
  for (int g = 0; g < shape.groups; ++g) {
    for (int r = 0; r < shape.rows; ++r) {
      // The codes run down a group before they go on to the next. With 5 rows, the sixth code (k =
      // 5) is the first row of group 1; with two fields to a group, its second field goes to
      // column 2 * 1 + 1 = 3. Row 0 belongs to the title, hence r + 1 below.
      const int k = shape.rows * g + r;
      if (k >= codes.size()) break;
      QString code = codes[k];
      if (!MODULE1::Get_Plu(code, false)) continue;  // the row of the group stays empty
      for (int i = 0; i < shape.fields; ++i) {
        const int16_t field = choices.fields[i];
        // Each field is guarded separately, so a field that fails does not stop the others of the
        // same article.
        ResumeNext([&] {
          for (QTableWidget* grid : {Grd, Grd2}) setCell(grid, r + 1, shape.fields * g + i, PrintableList::CellText(field, M1.PluRec));
          const QString measured = PrintableList::WidthText(field, M1.PluRec);
          // Widths are kept for each field and not for each grid column, so a field is equally
          // wide in all groups.
          if (const auto w = twipsWidth(Grd->font(), measured)) previewWidth[i] = qMax(previewWidth[i], *w);
          if (const auto w = twipsWidth(Grd2->font(), measured)) pictureWidth[i] = qMax(pictureWidth[i], *w);
        });
      }
    }
  }
  for (int g = 0; g < shape.groups; ++g) {
    for (int i = 0; i < shape.fields; ++i) {
      const int col = shape.fields * g + i;
      // The widest text gets a tenth more before the margins are added: 1,500 twips become 1,650,
      // which is 110 pixels at 15 twips to a pixel.
      Grd->setColumnWidth(col, px(int(std::lround(previewWidth[i] * 1.1))) + cellMargins());
      Grd2->setColumnWidth(col, px(int(std::lround(pictureWidth[i] * 1.1))) + GridPicture::TextMargin(kPictureLineWidth) * 2);
      const int16_t field = choices.fields[i];
      for (QTableWidget* grid : {Grd, Grd2}) {
        // The title is written to each column, because every cell of row 0 needs an item for the
        // colours set below. When there are several columns, the span at the end shows the first
        // one across the whole table.
        setCell(grid, 0, col, choices.title);
        QTableWidgetItem* title = grid->item(0, col);
        title->setTextAlignment(Qt::AlignCenter);
        title->setBackground(kTitleBack);
        title->setForeground(Qt::white);
        for (int r = 1; r <= shape.rows; ++r) {
          // Rows without an article have no item yet. An empty one is added so that the price
          // columns keep their background down to the last row.
          if (!grid->item(r, col)) setCell(grid, r, col, QString());
          QTableWidgetItem* cell = grid->item(r, col);
          if (field == PrintableList::Price || field == PrintableList::Price2) {
            cell->setBackground(kPriceBack);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
          }
          if (field == PrintableList::Code) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
      }
    }
  }
  // The title row shows as one cell across the table.
  if (shape.gridColumns() > 1)
    for (QTableWidget* grid : {Grd, Grd2}) grid->setSpan(0, 0, 1, shape.gridColumns());
}

void FrmPrintTable::copyPicture() {
  Grd2->scrollToTop();
  // The picture is taken from the hidden grid, so its size does not depend on the preview.
  const QImage picture = GridPicture::Render(*Grd2, kPictureLineWidth);
  Picture1->setPixmap(QPixmap::fromImage(picture));
  Picture1->resize(picture.size());
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(picture);
  Prompt::MsgBox(QStringLiteral("Se ha copiado la imagen al portapapeles."), vbInformation);
}

// ---- Files ---------------------------------------------------------------------------------

void FrmPrintTable::setCurrentFile(const QString& path) {
  currentFile_ = path;
  setWindowTitle(QStringLiteral("Imprimir Tabla - ") + path);
  Command1[5]->setEnabled(true);
}

void FrmPrintTable::saveAs() {
  QString path = Prompt::FileName(Prompt::FileDialog::Save, PrintableList::kFilter, M1.DataPath);
  if (path.isEmpty()) return;
  // Only the file name is searched for a dot, not its folders. "precios" becomes "precios.ltb",
  // while "precios.txt" stays as typed.
  if (!PathMapper::Split(path).name.contains(QLatin1Char('.'))) path += QStringLiteral(".ltb");
  // Comes before the save, because SaveTableFile writes to the current file.
  setCurrentFile(path);
  SaveTableFile();
}

void FrmPrintTable::SaveTableFile() {
  try {
    TextFile::WriteFileAtomically(currentFile_, PrintableList::FileBytes(CurrentChoices()));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmPrintTable.SaveTableFile")), vbCritical);
  }
}

void FrmPrintTable::open() {
  const QString path = Prompt::FileName(Prompt::FileDialog::Open, PrintableList::kFilter, M1.DataPath);
  if (path.isEmpty()) return;
  std::optional<Choices> choices;
  // A file that cannot be read raises an error, while one with other contents gives no value. Both
  // cases return before the controls are touched, so the table on show stays.
  try {
    choices = PrintableList::Read(TextFile::ReadAll(path));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmPrintTable.Abrir")), vbCritical);
    return;
  }
  if (!choices) {
    Prompt::MsgBox(QStringLiteral("El archivo no es una lista imprimible válida."), vbExclamation);
    return;
  }
  // Setting the controls from code does not raise activated, so the table is not drawn from
  // half-loaded choices; the one drawing comes at the end.
  Combo2[0]->setCurrentIndex(choices->columns);
  for (int i = 0; i < 4; ++i) Combo1[i]->setCurrentIndex(choices->fields[i]);
  Text1->setText(choices->title);
  Text2->setText(choices->codes);
  setCurrentFile(path);
  SSTab1->setCurrentIndex(1);
  // Codes from a file count as a capture. Without this flag DrawTable would return at once.
  captured_ = true;
  DrawTable();
}

void FrmPrintTable::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}
