/*
 * Edits article records field by field, with one text box per field and the scroll bar's value as
 * the record number in the article file. A change of the bar runs Load_Record, which fills the
 * boxes and keeps the record, its texts and its price as the starting point for undo, logging and
 * the price date. Edits live in the boxes until Save_Record has read them all and written the
 * record back at the bar's position. The flags RecordMoved, RecordSaved and CodeEdited gather what
 * happened, and Form_Unload uses them to choose between a full reload of the catalogue and a
 * refresh of one line.
 */
#include "articles/FrmTotal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "articles/ArticleRewrite.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluJournal.h"
#include "core/Rounding.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "core/VbLike.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"

using WholeRecordFields::kCount;

namespace {

// These are box numbers, which are also the field numbers that WholeRecordFields works with, so
// they must follow its order.
constexpr int kCostBox = 6;
constexpr int kPriceBox = 7;
constexpr int kMarginBox = 5;
constexpr int kUnitsBox = 10;
constexpr int kPackBox = 13;
constexpr int kRowsPerColumn = 10;
constexpr int16_t kF8 = KeyCodes::vbKeyF1 + 7;
constexpr int16_t kF9 = KeyCodes::vbKeyF1 + 8;

const QString kSearchTitle = QStringLiteral("Buscar...");

// A code searched for, rounded as the field stores it; a text that is no code finds none.
Vb::Currency codeOf(const QString& text) {
  const std::optional<double> code = TypedNumber::Figure(text, WholeRecordFields::FieldOf(0));
  // Currency is an integer count of ten-thousandths: 12.5 becomes 125000. Rounding, not
  // truncating, keeps a double that falls just short of its decimal value from missing the stored
  // code.
  if (code) return Vb::Currency::fromRaw(std::llrint(*code * 10000.0));
  return Vb::Currency::fromRaw(INT64_MIN);  // no code is this
}

}  // namespace

FrmTotal::FrmTotal(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmTotal"));
  setWindowTitle(QStringLiteral("Edicion Total de PLU's"));
  buildWindow();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  Form_Load();
}

// ---- Layout ---------------------------------------------------------------------------

void FrmTotal::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  const QFont fixed = Fonts::Font(QStringLiteral("Courier New"), 9);
  auto* boxes = new QGridLayout;
  boxes->setHorizontalSpacing(px(90));
  boxes->setVerticalSpacing(px(45));
  // Boxes fill the grid downwards, ten to a column, and each takes two grid columns: box 13 goes
  // to row 3, with its caption in column 2 and its edit in column 3.
  for (int box = 0; box < kCount; ++box) {
    lbl[box] = new QLabel(WholeRecordFields::Caption(box), this);
    lbl[box]->setObjectName(QStringLiteral("lbl_%1").arg(box));
    lbl[box]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txt[box] = new QLineEdit(this);
    txt[box]->setObjectName(QStringLiteral("txt_%1").arg(box));
    txt[box]->setFont(fixed);
    // Only the text boxes are limited in length; a figure's size is judged when it is parsed.
    if (!WholeRecordFields::HoldsFigure(box)) txt[box]->setMaxLength(WholeRecordFields::Characters(box));
    txt[box]->setFixedWidth(px(WholeRecordFields::Characters(box) * 120 + 135));
    txt[box]->installEventFilter(this);
    connect(txt[box], &QLineEdit::textChanged, this, [this, box] { txt_Change(box); });
    const int row = box % kRowsPerColumn;
    const int column = box / kRowsPerColumn * 2;
    boxes->addWidget(lbl[box], row, column);
    boxes->addWidget(txt[box], row, column + 1, Qt::AlignLeft);
  }
  Label6 = new QLabel(QStringLiteral("% Real: 1.00"), this);
  Label6->setObjectName(QStringLiteral("Label6"));
  boxes->addWidget(Label6, kPackBox % kRowsPerColumn, 4);
  boxes->setColumnStretch(1, 1);

  auto* position = new QHBoxLayout;
  position->addWidget(new QLabel(QStringLiteral("Posicion:"), this));
  lblbarval = new QLabel(this);
  lblbarval->setObjectName(QStringLiteral("lblbarval"));
  position->addWidget(lblbarval);
  position->addStretch();

  auto* scroll = new QHBoxLayout;
  scroll->addWidget(new QLabel(QStringLiteral("F8"), this));
  Bar = new QScrollBar(Qt::Horizontal, this);
  Bar->setObjectName(QStringLiteral("Bar"));
  connect(Bar, &QScrollBar::valueChanged, this, [this](int value) { Bar_Change(value); });
  scroll->addWidget(Bar, 1);
  scroll->addWidget(new QLabel(QStringLiteral("F9"), this));

  buildToolbar();
  auto* window = new QVBoxLayout(this);
  window->setMenuBar(Toolbar1);
  window->addLayout(boxes);
  window->addSpacing(px(120));
  window->addLayout(position);
  window->addLayout(scroll);
  window->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmTotal::buildToolbar() {
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  // The index is the button's place in Buttons, counted from 1 with the separators included;
  // Form_Load enables 2 and 4 by these numbers.
  const auto button = [this](int index, QStyle::StandardPixmap picture, const char* tip, void (FrmTotal::*run)()) {
    Buttons[index] = Toolbar1->addAction(style()->standardIcon(picture), QString::fromUtf8(tip));
    Buttons[index]->setObjectName(QStringLiteral("Button_%1").arg(index));
    Buttons[index]->setToolTip(QString::fromUtf8(tip));
    connect(Buttons[index], &QAction::triggered, this, run);
  };
  Buttons[1] = Toolbar1->addSeparator();
  button(2, QStyle::SP_DialogSaveButton, "Guardar los cambios", &FrmTotal::Save_Record);
  button(3, QStyle::SP_ArrowBack, "Deshacer los cambios", &FrmTotal::Undo_Changes);
  button(4, QStyle::SP_TrashIcon, "Eliminar PLU", &FrmTotal::Mark_Deleted);
  Buttons[5] = Toolbar1->addSeparator();
  button(6, QStyle::SP_FileDialogContentsView, "Buscar", &FrmTotal::Ask_Search);
  button(7, QStyle::SP_MediaSeekForward, "Buscar Siguiente", &FrmTotal::Find_Next);
}

void FrmTotal::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// ---- Opening and closing -------------------------------------------------------------------

void FrmTotal::Form_Load() {
  MODULE1::CenterForm(this);
  if (M1.CentralFiles[0] == QLatin1String("Si")) MODULE1::WarnNetDown();
  const int16_t count = MODULE1::PluCount();
  // A new bar stands at 0, so raising the minimum moves it to 2 and Bar_Change loads that record
  // at once. This also overwrites M1.PluRec, so the catalogue's article has to be read after it.
  Bar->setMinimum(2);  // shows record 2
  Bar->setMaximum(qMax(2, count - 1));
  // About a twentieth of the file per page; the added 1 keeps the step from being 0 in a small
  // file.
  Bar->setPageStep(Vb::CInt(count / 20.0 + 1));
  // A file without articles has nothing to save into.
  for (int index : {2, 4}) Buttons[index]->setEnabled(count > 2);

  QString code = Vb::CStr(MODULE1::LineCode());
  const bool found = MODULE1::Get_Plu(code, false);
  if (!found) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(QStringLiteral("Este Plu no está habilitado. Posiblemente se deba a que las listas no están "
                                  "actualizadas"),
                   vbCritical);
  }
  // An article that is not found means the lists are out of date, so both flags are set and
  // closing asks for the reload even if nothing is saved.
  RecordMoved = !found;
  RecordSaved = !found;
  const qsizetype p = MODULE1::FindCodeEntry(MODULE1::CodeIndexEntry(M1.PluRec.Codigo));
  // The first entry of the code index belongs to record 2, so entry 3, counted from 0, leads to
  // record 5. A code missing from the index leaves the bar at 2.
  Bar->setValue(p < 0 ? 2 : int(p / MODULE1::kCodeEntryWidth) + 2);
  // Filling the boxes raises this flag through txt_Change, so it can be cleared only once the bar
  // is set.
  CodeEdited = false;
}

void FrmTotal::closeEvent(QCloseEvent* event) {
  // QDialog::closeEvent calls reject() on a visible dialog, so one closing passes both handlers;
  // unloaded_ lets Form_Unload run once.
  if (!unloaded_) Form_Unload();
  QDialog::closeEvent(event);
}

void FrmTotal::reject() {
  if (!unloaded_) Form_Unload();
  QDialog::reject();
}

void FrmTotal::Form_Unload() {
  unloaded_ = true;
  FrmMain::Instance().CommandToNet(QStringLiteral("PluDirty"));
  M1.DialogResult = 0;
  M1.PluChanged = true;
  // One refreshed line is not enough when a save comes with either of the other flags, since the
  // saved record may be another than the line's, or its code may have changed.
  if (RecordSaved && (RecordMoved || CodeEdited)) {
    M1.DialogResult = -1;  // the catalogue reloads its lists and rebuilds the code index
  } else if (!RecordMoved) {
    refreshCatalogueLine();
  }
  MODULE1::Play_Sound(0);
}

// The catalogue line of the article, as the file now holds it.
void FrmTotal::refreshCatalogueLine() {
  try {
    // Reads the record from the file again, so that text typed but not saved does not reach the
    // catalogue.
    Load_Record(Bar->value());
    const QString line = MODULE1::Format_PluLine();
    CatalogueList* shown = FrmBusq::Instance().Shown();
    if (shown->ListIndex() >= 0) shown->SetList(shown->ListIndex(), line);
    MODULE1::Update_MarkedLine(line, false);
    if (M1.ShownList == M1.RubroCount + 1) MODULE1::Update_RubroLine(line);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmTotal.Form_Unload")), vbCritical);
  }
}

// ---- Showing a record ------------------------------------------------------------------------

void FrmTotal::Bar_Change(int value) {
  try {
    Load_Record(value);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmTotal.Load_Record")), vbCritical);
  }
  lblbarval->setText(QString::number(value));
  RecordMoved = true;
}

// The order matters: each setText runs txt_Change, which works out the margin label from boxes
// only partly filled, so showRealMargin comes after the loop. ShownTexts serves Undo_Changes,
// OldPrice decides whether a save dates the price, and OldRecord goes to the log.
void FrmTotal::Load_Record(int n) {
  record_ = PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(n));
  M1.PluRec = record_;
  const WholeRecordFields::Texts texts = WholeRecordFields::Show(record_);
  for (int box = 0; box < kCount; ++box) txt[box]->setText(texts[box]);
  OldPrice = record_.Precio;
  showRealMargin(record_);
  ShownTexts = texts;
  OldRecord = record_;
}

void FrmTotal::showRealMargin(const PluRecord& rec) {
  if (rec.Costo != 0) {
    // Price over the cost of one unit: a price of 15 with a cost of 100 and a UnidPack of 10 gives
    // 15 / 100 * 10 = 1.5.
    const double real = double(rec.Precio) / double(rec.Costo) * rec.UnidPack;
    Label6->setText(QStringLiteral("% real: ") + Vb::Format(real, M1.MoneyFormat));
  } else {
    Label6->setText(QStringLiteral("% Real: 1.00"));
  }
}

// ---- Keys, focus and typing --------------------------------------------------------------------

void FrmTotal::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  switch (KeyCode) {
    case KeyCodes::vbKeyEscape:
      KeyCode = 0;
      close();
      return;
    case kF8:
    case kF9: {
      // Ten records when Shift is the only modifier held; with any other combination the step is
      // one.
      const int step = Shift == KeyCodes::kShiftMask ? 10 : 1;
      moveBy(KeyCode == kF8 ? -step : step);
      KeyCode = 0;
      return;
    }
    case KeyCodes::vbKeyReturn: {
      const auto box = std::find(txt.begin(), txt.end(), focusWidget());
      // Return with the focus outside the boxes is left alone, and KeyCode keeps its value.
      if (box == txt.end()) return;
      KeyCode = 0;
      enterInBox(int(box - txt.begin()));
      return;
    }
    default: return;
  }
}

// The first and the last record are reached with the scroll bar itself.
void FrmTotal::moveBy(int records) {
  const int n = Bar->value() + records;
  // A step that would reach or pass an end is dropped, not shortened: with the bar running from 2
  // to 50, ten on from 45 stays at 45.
  if (n > Bar->minimum() && n < Bar->maximum()) Bar->setValue(n);
}

// A box's figure as the user types it; one its field does not take counts 0.
double FrmTotal::valueOr0(int box) const {
  return TypedNumber::Figure(txt[box]->text(), WholeRecordFields::FieldOf(box)).value_or(0);
}

void FrmTotal::enterInBox(int box) {
  if (box == kCostBox) {
    // Without units per pack there is no price to work out.
    const double units = valueOr0(kUnitsBox);
    // The reverse of the margin label: a margin of 1.5, a cost of 100 and 10 units give 1.5 * 100
    // / 10 = 15. Zero units leave the price as it is and avoid a division by zero.
    if (units != 0) txt[kPriceBox]->setText(MODULE1::RoundPrice(valueOr0(kMarginBox) * valueOr0(kCostBox) / units));
  }
  // The remainder takes the last box on to box 0.
  focusBox((box + 1) % kCount);
  MODULE1::Play_Sound(0);
}

void FrmTotal::focusBox(int box) {
  txt[box]->setFocus();
  // Called directly because setFocus sends no focus event to a box that already has the focus, and
  // the selection would then not be renewed.
  txt_GotFocus(box);
}

bool FrmTotal::eventFilter(QObject* watched, QEvent* event) {
  const auto it = std::find(txt.begin(), txt.end(), watched);
  if (it == txt.end() || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
    return QDialog::eventFilter(watched, event);
  const int box = int(it - txt.begin());
  // The box takes the focus first, so that the selection made here stays.
  static_cast<QObject*>(*it)->event(event);
  if (event->type() == QEvent::FocusIn) txt_GotFocus(box);
  else txt_LostFocus(box);
  // The box has already handled the event above; returning false would deliver it a second time.
  return true;
}

void FrmTotal::txt_GotFocus(int box) {
  // Remembered here because the search prompt takes the focus away, and the search must still know
  // which field was meant.
  CurrentField = box;
  QLineEdit* edit = txt[box];
  // In box 2 a text of three or more characters gets only its third selected, so typing replaces
  // that one: in "ABC" it is the "C". Other boxes have their first 30 characters selected.
  if (box == 2 && edit->text().size() > 2) edit->setSelection(2, 1);
  else edit->setSelection(0, 30);
}

void FrmTotal::txt_LostFocus(int box) {
  QLineEdit* edit = txt[box];
  const QString text = edit->text();
  switch (box) {
    case 2:
    case 3: edit->setText(text.toUpper()); return;
    case 4:
      // Only the first letter is raised and the rest stays as typed.
      if (!text.isEmpty()) edit->setText(text.left(1).toUpper() + text.mid(1));
      return;
    // A text that is no figure stays as typed, for the save to refuse.
    case kMarginBox:
    case kCostBox:
    case kPriceBox:
      if (const auto figure = TypedNumber::Figure(text, WholeRecordFields::FieldOf(box)))
        edit->setText(Vb::Format(*figure, box == kMarginBox ? QStringLiteral("0.000") : M1.MoneyFormat));
      return;
    default: return;
  }
}

void FrmTotal::txt_Change(int box) {
  // Any change of text counts, including one made by the program, so loading a record with other
  // codes sets the flag as well.
  if (box == 0 || box == 1) CodeEdited = true;
  if (box != kCostBox && box != kPriceBox) return;
  const double cost = valueOr0(kCostBox);
  if (cost == 0) {
    Label6->setText(QStringLiteral("% real: 1.000"));
    return;
  }
  // Worked out from the texts as typed, so the label follows each keystroke in the cost or the
  // price; a text that is no figure counts 0.
  const double real = valueOr0(kPriceBox) / cost * valueOr0(kUnitsBox);
  Label6->setText(QStringLiteral("% real: ") + Vb::Format(real, QStringLiteral("0.000")));
}

// ---- Toolbar ---------------------------------------------------------------------------------

void FrmTotal::Save_Record() {
  // The codes and figures must be figures their fields hold: the three descriptions are
  // the only texts. Nothing is stored until every box is taken.
  WholeRecordFields::Texts texts;
  WholeRecordFields::Figures figures{};
  for (int box = 0; box < kCount; ++box) {
    texts[box] = txt[box]->text();
    if (!WholeRecordFields::HoldsFigure(box)) continue;
    const std::optional<double> figure = TypedNumber::Take(txt[box], WholeRecordFields::FieldOf(box));
    if (!figure) {
      // The refused box becomes the current field, and the method ends with neither the file nor
      // record_ touched.
      CurrentField = box;
      return;
    }
    figures[box] = *figure;
  }
  // Starts from the record as loaded, so whatever has no box of its own is written back unchanged.
  PluRecord rec = record_;
  WholeRecordFields::Store(texts, figures, rec);
  const double now = Vb::ToOADate(Clock::Now());
  // The price date and its modified mark change only if the price differs from the one loaded;
  // saving another field leaves both alone.
  if (rec.Precio != OldPrice) {
    rec.FechaPrecio = now;
    rec.PrecioModif = true;
  }
  // "^^^" is the mark Mark_Deleted puts in box 2; a record saved with it gets the present moment
  // as its creation date.
  if (rec.Guia.str() == QLatin1String("^^^")) rec.FechaCreacion = now;
  ArticleRewrite rewrite;
  try {
    rewrite.Put(int16_t(Bar->value()), rec);
  } catch (const VbError& e) {
    // A failed write is rolled back, and the boxes keep what was typed so that the save can be
    // tried again. RecordSaved is not set on this path.
    rewrite.RollBack();
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmTotal.Save_Record")), vbCritical);
    return;
  }
  record_ = rec;
  M1.PluRec = rec;
  focusBox(0);
  RecordSaved = true;
  // OldRecord is the record as Load_Record read it, so the log gets both the earlier and the new
  // state.
  MODULE1::Log_PluChange(MODULE1::kLogWholeRecord, rec, OldRecord);
  MODULE1::Play_Sound(0);
}

// Affects the boxes only and goes back to the texts Load_Record showed. showRealMargin comes last
// because refilling the boxes makes txt_Change rewrite the label.
void FrmTotal::Undo_Changes() {
  for (int box = 0; box < kCount; ++box) txt[box]->setText(ShownTexts[box]);
  showRealMargin(record_);
  focusBox(0);
  MODULE1::Play_Sound(0);
}

// Only fills the boxes; the record changes when Save_Record is run, and until then Undo_Changes
// can take it back.
void FrmTotal::Mark_Deleted() {
  txt[0]->setText(QStringLiteral("-1"));
  txt[1]->clear();
  txt[2]->setText(QStringLiteral("^^^"));
  // The long description moves into the short one before the notice replaces it; the other way
  // round, the article's name would be lost. Box 3 cuts it to its own maximum length.
  txt[3]->setText(txt[4]->text());
  txt[4]->setText(QStringLiteral("Artículo eliminado."));
  MODULE1::Play_Sound(0);
}

void FrmTotal::Ask_Search() {
  MODULE1::Play_Sound(0);
  const QString typed = Prompt::InputBox(
      QStringLiteral("Buscar la siguiente expresión en el campo actualmente seleccionado:"), kSearchTitle, {});
  // Cancelling or leaving the prompt empty keeps the previous SearchText, so Find_Next can still
  // repeat that search.
  if (typed.isEmpty()) {
    focusBox(CurrentField);
    return;
  }
  SearchText = typed;
  Find_Next();
}

// Codes must be equal to the figure searched for, while texts are matched against the pattern. The
// default case stands for box 4, since Find_Next turns away higher ones.
bool FrmTotal::matches(const PluRecord& rec, const QString& pattern) const {
  switch (CurrentField) {
    case 0: return rec.Codigo == codeOf(SearchText);
    case 1: return rec.CodigoMaster == codeOf(SearchText);
    case 2: return Vb::Like(Vb::Trim(rec.Guia), pattern);
    case 3: return Vb::Like(Vb::Trim(rec.DescCorta), pattern);
    default: return Vb::Like(Vb::Trim(rec.DescLarga), pattern);
  }
}

// Every record but the one on show is searched once, from the next one on, going round
// from the last record to record 2.
void FrmTotal::Find_Next() {
  const int box = CurrentField;
  if (SearchText.isEmpty() || box > 4) {
    focusBox(box);
    return;
  }
  // The stars on both sides find the text anywhere in the field.
  const QString pattern = u'*' + SearchText + u'*';
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  const int start = Bar->value();
  const int first = Bar->minimum();
  const int last = Bar->maximum();
  int found = 0;
  try {
    // Reads all records in one go, so the loop does no file access; record r begins at (r - first)
    // * kLength, which for record 5 with first 2 is three records in.
    const QByteArray all = OpenFiles::Get(MODULE1::kPluFile).GetRange(first, last - first + 1);
    for (int r = start + 1;; ++r) {
      // Wrapping comes before the test for the start, so the loop also ends when the start is
      // record 2. With records 2 to 6 and the bar at 4 the order is 5, 6, 2, 3.
      if (r > last) r = first;
      if (r == start) break;
      const PluRecord rec = PluRecord::FromBytes(all.mid((r - first) * PluRecord::kLength, PluRecord::kLength));
      if (matches(rec, pattern)) {
        found = r;
        break;
      }
    }
  } catch (const VbError& e) {
    normal.dismiss();
    QApplication::restoreOverrideCursor();
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmTotal.Find_Next")), vbCritical);
    focusBox(box);
    return;
  }
  if (found == 0) {
    if (box == 0) MODULE1::Play_Sound(0);
    // The wait cursor is restored before the message opens, and the guard is dismissed first so
    // that it is not restored twice.
    normal.dismiss();
    QApplication::restoreOverrideCursor();
    Prompt::MsgBox(QStringLiteral("No se ha encontrado el objeto de búsqueda."), vbInformation, kSearchTitle);
  } else {
    MODULE1::Play_Sound(0);
    // Moving the bar loads the record found through Bar_Change, replacing what is in the boxes;
    // focusBox then returns to the searched field, ready for the next search.
    Bar->setValue(found);
  }
  focusBox(box);
}
