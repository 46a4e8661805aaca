/*
 * Shows the stored notes in a grid and lets the user search, edit, delete and copy them. Links and
 * keys lead to the same private methods, which work on the grid's current row and find the stored
 * note through the Id in a hidden column. Changes go to NotesBook first and then to the grid, so
 * the list is read only once, at construction. Rows are counted with the heading as row 0, while
 * calls to the underlying Qt table count from the first note, hence the many steps of one between
 * them.
 */
#include "office/FrmNotas2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "mainwindow/FrmMain.h"
#include "office/NotesBook.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kWidth = 9330, kHeight = 4455;
// These are positions in Label1, so the captions, tips, lefts and widths in buildWindow must keep
// the same order.
constexpr int kDelete = 0, kEdit = 1, kSearchNext = 2, kSearch = 3;
constexpr int kNote = 1, kId = 2;
}  // namespace

FrmNotas2::FrmNotas2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(u"FrmNotas2"_s);
  setWindowTitle(u"Libro de Notas"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  FrmMain::Instance().Skin(this);
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label2[0]);
  for (QLabel* link : Label1) MODULE1::SkinLabelColor(link);
  MODULE1::SkinLabelColor2(Label2[1]);
  try {
    fill();
  } catch (const std::exception&) {
    bookMissing_ = true;
  }
}

void FrmNotas2::buildWindow() {
  QFont titleFont = Fonts::Font(u"Arial"_s, 11.25, true);
  titleFont.setItalic(true);
  for (int i = 0; i < 2; ++i) {
    Label2[i] = Twips::Place(new QLabel(u"Libro de Notas"_s, this), u"Label2_%1"_s.arg(i),
                             {120 + 15 * i, 90 + 15 * i, 3000, 300});
    Label2[i]->setFont(titleFont);
    Label2[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  Label2[1]->setStyleSheet(u"color: white;"_s);
  Grd = new FlexGrid(this, u"Grd"_s, 0);
  Twips::Place(Grd, u"Grd"_s, {120, 480, 9090, 3435});
  Grd->SetCols(3);
  Grd->SetRows(1);
  Grd->SetTextMatrix(0, 0, u"Fecha"_s);
  Grd->SetTextMatrix(0, kNote, u"Nota"_s);
  Grd->SetTextMatrix(0, kId, u"Id"_s);
  Grd->SetColWidth(0, 1230);
  Grd->SetColWidth(kNote, 7545);
  // The Id is hidden but stays readable through TextMatrix, which is how deleting and editing know
  // their note.
  Grd->setColumnHidden(kId, true);
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  const std::array<QString, 4> captions = {u"Eliminar"_s, u"Editar"_s, u"Buscar Siguiente"_s, u"Buscar"_s};
  const std::array<QString, 4> tips = {u"Ctrl+Del"_s, u"Ctrl+E"_s, u"F3"_s, u"Ctrl+B"_s};
  const std::array<int, 4> lefts = {3300, 4500, 1380, 180};
  const std::array<int, 4> widths = {1050, 900, 1800, 1080};
  QFont linkFont = Fonts::Font(u"Arial"_s, 9.75, true);
  linkFont.setUnderline(true);
  for (int i = 0; i < 4; ++i) {
    Label1[i] = Twips::Place(new QLabel(captions[i], this), u"Label1_%1"_s.arg(i), {lefts[i], 4005, widths[i], 285});
    Label1[i]->setFont(linkFont);
    Label1[i]->setToolTip(tips[i]);
    Label1[i]->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns a mouse release on it into a call of
    // Label1_Click.
    Label1[i]->installEventFilter(this);
  }
  new KeyPreview(this, [this](int16_t& code, int16_t& shift) { Form_KeyDown(code, shift); });
}

void FrmNotas2::fill() {
  const QList<NotesBook::Note> notes = NotesBook::All();
  // One row more than the notes, for the heading: 3 notes give 4 rows, and row 3, the last note,
  // is then selected. An empty book leaves only the heading, and selectRow(0) does nothing.
  Grd->SetRows(static_cast<int>(notes.size()) + 1);
  for (int i = 0; i < notes.size(); ++i) {
    Grd->SetTextMatrix(i + 1, 0, notes[i].Fecha);
    Grd->SetTextMatrix(i + 1, kNote, notes[i].Nota);
    Grd->SetTextMatrix(i + 1, kId, QString::number(notes[i].Id));
  }
  selectRow(Grd->Rows() - 1);
}

// Qt numbers the first note 0 and answers -1 when no cell is current, so adding one gives 1 for
// the first note and 0 for none.
int FrmNotas2::Row() const { return Grd->currentRow() + 1; }

// The row becomes current, scrolled to the top of the grid and selected across.
void FrmNotas2::selectRow(int row) {
  // The heading and rows past the end are refused, so callers may pass Rows() - 1 without checking
  // that there are notes.
  if (row < 1 || row >= Grd->Rows()) return;
  Grd->SetCurrentRow(row, 0);
  Grd->verticalScrollBar()->setValue(row - 1);
  Grd->selectRow(row - 1);
}

bool FrmNotas2::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}

void FrmNotas2::Form_Activate() {
  if (bookMissing_) close();
}

void FrmNotas2::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  // An equality, not a test of one bit: Ctrl held together with another modifier does not count.
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  if (KeyCode == KeyCodes::vbKeyEscape) close();
  else if (ctrl && KeyCode == 'E') editNote();
  else if (ctrl && KeyCode == KeyCodes::vbKeyDelete) deleteNote();
  else if (ctrl && KeyCode == 'B') search();
  else if (KeyCode == KeyCodes::vbKeyF1 + 2) searchNext();
  else if (ctrl && KeyCode == 'C') MODULE1::CopyGridToClipboard(Grd);
  else return;
  // Reached only when one of the keys above was handled; setting the code to 0 marks it as used,
  // while other keys return earlier with theirs unchanged.
  KeyCode = 0;
}

void FrmNotas2::Label1_Click(int Index) {
  switch (Index) {
    case kDelete: deleteNote(); break;
    case kEdit: editNote(); break;
    case kSearchNext: searchNext(); break;
    case kSearch: search(); break;
    default: break;
  }
}

// Without notes there is nothing to delete or edit.
void FrmNotas2::deleteNote() {
  const int row = Row();
  if (row < 1) return;
  // The note leaves the book before its row leaves the grid, so if the removal throws, the row is
  // still there.
  NotesBook::Remove(Grd->TextMatrix(row, kId).toLongLong());
  Grd->removeRow(row - 1);
}

void FrmNotas2::editNote() {
  const int row = Row();
  if (row < 1) return;
  const QString typed = Prompt::InputBox(u"Editar el contenido del actual item."_s, {}, Grd->TextMatrix(row, kNote));
  // An empty answer changes nothing, so a note cannot be blanked by editing it.
  if (typed.isEmpty()) return;
  // The prompt is given no length limit, so the text is cut here to the length the quick entry
  // allows. The same cut text goes to the book and to the grid.
  const QString note = typed.left(NotesBook::kNoteLength);
  NotesBook::Update(Grd->TextMatrix(row, kId).toLongLong(), note);
  Grd->SetTextMatrix(row, kNote, note);
}

void FrmNotas2::search() {
  // The text is kept in a member so that "Buscar Siguiente" and F3 can go on with it.
  SearchText = Prompt::InputBox(u"Introduzca el Texto a buscar:"_s);
  if (SearchText.isEmpty()) return;
  // From the bottom: the newest note is the first examined.
  Grd->setCurrentCell(-1, -1);
  searchNext();
}

void FrmNotas2::searchNext() {
  // The search begins above the current row, so a match already shown is not found again. With 5
  // notes and row 5 current it starts at 4; with no current row, as search() arranges, it starts
  // at 5. From row 1 the start is 0, the loop is skipped and the closing message appears.
  const int start = Row() >= 1 ? Row() - 1 : Grd->Rows() - 1;
  for (int row = start; row >= 1; --row) {
    if (!Grd->TextMatrix(row, kNote).contains(SearchText, Qt::CaseInsensitive)) continue;
    selectRow(row);
    return;
  }
  Prompt::MsgBox(u"Se ha terminado de buscar el texto"_s);
  selectRow(Grd->Rows() - 1);
}

bool FrmNotas2::eventFilter(QObject* watched, QEvent* event) {
  // The position found in Label1 is the link's index; a watched object that is not in the array
  // goes on to the base class.
  const auto link = std::find(Label1.begin(), Label1.end(), watched);
  if (link != Label1.end() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Label1_Click(static_cast<int>(link - Label1.begin()));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmNotas2::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    // The base closeEvent is not called, so done() is what ends the modal showing; the flag keeps
    // this and the unloading to one run.
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmNotas2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmNotas2::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}

// Esc is the window's own key.
void FrmNotas2::reject() {}
