/*
 * Edits the stock figures of the article selected in the catalogue. Form_Load copies the record
 * into shown_ and fills the boxes; Return in a box moves the focus on and, in the increment box,
 * works the typed packs into the stock box. Nothing reaches the file before OK, when commit checks
 * the boxes, reads the record again, applies the new values to that fresh copy and rewrites it.
 * Reset only notes a time for commit to use. OK, Cancel and Esc all end in close(), which hides
 * the window.
 */
#include "articles/FrmStock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "articles/ArticleHistory.h"
#include "articles/FieldValues.h"
#include "articles/StockEdit.h"
#include "books/FrmCalc2.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;
using Twips::Place;

namespace {

constexpr int16_t kArticlesActivity = 3;

// The boxes txt(0) to txt(3): the stock figures are Singles of the record, the units per
// pack a 16-bit field.
const std::array<TypedNumber::Field, 4> kBoxFields = {{
    {.name = u"Stock Mínimo"_s, .store = TypedNumber::Store::Single},
    {.name = u"Stock Actual"_s, .store = TypedNumber::Store::Single},
    {.name = u"Incremento"_s, .store = TypedNumber::Store::Single},
    {.name = u"Unidades por Caja"_s, .store = TypedNumber::Store::Integer},
}};

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
  auto* label = Place(new QLabel(text, parent), name, rect);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLabel* valueBox(QWidget* parent, const QString& name, const QRect& rect) {
  auto* label = Place(new QLabel(parent), name, rect);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setAutoFillBackground(true);
  return label;
}

QLabel* yellowBox(QWidget* parent, const QString& name, const QRect& rect) {
  auto* label = Place(new QLabel(parent), name, rect);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(u"background-color: rgb(255, 255, 0); color: black;"_s);
  return label;
}

// These doubles are OLE Automation dates: days since 30 December 1899, with the time of day as the
// fraction, so 1.5 is noon on 31 December 1899.
QString dateOf(double value) { return MODULE1::DateText(Vb::FromOADate(value)); }
QString shortDateOf(double value) { return MODULE1::DateTextShort(Vb::FromOADate(value)); }

}  // namespace

FrmStock::FrmStock(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmStock"_s);
  setWindowTitle(u"Modificación de Stock"_s);
  setFixedSize(px(6660), px(4755));
  buildControls();
  // The key code is passed by reference so that Form_KeyDown can set it to 0 once it has dealt
  // with the key.
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  // Runs last because it fills the controls and reads the article through the catalogue's current
  // line.
  Form_Load();
}

void FrmStock::buildControls() {
  const QFont fixed = Fonts::Font(u"Fixedsys"_s, 9);
  Lbl[0] = caption(this, u"Lbl_0"_s, u"PLU #:"_s, {120, 120, 960, 315});
  Label1 = yellowBox(this, u"Label1"_s, {1140, 120, 2100, 315});
  Label9 = Place(new QLabel(this), u"Label9"_s, {3360, 150, 3180, 255});
  Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LBLlarga = yellowBox(this, u"LBLlarga"_s, {120, 510, 6420, 315});
  Label2 = Place(new QLabel(this), u"Label2"_s, {120, 900, 6420, 255});
  Label2->setAlignment(Qt::AlignCenter);

  Lbl[3] = caption(this, u"Lbl_3"_s, u"Unidades Vendidas:"_s, {120, 1290, 2220, 315});
  Label5 = valueBox(this, u"Label5"_s, {2400, 1290, 1050, 315});
  CMD[2] = Place(new QPushButton(u"&Reset"_s, this), u"CMD_2"_s, {3540, 1260, 900, 375});
  Label8 = Place(new QLabel(this), u"Label8"_s, {4530, 1320, 2010, 255});
  Lbl[4] = caption(this, u"Lbl_4"_s, u"Unid. Vendidas Hoy:"_s, {120, 1710, 2220, 315});
  Label7 = valueBox(this, u"Label7"_s, {2400, 1710, 1050, 315});
  Label6 = Place(new QLabel(this), u"Label6"_s, {3540, 1740, 3000, 255});

  Lbl[2] = caption(this, u"Lbl_2"_s, u"Unidades por Caja:"_s, {120, 2130, 2220, 315});
  SSFrame1 = Place(new QGroupBox(u"Stock Mínimo:"_s, this), u"SSFrame1"_s, {3540, 2070, 3000, 780});
  Combo1 = Place(new QComboBox(SSFrame1), u"Combo1"_s, {120, 300, 2760, 345});
  Combo1->addItems({u"0. Manual"_s, u"1. Autom. Diario"_s, u"2. Autom. Semanal"_s, u"3. Autom. Quincenal"_s,
                    u"4. Autom. Mensual"_s});
  Lbl[1] = caption(this, u"Lbl_1"_s, u"Stock Mínimo:"_s, {120, 2550, 2220, 315});
  Lbl[6] = caption(this, u"Lbl_6"_s, u"Stock Actual:"_s, {120, 2970, 2220, 315});
  Label3 = Place(new QLabel(this), u"Label3"_s, {3540, 3000, 3000, 255});
  Lbl[7] = caption(this, u"Lbl_7"_s, u"Incremento:"_s, {120, 3390, 2220, 315});
  Label4 = Place(new QLabel(this), u"Label4"_s, {3540, 3420, 1500, 255});
  // Listed by txt index, not from top to bottom: box 3, the units per pack, stands above box 0.
  const QRect boxes[4] = {{2400, 2550, 1050, 315}, {2400, 2970, 1050, 315}, {2400, 3390, 1050, 315},
                          {2400, 2130, 1050, 315}};
  for (int i = 0; i < 4; ++i) {
    txt[i] = Place(new QLineEdit(this), u"txt_"_s + QString::number(i), boxes[i]);
    txt[i]->setFont(fixed);
    connect(txt[i], &QLineEdit::returnPressed, this, [this, i] { txt_KeyDown(i, KeyCodes::vbKeyReturn); });
  }

  CMD[0] = Place(new QPushButton(u"&OK"_s, this), u"CMD_0"_s, {120, 3930, 1260, 435});
  CMD[1] = Place(new QPushButton(u"Cancelar"_s, this), u"CMD_1"_s, {1500, 3930, 1260, 435});
  Chk = Place(new QCheckBox(u"Registrar ventas de este PLU."_s, this), u"Chk"_s, {3540, 3990, 3000, 315});
  for (int i = 0; i < 3; ++i) connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  // QDialog presses its default button on Return, and an auto-default button can become that one.
  // Without this, Return in a box could click a button besides moving the focus.
  for (QPushButton* button : CMD) button->setAutoDefault(false);

  // The tab order starts at the increment, which showEvent focuses, and goes straight to OK, so
  // the usual entry of received packs needs no detour through the other boxes.
  setTabOrder(txt[2], CMD[0]);
  setTabOrder(CMD[0], CMD[1]);
  setTabOrder(CMD[1], txt[1]);
  setTabOrder(txt[1], txt[0]);
  setTabOrder(txt[0], txt[3]);
  setTabOrder(txt[3], CMD[2]);
  setTabOrder(CMD[2], Combo1);
  setTabOrder(Combo1, Chk);
}

void FrmStock::Form_Load() {
  MODULE1::CenterForm(this);
  QString code = Vb::CStr(MODULE1::LineCode());
  // Get_Plu leaves the article in M1.PluRec, which is shared and may change while the window is
  // open, so shown_ keeps a copy of its own.
  found_ = MODULE1::Get_Plu(code, false);
  // With no article the window shows nothing and OK writes nothing.
  shown_ = found_ ? M1.PluRec : PluRecord{};
  CMD[0]->setEnabled(found_);
  const PluRecord& rec = shown_;
  const double now = Vb::ToOADate(Clock::Now());
  Label1->setText(MODULE1::CodeText(rec.Codigo));
  Label3->setText(u"(Anterior: "_s + FieldValues::PlainText(rec.Stock) + u')');
  Label2->setText(u"Ultima modif. de Stock: "_s + dateOf(rec.FechaStock));
  Label9->setText(u"Creado el: "_s + dateOf(rec.FechaCreacion));
  // A stored pack size of 0 or less counts as 1, so AddPacks gets a usable factor. A size of 12
  // gives packUnits_ 12 and the label "x12"; 0 or 1 gives 1 and no label.
  packUnits_ = rec.UnidPackStock > 0 ? rec.UnidPackStock : int16_t(1);
  if (rec.UnidPackStock > 1) Label4->setText(u"x"_s + QString::number(rec.UnidPackStock));
  LBLlarga->setText(Vb::Trim(rec.DescLarga.str()));
  txt[0]->setText(FieldValues::PlainText(rec.StockMin));
  txt[1]->setText(FieldValues::PlainText(rec.Stock));
  txt[2]->clear();
  txt[3]->setText(QString::number(packUnits_));
  Label5->setText(FieldValues::PlainText(rec.Vendidas));
  // A last sale date equal to the creation date stands for an article that has not been sold.
  Label6->setText(u"Ult. Venta: "_s +
                  (rec.FechaUltVenta == rec.FechaCreacion ? u"<Nunca>"_s : shortDateOf(rec.FechaUltVenta)));
  Label7->setText(QString::number(StockEdit::SoldToday(rec, now)));
  // A stored mode outside the five entries leaves the combo without a selection instead of showing
  // a wrong one.
  Combo1->setCurrentIndex(rec.ModoStockMin >= 0 && rec.ModoStockMin < Combo1->count() ? rec.ModoStockMin : -1);
  Label8->setText(u"desde el "_s + shortDateOf(rec.FechaVendidas));
  Chk->setChecked(rec.Historial != 0);
  for (QLineEdit* box : txt) box->installEventFilter(this);
}

// An entry field that gets the focus is selected whole, so that what is typed replaces
// its figure, however long.
bool FrmStock::eventFilter(QObject* watched, QEvent* event) {
  // The selection waits for the event loop because a mouse click that gives the focus goes on to
  // place the caret, which would undo it. The box is the timer's context, so the call is dropped
  // if the box is gone.
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  return QDialog::eventFilter(watched, event);
}

void FrmStock::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  txt[2]->setFocus();
}

void FrmStock::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmStock::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (KeyCode == 'C' && Shift == KeyCodes::kCtrlMask) {  // the calculator, special mode
    KeyCode = 0;
    FrmCalc2::ShowSpecial(this);
    return;
  }
  // Esc takes the same way out as Cancel, and only without a modifier key.
  if (KeyCode == KeyCodes::vbKeyEscape && Shift == 0) {
    KeyCode = 0;
    CMD_Click(1);
  }
}

void FrmStock::txt_KeyDown(int Index, int16_t KeyCode) {
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  switch (Index) {
    case 0: txt[2]->setFocus(); return;
    // Return here accepts the stock as typed, so an increment still waiting in box 2 is dropped
    // rather than added later.
    case 1:
      txt[2]->clear();
      CMD[0]->setFocus();
      return;
    case 2:
    {
      // If either figure is refused, both boxes stay as they are. With stock 10, packs of 12 and 2
      // typed, AddPacks receives 10, 12 and 2, and its result replaces the stock text. The
      // increment is then cleared so that a second Return does not add it again. The pack size is
      // the one read at load, not the text of box 3.
      const std::optional<QList<double>> typed =
          TypedNumber::AllTaken({{txt[1], kBoxFields[1]}, {txt[2], kBoxFields[2]}});
      if (!typed) return;
      txt[1]->setText(Vb::CStr(StockEdit::AddPacks(typed->at(0), packUnits_, typed->at(1))));
      txt[2]->clear();
      CMD[0]->setFocus();
      return;
    }
    default: CMD[0]->setFocus(); return;
  }
}

void FrmStock::CMD_Click(int Index) {
  switch (Index) {
    case 0: commit(); return;
    case 1: close(); return;
    // Index 2, Reset: only the labels and resetAt_ change, so Cancel still discards it. Pressing
    // it again moves the time forward.
    default: {
      const QDateTime now = Clock::Now();
      resetAt_ = Vb::ToOADate(now);
      Label5->setText(u"0"_s);
      Label8->setText(u"desde el "_s + MODULE1::DateTextShort(now));
      return;
    }
  }
}

// Sends QDialog's own ways of closing through close() too, so that the catalogue label is cleared.
void FrmStock::reject() { CMD_Click(1); }

// The boxes are checked before anything is read or written: a figure the record cannot
// hold keeps the window open on its box.
void FrmStock::commit() {
  // The increment box is not among these: it counts only once Return has worked it into the stock
  // box. The results follow this list and not the txt indexes, so at(2) is box 3, the units per
  // pack.
  const std::optional<QList<double>> typed =
      TypedNumber::AllTaken({{txt[0], kBoxFields[0]}, {txt[1], kBoxFields[1]}, {txt[3], kBoxFields[3]}});
  if (!typed) return;
  const auto minimum = float(typed->at(0));
  const auto stock = float(typed->at(1));
  const int16_t units = StockEdit::UnitsPerPack(typed->at(2));
  // The code comes from shown_ and not from the catalogue line, so OK writes to the article the
  // window was opened for. The codes are compared again after the read, since a different article
  // must not be overwritten.
  QString code = MODULE1::CodeText(shown_.Codigo);
  int16_t record = 0;
  // The article as it is on file now; gone since the opening, nothing is written.
  if (!found_ || !MODULE1::Get_Plu(code, false, &record) || M1.PluRec.Codigo != shown_.Codigo) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(u"Este Plu no está habilitado. Posiblemente se deba a que las listas no están actualizadas"_s,
                   vbCritical);
    close();
    return;
  }
  // Copied before Apply changes M1.PluRec, because the journal entry below needs the record both
  // before and after.
  const PluRecord old = M1.PluRec;
  StockEdit::Fields fields;
  fields.StockMin = minimum;
  fields.Stock = stock;
  fields.UnidPackStock = units;
  fields.ModoStockMin = int16_t(Combo1->currentIndex());
  fields.Historial = Chk->isChecked();
  fields.ResetAt = resetAt_;
  // Works on the record just read and not on shown_, which may be older than the file. RewritePlu
  // then uses the record number that Get_Plu returned.
  StockEdit::Apply(M1.PluRec, fields, Vb::ToOADate(Clock::Now()));
  MODULE1::RewritePlu(record);
  FrmMain& main = FrmMain::Instance();
  // Sent only after the rewrite, so that whoever reads the article on this notice finds the new
  // figures.
  main.CommandToNet(u"PluDirty"_s);
  M1.PluChanged = true;
  MODULE1::Log_PluChange(MODULE1::kLogStock, M1.PluRec, old);
  main.Write_Bkspc(u"Modif. de Stock Plu: "_s + code + u" a "_s + FieldValues::PlainText(M1.PluRec.Stock),
                   kArticlesActivity, true);
  ArticleHistory::AddRow(M1.PluRec.Codigo, ArticleHistory::kStockChange, FieldValues::SingleValue(stock));
  close();
}

// The shared end of OK and Cancel. It clears the catalogue's label first and then hides the
// dialog, which also ends a modal loop if one is running; the object itself is not deleted here.
void FrmStock::close() {
  FrmBusq::Instance().SetLabel1({});
  hide();
}
