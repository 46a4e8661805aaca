/*
 * Lets the user change the cost, margin, prices and related fields of the article on the
 * catalogue's current line. Form_Load copies the record into shown_ and fills the boxes; from then
 * on txt_Change refreshes the notes, Enter in the cost box derives the prices, and leaving a box
 * tidies its text. Nothing reaches the article file before commit, which checks all nine boxes and
 * hands them to PriceCommit::Run. Two stores help with repeated work: a memo that belongs to the
 * article's record, and ValueMemory, which is static and so carries values from one article to the
 * next.
 */
#include "articles/FrmPrec.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "articles/ArticleHistory.h"
#include "articles/FieldValues.h"
#include "articles/PriceFigures.h"
#include "books/FrmCalc2.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "controls/ComboAuto.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Rounding.h"
#include "core/Sounds.h"
#include "core/SupplierList.h"
#include "core/TypedNumber.h"
#include "core/Twips.h"
#include "core/VbDate.h"
#include "windows/WindowLook.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;
using Twips::Place;

// Slots 0 to 7 hold the texts of the boxes with the same index, and slot 8 holds the supplier. The
// order cost, which is box 8, is therefore not remembered.
std::array<QString, 9> FrmPrec::ValueMemory;

namespace {

// The order is shared by several tables: the rows in buildControls, the txt array,
// PriceCommit::Fields() and the figures given to PriceCommit::Run. Moving an entry here means
// moving it in all of them.
enum Box { kMargin, kCost, kPrice, kUnits, kPrice2, kFormat, kGroup, kDiscount, kOrderCost };

constexpr int16_t kKeyF3 = KeyCodes::vbKeyF1 + 2;
constexpr int16_t kKeyF4 = KeyCodes::vbKeyF1 + 3;
constexpr int kLabel9Offset = 975;  // twips between Label9 and LBLreal
// The base line of the bars within Graph1, in twips. Bars grow upwards from it, and the month
// letters start just below at 900.
constexpr int kChartBottom = 885;

QString money(double value) { return Vb::Format(value, M1.MoneyFormat); }
QString factor(double value) { return Vb::Format(value, u"0.00"_s); }
double value(float field) { return FieldValues::SingleValue(field); }

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
  auto* label = Place(new QLabel(text, parent), name, rect);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLabel* note(QWidget* parent, const QString& name, const QRect& rect) {
  auto* label = Place(new QLabel(parent), name, rect);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QString barColour(PriceFigures::Bar bar) {
  switch (bar) {
    case PriceFigures::Bar::Yellow: return u"rgb(255, 255, 0)"_s;
    case PriceFigures::Bar::LightOrange: return u"rgb(255, 192, 128)"_s;
    case PriceFigures::Bar::Orange: return u"rgb(255, 128, 0)"_s;
    case PriceFigures::Bar::Red: return u"rgb(255, 0, 0)"_s;
  }
  return {};
}

void paintBar(QFrame* bar, PriceFigures::Bar colour) {
  bar->setStyleSheet(u"background-color: "_s + barColour(colour) + u"; border: 1px solid black;"_s);
}

}  // namespace

// The window flags leave out the close button, so the ways out are OK, Cancel, Esc and applying
// the value memory. All controls are built before Form_Load, which writes to the boxes, both
// panels and the chart.
FrmPrec::FrmPrec(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmPrec"_s);
  setWindowTitle(u"Modificación de Precios"_s);
  setFixedSize(px(7860), px(6300));
  buildControls();
  buildPanels();
  buildChart();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmPrec::buildControls() {
  const QFont fixed = Fonts::Font(u"Fixedsys"_s, 9);
  lbl[0] = caption(this, u"lbl_0"_s, u"PLU #:"_s, {120, 120, 900, 315});
  Label1 = Place(new QLabel(this), u"Label1"_s, {1080, 120, 2100, 315});
  Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LBLlarga = Place(new QLabel(this), u"LBLlarga"_s, {120, 495, 7620, 315});
  LBLlarga->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  // The position of a row is the index of its box, as in the Box enum, while the label number is a
  // separate index into lbl. The value -1 marks the order cost, whose caption is kept in Label5[2]
  // instead.
  const struct {
    int label;
    const char16_t* text;
    QRect caption;
    QRect box;
  } rows[9] = {
      {5, u"%", {120, 1740, 1500, 315}, {1680, 1740, 1095, 315}},
      {6, u"Costo Final $:", {120, 2160, 1500, 315}, {1680, 2160, 1305, 315}},
      {7, u"Precio $:", {120, 2940, 1500, 315}, {1680, 2940, 1305, 315}},
      {10, u"Unidades por Bulto:", {3420, 1320, 2220, 315}, {5700, 1320, 900, 315}},
      {1, u"P2$:", {3060, 2940, 600, 315}, {3720, 2940, 1305, 315}},
      {2, u"Formato de Impresión:", {120, 1320, 2460, 315}, {2640, 1320, 600, 315}},
      {3, u"Grupo:", {4980, 900, 720, 315}, {5760, 900, 1980, 315}},
      {4, u"Desc.", {4440, 2160, 600, 315}, {5100, 2160, 720, 315}},
      {-1, u"P:", {6060, 2160, 300, 315}, {6420, 2160, 1320, 315}},
  };
  for (int i = 0; i < 9; ++i) {
    const auto& row = rows[i];
    QLabel* label = caption(this, {}, QString::fromUtf16(row.text), row.caption);
    if (row.label >= 0) {
      lbl[size_t(row.label)] = label;
      label->setObjectName(u"lbl_"_s + QString::number(row.label));
    } else {
      Label5[2] = label;
      label->setObjectName(u"Label5_2"_s);
    }
    txt[size_t(i)] = Place(new QLineEdit(this), u"txt_"_s + QString::number(i), row.box);
    txt[size_t(i)]->setFont(fixed);
    txt[size_t(i)]->installEventFilter(this);
  }
  // These are the four boxes the live notes are worked out from. The margin is not among them
  // because it takes effect only when a cost is entered.
  for (int i : {kCost, kPrice, kUnits, kDiscount})
    connect(txt[size_t(i)], &QLineEdit::textChanged, this, [this, i] { txt_Change(i); });
  // textEdited fires when the user edits the box and not on setText, so a second price filled in
  // by the program does not count as typed. commit relies on that difference.
  connect(txt[kPrice2], &QLineEdit::textEdited, this, [this] { price2Typed_ = true; });
  Label6 = note(this, u"Label6"_s, {5850, 2160, 180, 315});
  Label6->setText(u"%"_s);

  lbl[14] = caption(this, u"lbl_14"_s, u"Proveedor:"_s, {120, 900, 1500, 315});
  ComboAuto1 = Place(new Vendal::ComboAuto(this), u"ComboAuto1"_s, {1680, 900, 3180, 315});

  Label2 = note(this, u"Label2"_s, {3060, 2190, 1320, 255});
  Label2->setText(u"(F12:  + Iva)"_s);
  LBLreal = note(this, u"LBLreal"_s, {4200, 1770, 1800, 255});
  // Ends exactly where LBLreal begins: 4200 - 975 = 3225 twips on the left, plus a width of 975.
  Label9 = note(this, u"Label9"_s, {4200 - kLabel9Offset, 1770, kLabel9Offset, 255});
  Label9->setFont(Fonts::Font(u"Arial"_s, 7));
  Label4 = note(this, u"Label4"_s, {1680, 2520, 1560, 255});
  LblCostoUnit = note(this, u"LblCostoUnit"_s, {3300, 2520, 1560, 255});
  LblVar = note(this, u"LblVar"_s, {4980, 2520, 2760, 255});
  Label3 = note(this, u"Label3"_s, {5100, 2970, 2640, 255});
}

void FrmPrec::buildPanels() {
  SSFrame1 = Place(new QGroupBox(u"Anterior:"_s, this), u"SSFrame1"_s, {120, 3390, 2880, 1395});
  const char16_t* previous[4] = {u"Costo:", u"Precio:", u"%:", u"Fecha:"};
  for (int i = 0; i < 4; ++i) {
    // Entries 0 to 3 are captions and entries 4 to 7 their values, so the value beside caption i
    // is i + 4: cost 4, price 5, margin 6, date 7. Other methods read 4 and 5 back as figures.
    Label7[size_t(i)] = caption(SSFrame1, u"Label7_"_s + QString::number(i), QString::fromUtf16(previous[i]),
                                {60, 270 + i * 270, 900, 255});
    Label7[size_t(i + 4)] = note(SSFrame1, u"Label7_"_s + QString::number(i + 4), {1020, 270 + i * 270, 1800, 255});
  }
  CMD[4] = Place(new QPushButton(u"&R"_s, this), u"CMD_4"_s, {3060, 3480, 480, 375});

  Frame1 = Place(new QGroupBox(this), u"Frame1"_s, {3660, 3390, 2880, 1395});
  // The captions sit beside the values they name: cost, discount, price, price 2.
  const struct {
    int caption;
    const char16_t* text;
  } memo[4] = {{4, u"Costo:"}, {6, u"Desc.:"}, {5, u"Precio:"}, {7, u"Precio2:"}};
  for (int i = 0; i < 4; ++i) {
    // Values are numbered by row, 0 to 3, but the captions are not in the same order: discount is
    // value 1 with caption 6, and price is value 2 with caption 5.
    LblMem[size_t(memo[i].caption)] = caption(Frame1, u"LblMem_"_s + QString::number(memo[i].caption),
                                              QString::fromUtf16(memo[i].text), {60, 150 + i * 255, 1020, 255});
    LblMem[size_t(i)] = note(Frame1, u"LblMem_"_s + QString::number(i), {1140, 150 + i * 255, 1680, 255});
  }
  LblMem[8] = note(Frame1, u"LblMem_8"_s, {1140, 1125, 1680, 255});
  CMD[2] = Place(new QPushButton(u"&M"_s, this), u"CMD_2"_s, {6600, 3480, 480, 375});
  CMD[3] = Place(new QPushButton(u"&C"_s, this), u"CMD_3"_s, {6600, 3900, 480, 375});

  CMD[0] = Place(new QPushButton(u"&OK"_s, this), u"CMD_0"_s, {6000, 4980, 1740, 435});
  CMD[1] = Place(new QPushButton(u"Cancelar"_s, this), u"CMD_1"_s, {6000, 5520, 1740, 435});
  const QStyle::StandardPixmap pictures[2] = {QStyle::SP_DialogSaveButton, QStyle::SP_DialogApplyButton};
  for (int i = 0; i < 2; ++i) {
    SSCommand1[size_t(i)] =
        Place(new QPushButton(this), u"SSCommand1_"_s + QString::number(i), {4560 + i * 720, 4980, 600, 540});
    SSCommand1[size_t(i)]->setIcon(style()->standardIcon(pictures[i]));
    Label5[size_t(i)] = Place(new QLabel(i == 0 ? u"F3"_s : u"F4"_s, this), u"Label5_"_s + QString::number(i),
                              {4560 + i * 720, 5550, 600, 255});
    Label5[size_t(i)]->setAlignment(Qt::AlignCenter);
    connect(SSCommand1[size_t(i)], &QPushButton::clicked, this, [this, i] { SSCommand1_Click(i); });
  }
  for (int i = 0; i < 5; ++i) {
    // Push buttons in a QDialog are auto-default, which lets Enter click them. This is turned off
    // here because Enter moves the user from box to box.
    CMD[size_t(i)]->setAutoDefault(false);
    connect(CMD[size_t(i)], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
}

void FrmPrec::buildChart() {
  Graph1 = Place(new QFrame(this), u"Graph1"_s, {120, 4890, 4320, 1170});
  Graph1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Graph1->setStyleSheet(u"QFrame#Graph1 { background-color: white; }"_s);
  // Bars and letters are counted from 1, and element 0 stays unused. With a step of 345 twips the
  // twelfth bar starts at 120 + 11 * 345 = 3915 and ends at 4185, inside the frame's 4320.
  for (int i = 1; i <= 12; ++i) {
    const int left = 120 + (i - 1) * 345;
    Shape1[size_t(i)] = Place(new QFrame(Graph1), u"Shape1_"_s + QString::number(i), {left, kChartBottom, 270, 0});
    LblMonth[size_t(i)] = Place(new QLabel(Graph1), u"LblMonth_"_s + QString::number(i), {left, 900, 270, 240});
    LblMonth[size_t(i)]->setAlignment(Qt::AlignCenter);
  }
}

// ---- Load -----------------------------------------------------------------------------

void FrmPrec::Form_Load() {
  MODULE1::CenterForm(this);
  if (M1.CentralFiles[0] == u"Si"_s) MODULE1::WarnNetDown();
  QString code = Vb::CStr(MODULE1::LineCode());
  MODULE1::Get_Plu(code, false);
  // Get_Plu delivers the article in the shared M1.PluRec. The window works from its own copy,
  // which also holds memo changes until OK.
  shown_ = M1.PluRec;
  const PluRecord& rec = shown_;
  // A stored cost of zero opens as 0.01, both in the box and in LoadedCost, so enterCost does not
  // measure the cost variation against zero.
  const float cost = rec.Costo == 0 ? 0.01f : rec.Costo;
  Label1->setText(MODULE1::CodeText(rec.Codigo));
  Label3->setText(money(value(rec.Precio)) + u" <- Ant. -> "_s + money(value(rec.Precio2)));
  LBLlarga->setText(Vb::Trim(rec.DescLarga.str()));

  // Filling units, cost, price or discount runs txt_Change at once, while other boxes are still
  // empty. The notes come right with the last of these boxes.
  txt[kUnits]->setText(QString::number(rec.UnidPack));
  txt[kMargin]->setText(Vb::Trim(factor(value(rec.Margen))));
  LoadedCostText = money(value(cost));
  LoadedCost = cost;
  txt[kCost]->setText(LoadedCostText);
  LoadedPrice = rec.Precio;
  txt[kPrice]->setText(money(value(rec.Precio)));
  // Without a second price the box shows the first one. This is for display only, as commit turns
  // it back into zero unless the user typed there.
  txt[kPrice2]->setText(money(value(rec.Precio2 == 0 ? rec.Precio : rec.Precio2)));
  txt[kFormat]->setText(QString::number(rec.Formato));
  txt[kGroup]->setText(MODULE1::CodeText(rec.Grupo));
  txt[kDiscount]->setText(FieldValues::PlainText(rec.Descuento));
  txt[kOrderCost]->setText(money(value(rec.CostoPedido)));
  // Without a second price the price 2 box follows the price, and stays out of the
  // record unless the user types one.
  PriceSpread = rec.Precio2 == 0 ? 0 : value(rec.Precio2) - value(rec.Precio);
  price2Typed_ = false;
  CostVariation = 0;
  ResumeNext([&] { MODULE1::Load_ProvCombo(*ComboAuto1); });
  ComboAuto1->setText(Vb::Trim(rec.Proveedor.str()));

  for (QWidget* hidden : {static_cast<QWidget*>(SSFrame1), static_cast<QWidget*>(Frame1),
                          static_cast<QWidget*>(CMD[3]), static_cast<QWidget*>(CMD[4]),
                          static_cast<QWidget*>(SSCommand1[1]), static_cast<QWidget*>(Label5[1])})
    hidden->hide();
  showMemo();
  // The same test as in applyMemory: with price, margin and cost all blank there is nothing to
  // apply, and the F4 button stays hidden.
  if (!Vb::Trim(ValueMemory[2] + ValueMemory[0] + ValueMemory[1]).isEmpty()) {
    SSCommand1[1]->show();
    Label5[1]->show();
  }
  showPrevious();
  // Keeps the margin as it was on opening, while LBLreal follows the typing. The first eight
  // characters of the RealMargin text are cut off and "Ant-> " stands in their place, so a change
  // to the start of that text must be matched here.
  Label9->setText(u"Ant-> "_s + PriceFigures::RealMargin(num(kPrice), num(kCost), num(kDiscount), num(kUnits)).mid(8));
  // Comes after showPrevious because the chart takes the previous unit cost from the text of
  // Label7[4].
  ResumeNext([&] { loadChart(); });
}

void FrmPrec::showMemo() {
  const PluRecord& rec = shown_;
  for (float memo : {rec.Costo2, rec.MemoPrecio, rec.MemoPrecio2, rec.MemoDescuento}) {
    // Values are rounded to a whole number before the test, so a memo holding nothing but a cost
    // of 0.30 counts as empty. The first value that passes fills and shows the entire panel, and
    // the return ends the search.
    if (std::nearbyint(memo) == 0) continue;
    LblMem[0]->setText(money(value(rec.Costo2)));
    LblMem[1]->setText(FieldValues::PlainText(rec.MemoDescuento));
    LblMem[2]->setText(money(value(rec.MemoPrecio)));
    LblMem[3]->setText(money(value(rec.MemoPrecio2)));
    LblMem[8]->setText(MODULE1::DateTextShort(Vb::FromOADate(rec.FechaMemo)));
    Frame1->show();
    CMD[3]->show();
    return;
  }
}

void FrmPrec::showPrevious() {
  const PluRecord& rec = shown_;
  // A previous price of zero means there is nothing to go back to, so the panel and its restore
  // button stay hidden.
  if (rec.PrecioAnt == 0) return;
  const PriceFigures::CostAndDiscount before = PriceFigures::UnpackCostAndDiscount(rec.CostoDescAnt);
  // Zero units count as one to keep the division below valid. A net cost of 108 over 12 units is
  // shown as 9.
  const int units = rec.UnidPackAnt == 0 ? 1 : rec.UnidPackAnt;
  Label7[4]->setText(money(PriceFigures::NetCost(before.cost, before.discount) / units));
  Label7[5]->setText(money(value(rec.PrecioAnt)));
  const double previousUnitCost = FieldValues::NumberOf(Label7[4]->text());
  // A factor, not a percentage: a price of 13.50 over a unit cost of 9 gives 1.50. The cost is
  // read back from its label, so the division uses the figure as displayed, and it is skipped when
  // that is not above zero.
  if (previousUnitCost > 0) Label7[6]->setText(factor(value(rec.PrecioAnt) / previousUnitCost));
  Label7[7]->setText(MODULE1::DateTextShort(Vb::FromOADate(rec.FechaPrecioAnt)));
  SSFrame1->show();
  CMD[4]->show();
}

void FrmPrec::loadChart() {
  const QDate today = Clock::Today();
  const std::array<QChar, 12> letters = PriceFigures::MonthLetters(today.month());
  for (int i = 1; i <= 12; ++i) LblMonth[size_t(i)]->setText(letters[size_t(i - 1)]);
  const PluRecord& rec = shown_;
  const double now = Vb::ToOADate(Clock::Now());
  // The record holds the cost of a whole pack, so it is divided by the pack's units; a pack size
  // of zero leaves it undivided.
  const double unitCost = rec.UnidPack == 0 ? value(rec.Costo) : value(rec.Costo) / rec.UnidPack;
  const PriceFigures::Chart chart =
      PriceFigures::ChartOf(FieldValues::NumberOf(Label7[4]->text()), unitCost,
                            PriceFigures::MonthsBetween(rec.FechaPrecioAnt, now),
                            PriceFigures::MonthsBetween(rec.FechaPrecio, now));
  ChartValues = chart.values;
  for (int i = 1; i <= 12; ++i) paintBar(Shape1[size_t(i)], chart.colours[size_t(i)]);
  DrawChart(true);
}

void FrmPrec::DrawChart(bool headroom) {
  const std::optional<std::array<int, 13>> heights = PriceFigures::BarHeights(ChartValues, headroom);
  // When no heights can be worked out, the bars keep the shape they had.
  if (!heights) return;
  for (int i = 1; i <= 12; ++i) {
    QFrame* bar = Shape1[size_t(i)];
    const int height = (*heights)[size_t(i)];
    // The top moves up by the bar's height so that the foot stays on the base line: a height of
    // 400 twips starts at 485 and ends at 885.
    bar->setGeometry(bar->x(), px(kChartBottom - height), bar->width(), px(height));
  }
}

void FrmPrec::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The supplier box empties itself when it first takes its size, which is at the show.
  if (ComboAuto1->text().isEmpty()) ComboAuto1->setText(Vb::Trim(shown_.Proveedor.str()));
  ResumeNext([&] { txt[kCost]->setFocus(); });
}

void FrmPrec::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// ---- Boxes ------------------------------------------------------------------------------

// The figures shown and worked out while the user types; OK takes every box through
// TypedNumber.
double FrmPrec::num(int Index) const { return FieldValues::NumberOf(txt[size_t(Index)]->text()); }

void FrmPrec::txt_Change(int Index) {
  // The notes depend on several boxes together, so all of them are worked out again whichever box
  // changed.
  Q_UNUSED(Index);
  const double cost = num(kCost);
  const double units = num(kUnits);
  const double discount = num(kDiscount);
  LBLreal->setText(PriceFigures::RealMargin(num(kPrice), cost, discount, units));
  Label4->setText(PriceFigures::CostNote(cost, units, M1.VatFactor));
  LblCostoUnit->setText(PriceFigures::UnitCost(cost, discount, units));
}

bool FrmPrec::eventFilter(QObject* watched, QEvent* event) {
  // For an object that is not one of the nine boxes the search ends past the last index, and the
  // event goes straight to the base class.
  const int index = int(std::find(txt.begin(), txt.end(), watched) - txt.begin());
  if (index < int(txt.size())) {
    if (event->type() == QEvent::FocusIn) {
      QLineEdit* box = txt[size_t(index)];
      // Deferred to the next turn of the event loop, because a mouse click that brings the focus
      // would place the cursor afterwards and undo the selection. With the box as context, the
      // timer is dropped if the box is destroyed first.
      QTimer::singleShot(0, box, [box] { box->setSelection(0, 13); });
    } else if (event->type() == QEvent::FocusOut) {
      // Only the focus moving within the window leaves a box; a message or another
      // window taking the focus does not.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txt_LostFocus(index);
    } else if (event->type() == QEvent::KeyPress) {
      const int16_t key = KeyCodes::KeyCode(*static_cast<QKeyEvent*>(event));
      if (key == KeyCodes::vbKeyReturn || key == KeyCodes::vbKeyF12) {
        txt_KeyDown(index, key);
        // Consumes Enter and F12, so neither the line edit nor the dialog's default button acts on
        // them as well.
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmPrec::txt_KeyDown(int Index, int16_t KeyCode) {
  if (KeyCode == KeyCodes::vbKeyF12) {
    // Hiding Label2 below is what records that VAT was added, so F12 works only once per window
    // and only in the cost box.
    if (Index != kCost || Label2->isHidden()) return;
    // The first pass turns a typed sum into a number that can be multiplied, and the second
    // derives the prices from the cost with VAT. With a factor of 1.21, 50+50 becomes 100 and then
    // 121.
    enterCost();
    txt[kCost]->setText(Vb::CStr(PriceFigures::Settled(num(kCost) * M1.VatFactor)));
    Label2->hide();
    enterCost();
    return;
  }
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  switch (Index) {
    case kMargin: txt[kCost]->setFocus(); return;
    case kCost:
    case kDiscount: enterCost(); return;
    case kPrice:
      txt[kPrice2]->setText(money(num(kPrice)));
      // With a differing second price, the old distance is kept and the focus goes to that box so
      // the user can adjust it. Otherwise both prices are equal and OK is next.
      if (shown_.Precio2 != 0 && shown_.Precio != shown_.Precio2) {
        txt[kPrice2]->setText(MODULE1::RoundPrice(PriceFigures::Settled(num(kPrice) + PriceSpread)));
        txt[kPrice2]->setFocus();
      } else {
        CMD[0]->setFocus();
      }
      return;
    case kUnits: txt[kMargin]->setFocus(); return;
    default: CMD[0]->setFocus(); return;
  }
}

// A cost entered (or a discount): the units after a "/", the cost evaluated, the price
// suggested from it, the cost variation against the stored article and the chart's bar
// of this month.
void FrmPrec::enterCost() {
  QLineEdit* costBox = txt[kCost];
  // A cost typed as 120/12 means 120 for a pack of 12: the units go to their own box and 120 stays
  // as the cost.
  PriceFigures::CostEntry entry = PriceFigures::SplitCost(costBox->text());
  if (entry.units) {
    const double units = FieldValues::NumberOf(MODULE1::EvalExpr(*entry.units));
    // Fewer than one unit is raised to 1, since the units divide the cost below.
    txt[kUnits]->setText(units < 1 ? u"1"_s : Vb::CStr(units));
    costBox->setText(entry.cost);
  }
  if (entry.cost.isEmpty() || entry.endsInSlash) {
    // An empty text always ends here, with the loaded cost put back. Only a text ending in a slash
    // gets past, such as "120/": it loses the slash and the units box stays as it was.
    if (FieldValues::NumberOf(entry.cost) == 0) {
      MODULE1::Play_Sound(1);
      Prompt::MsgBox(u"El valor de costo, no puede ser cero!"_s, vbOKOnly);
      costBox->setText(LoadedCostText);
      costBox->selectAll();
      return;
    }
    entry.cost.chop(1);
  }
  costBox->setText(MODULE1::EvalExpr(entry.cost));
  const double cost = num(kCost);
  const double discount = num(kDiscount);
  double units = num(kUnits);
  // Counts an empty or zero units box as one for this calculation, without changing the box.
  if (units == 0) units = 1;
  const double net = PriceFigures::NetCost(cost, discount);
  // Net cost per unit times the margin factor: 108 net, 12 units and a margin of 1.50 give 13.50
  // before rounding. The second price reads this box back, so it has to be set after it.
  txt[kPrice]->setText(MODULE1::RoundPrice(PriceFigures::Settled(net / units * num(kMargin))));
  txt[kPrice2]->setText(MODULE1::RoundPrice(PriceFigures::Settled(num(kPrice) + PriceSpread)));
  const double ratio = PriceFigures::CostRatio(cost, units, value(LoadedCost), shown_.UnidPack);
  LblVar->setText(PriceFigures::CostVariationText(ratio));
  // Kept in thousandths for commit, so a ratio of 1.05 is passed on as 1050.
  CostVariation = ratio * 1000;
  ChartValues[12] = net / units;
  paintBar(Shape1[12], PriceFigures::Bar::Red);
  ResumeNext([&] { DrawChart(false); });
  // Moving the focus also runs txt_LostFocus for the box being left, which tidies its text.
  txt[kPrice]->setFocus();
}

void FrmPrec::txt_LostFocus(int Index) {
  QLineEdit* box = txt[size_t(Index)];
  // A text that is no number (nor a sum, in the boxes that work one out) is kept as typed,
  // for OK to refuse.
  const bool sum = Index == kCost || Index == kOrderCost;
  if (sum ? !MODULE1::IsTypedSum(box->text()) : !TypedNumber::Figure(box->text(), PriceCommit::Fields()[size_t(Index)]))
    return;
  switch (Index) {
    case kUnits:
      if (num(kUnits) == 0) box->setText(u"1"_s);
      return;
    case kPrice2:
      // An emptied second price takes over the text of the first before it is formatted.
      if (num(kPrice2) == 0) box->setText(txt[kPrice]->text());
      box->setText(money(num(kPrice2)));
      return;
    case kFormat: {
      const double format = num(kFormat);
      if (format < 0 || format > 9) {
        Prompt::MsgBox(u"El tipo de formato debe estar entre 0 (Sin Formato) o un valor entre 1 y 9."_s, vbCritical);
        // A format outside 0 to 9 brings the user back to the box with the text as typed.
        box->setFocus();
        return;
      }
      box->setText(money(format));
      return;
    }
    case kGroup: return;
    case kDiscount: box->setText(Vb::CStr(num(kDiscount))); return;
    case kOrderCost: box->setText(MODULE1::EvalExpr(box->text())); return;
    case kMargin: box->setText(factor(num(kMargin))); return;
    default: box->setText(money(num(Index))); return;
  }
}

// ---- Buttons and keys ----------------------------------------------------------------------

void FrmPrec::setMemo(float cost, float discount, float price, float price2) {
  shown_.Costo2 = cost;
  shown_.MemoDescuento = discount;
  shown_.MemoPrecio = price;
  shown_.MemoPrecio2 = price2;
  shown_.FechaMemo = Vb::ToOADate(Clock::Now());
  memoTouched_ = true;
}

void FrmPrec::CMD_Click(int Index) {
  switch (Index) {
    case 0: commit(); return;
    case 1: close(); return;
    case 2:
      // Whether the panel is visible decides what the button does: with no memo shown it stores
      // the boxes, and with one shown it puts the values back into the boxes and clears the memo.
      if (Frame1->isHidden()) {
        LblMem[0]->setText(txt[kCost]->text());
        LblMem[1]->setText(txt[kDiscount]->text());
        LblMem[2]->setText(txt[kPrice]->text());
        LblMem[3]->setText(txt[kPrice2]->text());
        setMemo(float(num(kCost)), float(num(kDiscount)), float(num(kPrice)), float(num(kPrice2)));
        LblMem[8]->setText(MODULE1::DateTextShort(Clock::Today()));
        Frame1->show();
        CMD[3]->show();
        txt[kCost]->setFocus();
      } else {
        txt[kCost]->setText(LblMem[0]->text());
        txt[kDiscount]->setText(LblMem[1]->text());
        txt[kPrice]->setText(LblMem[2]->text());
        txt[kPrice2]->setText(LblMem[3]->text());
        setMemo(0, 0, 0, 0);
        Frame1->hide();
        CMD[3]->hide();
        CMD[0]->setFocus();
      }
      return;
    case 3:
      setMemo(0, 0, 0, 0);
      Frame1->hide();
      CMD[3]->hide();
      CMD[0]->setFocus();
      return;
    default: {
      // Taken before any box changes, so the present distance carries over to the restored price:
      // with 100 and 120 now and a previous price of 90, the second price becomes 110.
      const double spread = num(kPrice2) - num(kPrice);
      txt[kDiscount]->setText(u"0"_s);
      txt[kCost]->setText(Label7[4]->text());
      txt[kPrice]->setText(Label7[5]->text());
      // The previous cost shown is already net and per unit, so discount 0 and one unit keep it
      // from being reduced or divided a second time.
      txt[kUnits]->setText(u"1"_s);
      txt[kPrice2]->setText(Vb::CStr(PriceFigures::Settled(spread + FieldValues::NumberOf(Label7[5]->text()))));
      CMD[4]->setEnabled(false);
      CMD[0]->setFocus();
      return;
    }
  }
}

void FrmPrec::SSCommand1_Click(int Index) {
  if (Index == 0) storeMemory();
  else applyMemory();
}

void FrmPrec::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  // KeyCode is a reference and is set to 0 for each key handled here. Ctrl+C is tested before the
  // Shift check because that check lets no key combination through.
  if (KeyCode == 'C' && Shift == KeyCodes::kCtrlMask) {  // the calculator, special mode
    KeyCode = 0;
    FrmCalc2::ShowSpecial(this);
    return;
  }
  if (Shift != 0) return;
  if (KeyCode == kKeyF3) {
    KeyCode = 0;
    storeMemory();
  } else if (KeyCode == kKeyF4) {
    KeyCode = 0;
    applyMemory();
  } else if (KeyCode == KeyCodes::vbKeyReturn && ComboAuto1->isAncestorOf(QApplication::focusWidget())) {
    KeyCode = 0;
    CMD[0]->setFocus();
  }
}

void FrmPrec::storeMemory() {
  MODULE1::Play_Sound(0);
  for (int i = 0; i < 8; ++i) ValueMemory[size_t(i)] = txt[size_t(i)]->text();
  ValueMemory[8] = ComboAuto1->text();
  SSCommand1[1]->show();
  Label5[1]->show();
  CMD[0]->setFocus();
}

// Fills the boxes and commits at once, with no further question. F4 works even while its button is
// hidden, hence the test for an empty memory. setText does not count as typing, so a remembered
// second price alone does not give one to an article that has none.
void FrmPrec::applyMemory() {
  MODULE1::Play_Sound(0);
  if (Vb::Trim(ValueMemory[2] + ValueMemory[0] + ValueMemory[1]).isEmpty()) return;
  for (int i = 0; i < 8; ++i) txt[size_t(i)]->setText(ValueMemory[size_t(i)]);
  ComboAuto1->setText(ValueMemory[8]);
  commit();
}

// Sends Esc down the same path as the Cancel button.
void FrmPrec::reject() { CMD_Click(1); }

// A number the record cannot hold keeps the window open on its box; nothing is written.
void FrmPrec::commit() {
  PriceCommit::Boxes boxes;
  for (int i = 0; i < 9; ++i) {
    const std::optional<double> figure = TypedNumber::Take(txt[size_t(i)], PriceCommit::Fields()[size_t(i)]);
    if (!figure) return;
    boxes.figure[size_t(i)] = *figure;
  }
  boxes.supplier = ComboAuto1->text();
  std::array<QString, 9> typed;
  for (int i = 0; i < 9; ++i) typed[size_t(i)] = txt[size_t(i)]->text();
  // An article without a second price keeps none unless one was typed.
  if (shown_.Precio2 == 0 && !price2Typed_) {
    boxes.figure[kPrice2] = 0;
    typed[kPrice2] = u"0"_s;
  }
  PriceCommit::Loaded loaded;
  loaded.price = LoadedPrice;
  loaded.cost = LoadedCost;
  loaded.costVariation = CostVariation;
  if (memoTouched_)
    loaded.memo = PriceCommit::Memo{shown_.Costo2, shown_.MemoPrecio, shown_.MemoPrecio2, shown_.MemoDescuento,
                                    shown_.FechaMemo};
  for (int16_t i = 0; i < ComboAuto1->ListCount(); ++i) loaded.suppliers << ComboAuto1->List(i);
  const PriceCommit::Result result = PriceCommit::Run(boxes, loaded);
  // A write that did not take place closes the window too, and leaves the value memory and the
  // history untouched.
  if (!result.written) {
    Prompt::MsgBox(u"Este Plu no está habilitado. Posiblemente se deba a que las listas no están actualizadas"_s,
                   vbCritical);
    close();
    return;
  }
  PriceVariation = result.priceVariation;
  // A successful OK also fills the memory, so F4 can repeat the same values on the next article
  // without F3 being pressed first.
  for (int i = 0; i < 8; ++i) ValueMemory[size_t(i)] = typed[size_t(i)];
  ValueMemory[8] = boxes.supplier;
  if (result.history) ArticleHistory::AddRow(result.code, ArticleHistory::kPriceChange, value(result.price));
  close();
}

void FrmPrec::close() {
  // Empties the label on the search window, then hides this one without destroying it, so
  // PriceVariation can still be read. Hiding a QDialog also ends a running exec().
  FrmBusq::Instance().SetLabel1({});
  hide();
}
