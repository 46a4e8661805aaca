/*
 * Drives a small modal window that prints price labels on a roll, in one of three ways: copies of
 * one article, a label for a weighed article, or a label for each line of the catalogue list on
 * screen. Form_Load takes the code the caller left in M1.ParamStr, and chooseMode uses it together
 * with M1.ShownList to set mode_, which the print button, the calculation and the focus rules then
 * follow. Articles are read through the shared record M1.PluRec and copied before use. Labels go
 * through printLabel, which hands roll_ along and redraws the counter. While the window is open
 * FrmMain's data arrival is held off, and closeEvent must run to let it start again.
 */
#include "printing/FrmPrinterEtq.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "controls/AmountLabel.h"
#include "controls/ImgBarCode.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "printing/LabelRun.h"
#include "printing/LabelSheet.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;
using Twips::Place;

namespace {

constexpr int kWidth = 5685;
constexpr int kHeight = 2640;
constexpr int kBlinkMs = 333;
constexpr uint32_t kPanelGrey = 13160660;
const QString kNotFound = u"No se encuentra el artículo."_s;

// Builds a style sheet from a Visual Basic colour, which keeps red in the lowest byte and blue in
// the third. For kPanelGrey, 13160660 splits into red 212, green 208 and blue 200, giving #d4d0c8.
// Reading the bytes in the usual RGB order would swap red and blue.
QString colourSheet(const QString& widget, uint32_t vbColour) {
  const QColor c(int(vbColour & 0xFF), int((vbColour >> 8) & 0xFF), int((vbColour >> 16) & 0xFF));
  return widget + u" { background-color: "_s + c.name() + u"; }"_s;
}

QLabel* boxLabel(QLabel* label, const QString& name, const QRect& place) {
  Place(label, name, place);
  label->setFrameShape(QFrame::Box);
  return label;
}

QLabel* boxLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
  return boxLabel(new QLabel(text, parent), name, place);
}

QLineEdit* numberBox(QWidget* parent, const QString& name, const QRect& place, double points) {
  auto* box = Place(new QLineEdit(parent), name, place);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setFont(Fonts::Font(u"Arial"_s, points, true));
  return box;
}

// A scale code from the catalogue: seven characters starting with 20 to 29.
bool isScaleCode(const QString& code) {
  // Both tests must hold: "2500123" has seven characters and prefix 25, so it counts as a scale
  // code, while "1900123" fails on the prefix and a longer code starting with 25 fails on the
  // length.
  if (code.size() != 7) return false;
  const double prefix = Vb::Val(code.left(2));
  return prefix > 19 && prefix < 30;
}

// These field rules serve twice: Figure applies them quietly while the user types, and Take or
// AllTaken applies them again before printing. Sharing one definition keeps the two readings of a
// box in agreement.
const TypedNumber::Field kCopiesField{.name = u"Cantidad"_s, .whole = true, .store = TypedNumber::Store::Integer};
const TypedNumber::Field kWeightField{u"Peso"_s};
const TypedNumber::Field kPriceField{u"Precio"_s};

// The count of labels typed; 0 for a text that is no count.
int copies(const QLineEdit* box) { return int(TypedNumber::Figure(box->text(), kCopiesField).value_or(0)); }

}  // namespace

FrmPrinterEtq::FrmPrinterEtq(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmPrinterEtq"_s);
  setWindowTitle(u"Imprimir Etiquetas de Precios Individuales"_s);
  setFixedSize(px(kWidth), px(kHeight));
  // The order matters: Form_Load fills and hides controls, so buildControls must have created them
  // all first.
  buildControls();
  WindowRegistry::Load(this);
  Form_Load();
}

FrmPrinterEtq::~FrmPrinterEtq() = default;

void FrmPrinterEtq::Open(QWidget* parent) {
  // The form may already be destroyed when the modal loop returns. The QPointer turns null in that
  // case, so a form that is gone or no longer registered is not unloaded a second time.
  QPointer<FrmPrinterEtq> form = new FrmPrinterEtq(parent);
  Modal::ShowModal(form);
  if (form && WindowRegistry::IsLoaded(form)) WindowRegistry::Unload(form);
}

void FrmPrinterEtq::buildControls() {
  SSPanel1 = Place(new QFrame(this), u"SSPanel1"_s, {75, 83, 5535, 2475});
  SSPanel1->setFrameShape(QFrame::Panel);
  SSPanel1->setFrameShadow(QFrame::Raised);
  SSPanel1->setAutoFillBackground(true);
  QWidget* p = SSPanel1;

  LblQty = Place(new QLabel(u"0000"_s, p), u"LblQty"_s, {900, 120, 435, 195});
  LblQty->setAlignment(Qt::AlignCenter);
  LblQty->setStyleSheet(u"QLabel { color: white; background-color: black; }"_s);
  Command2 = Place(new QPushButton(u"RST"_s, p), u"Command2"_s, {900, 345, 435, 195});
  Command2->setFont(Fonts::Font(u"Arial"_s, 6));
  Shape1[0] = Place(new QFrame(p), u"Shape1_0"_s, {900, 555, 435, 135});
  Shape1[0]->setStyleSheet(u"QFrame { background-color: white; border: 1px solid black; }"_s);
  // Starts with no width; showRoll stretches it over the white frame beneath it, to the width
  // roll_ reports.
  Shape1[1] = Place(new QFrame(p), u"Shape1_1"_s, {900, 555, 0, 135});
  Shape1[1]->setStyleSheet(u"QFrame { background-color: black; }"_s);
  auto* image = Place(new QLabel(p), u"Image1"_s, {180, 90, 630, 630});
  image->setPixmap(style()->standardPixmap(QStyle::SP_FileDialogDetailedView).scaled(px(630), px(630)));

  SSRibbon1 = Place(new QToolButton(p), u"SSRibbon1"_s, {1440, 120, 615, 555});
  SSRibbon1->setCheckable(true);
  SSRibbon1->setText(u"x N"_s);
  SSRibbon1->setToolTip(u"Imprimir varias etiquetas"_s);
  SSRibbon1->hide();
  Bar = Place(new Vendal::ImgBarCode(p), u"Bar"_s, {2175, 120, 1695, 495});

  const std::array<QString, 2> captions = {u"Imprimir"_s, u"Cancelar"_s};
  for (int i = 0; i < 2; ++i) {
    SSCommand1[i] = Place(new QPushButton(captions[i], p), u"SSCommand1_%1"_s.arg(i), {4140, 120 + 480 * i, 1215, 405});
    connect(SSCommand1[i], &QPushButton::clicked, this, [this, i] { SSCommand1_Click(i); });
  }
  // Enter in a box prints the label the window shows, never "FEED", which wastes a label.
  SSCommand1[0]->setDefault(true);
  lbl0 = boxLabel(p, u"lbl_0"_s, u"PLU:"_s, {1380, 810, 585, 255});
  lbl0->setAlignment(Qt::AlignCenter);
  Text1 = Place(new QLineEdit(p), u"Text1"_s, {2010, 780, 1875, 345});
  Text1->setFont(Fonts::Font(u"Arial"_s, 12, true));
  LBLlarga = boxLabel(p, u"LBLlarga"_s, {}, {120, 1170, 3765, 285});
  LBLlarga->setAlignment(Qt::AlignCenter);
  LBLlarga->setFont(Fonts::Font(u"Fixedsys"_s, 9));
  LBLlarga->setStyleSheet(u"QLabel { background-color: yellow; }"_s);
  // Covers the code box and the description, which lie within its rectangle, and stays hidden
  // until list mode has a summary to show there.
  SSPanel2 = boxLabel(p, u"SSPanel2"_s, {}, {120, 780, 3780, 735});
  SSPanel2->setAlignment(Qt::AlignCenter);
  SSPanel2->setWordWrap(true);
  SSPanel2->setAutoFillBackground(true);
  SSPanel2->hide();

  SSFrame1 = Place(new QGroupBox(u"Opciones:"_s, p), u"SSFrame1"_s, {120, 1560, 3765, 795});
  SSCheck2 = Place(new QCheckBox(u"Imprimir precio &2"_s, SSFrame1), u"SSCheck2"_s, {120, 300, 1740, 210});
  SSCheck1 = Place(new QCheckBox(u"Quitar &marca después de imprimir"_s, SSFrame1), u"SSCheck1"_s,
                   {120, 540, 3500, 210});
  SSCommand2 = Place(new QPushButton(u"Imprimir &sólo precio 2"_s, SSFrame1), u"SSCommand2"_s, {1920, 300, 1695, 210});
  SSCommand2->hide();

  // Shares its place with the options frame, so just one of the two may be visible: loadCode shows
  // this one and hides SSFrame1 for a weighed article.
  SSFrame2 = Place(new QGroupBox(u"Calcular:"_s, p), u"SSFrame2"_s, {120, 1620, 3765, 735});
  Text2[0] = numberBox(SSFrame2, u"Text2_0"_s, {180, 300, 795, 315}, 12);
  Place(new QLabel(u"x"_s, SSFrame2), u"Label2_0"_s, {1065, 330, 200, 255});
  Text2[1] = numberBox(SSFrame2, u"Text2_1"_s, {1320, 300, 795, 315}, 12);
  Place(new QLabel(u"="_s, SSFrame2), u"Label2_1"_s, {2220, 330, 200, 255});
  // The weighed amount the label prints, shown as the box holds it.
  Label4 = boxLabel(new Vendal::AmountLabel(u"1.00"_s, SSFrame2), u"Label4"_s, {2520, 300, 975, 315});
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label4->setFont(Fonts::Font(u"Arial"_s, 12, true));
  SSFrame2->hide();

  SSFrame3 = Place(new QGroupBox(u"Cantidad:"_s, p), u"SSFrame3"_s, {4200, 1080, 1095, 735});
  Text3 = numberBox(SSFrame3, u"Text3"_s, {180, 240, 435, 360}, 9.75);
  Text3->setText(u"1"_s);
  const std::array<QString, 2> arrows = {u"▲"_s, u"▼"_s};
  for (int i = 0; i < 2; ++i) {
    UpDown1[i] = Place(new QToolButton(SSFrame3), u"UpDown1_%1"_s.arg(i), {615, 240 + 180 * i, 240, 180});
    UpDown1[i]->setText(arrows[i]);
    UpDown1[i]->setFont(Fonts::Font(u"Arial"_s, 5));
    connect(UpDown1[i], &QToolButton::clicked, this, [this, i] {
      // Steps the count by one but not below 1. A text that is no count reads as 0, so either
      // arrow turns it into 1. The upper limit is not applied here; printSingle checks it when
      // printing.
      Text3->setText(QString::number(std::max(1, copies(Text3) + (i == 0 ? 1 : -1))));
    });
  }
  Command1 = Place(new QPushButton(u"FEED"_s, p), u"Command1"_s, {4860, 2100, 435, 255});
  Command1->setFont(Fonts::Font(u"Arial"_s, 6));
  Command1->setToolTip(u"Expulsa una etiqueta en blanco."_s);
  Timer1 = new QTimer(this);
  Timer1->setInterval(kBlinkMs);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
  connect(SSRibbon1, &QToolButton::clicked, this, [this] { SSRibbon1_Click(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  // Emptying the code box switches "Imprimir" off and any text switches it on again, including
  // text set by the program, such as the barcode Text2_Change writes while the box itself is
  // disabled.
  connect(Text1, &QLineEdit::textChanged, this, [this] { SSCommand1[0]->setEnabled(!Text1->text().isEmpty()); });
  for (QLineEdit* box : Text2) connect(box, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
  // Listens to clicked and not toggled, so that setChecked in Form_Load does not write the setting
  // back. The value is kept as -1 or 0 under the same key that Form_Load reads for this box;
  // change both places together.
  connect(SSCheck1, &QCheckBox::clicked, this, [this](bool on) {
    MODULE1::SaveSett(u"PrintEtqPrintPrec2"_s, on ? -1 : 0);
    if (Text1->isEnabled() && Text1->isVisible()) Text1->setFocus();
  });
  connect(SSCheck2, &QCheckBox::clicked, this, [this](bool on) {
    MODULE1::SaveSett(u"PrintEtqClearMark"_s, on ? -1 : 0);
    if (Text1->isEnabled() && Text1->isVisible()) Text1->setFocus();
  });
}

// ---- Loading ---------------------------------------------------------------------------

void FrmPrinterEtq::Form_Load() {
  // Raised before anything else is loaded, and lowered again in closeEvent. A way of closing the
  // window that skipped closeEvent would leave the stations' data waiting.
  FrmMain::Instance().DataArrivalDisabled = true;
  // Copied at once because M1.ParamStr is shared state; dialogCode_ then stays fixed for the life
  // of the window and later decides between the modes.
  dialogCode_ = M1.ParamStr;
  MODULE1::CenterForm(this);
  Bar->setValue(0);
  SSCheck1->setChecked(Vb::Val(MODULE1::GetSett(u"PrintEtqPrintPrec2"_s, u"0"_s)) != 0);
  SSCheck2->setChecked(Vb::Val(MODULE1::GetSett(u"PrintEtqClearMark"_s, u"0"_s)) != 0);
  roll_ = SingleLabel::LabelRoll::Load();
  if (roll_.Ended()) Timer1->start();
  showRoll();
  chooseMode();
}

// Decides what the window prints. Lists are told apart by their distance from M1.RubroCount: with
// 20 of them, list 21 is the news list and list 23 the selection. An empty code comes first and
// leaves an open code box with the repeat button on offer, whatever list is shown. In the two
// special lists the code's value does not matter, as long as there is one. Elsewhere "0" leaves
// the box open without the repeat button, and another code is loaded as an article.
void FrmPrinterEtq::chooseMode() {
  const int16_t shown = M1.ShownList;
  const bool selection = shown == M1.RubroCount + 3;
  newsList_ = shown == M1.RubroCount + 1;
  if (dialogCode_.isEmpty()) {
    SSRibbon1->show();
    return;
  }
  if (selection || newsList_) {
    // In this mode the code box is disabled and the copies frame hidden, since printList takes its
    // articles from the catalogue. The options frame stays, because printList reads both check
    // boxes.
    mode_ = Mode::List;
    const int lines = FrmBusq::Instance().Shown()->ListCount();
    SSPanel2->setText((selection ? u"Imprimir Artículos Seleccionados. ("_s : u"Imprimir Lista de Novedades. ("_s) +
                      QString::number(lines) + u" arts.)."_s);
    SSPanel2->show();
    SSCommand1[0]->setEnabled(lines > 0);
    Text1->setEnabled(false);
    SSFrame3->hide();
    if (newsList_) SSCheck1->setEnabled(true);
    return;
  }
  if (dialogCode_ == u"0"_s) return;
  loadCode();
}

// Shows the article the caller asked for and locks the code box on it. When the article is not
// found the box is emptied but stays enabled, and mode_ is left alone, so that another code can be
// typed.
void FrmPrinterEtq::loadCode() {
  Text1->setText(dialogCode_);
  // Get_Plu is given a copy, so dialogCode_ keeps the code exactly as it came; Text2_Change later
  // builds the weighed barcode on it.
  QString code = dialogCode_;
  const bool scale = isScaleCode(dialogCode_);
  if (!scale) Bar->setValue(dialogCode_);
  if (!MODULE1::Get_Plu(code, false)) {
    LBLlarga->setText(kNotFound);
    Text1->clear();
    MODULE1::Play_Sound(1);
    return;
  }
  takeArticle();
  Text1->setEnabled(false);
  if (scale) {
    // Must be set before the price is written to Text2[1]: that write fires Text2_Change, which
    // does nothing outside weight mode. The amount, Text1 and the barcode are then filled in at
    // once, with the empty weight counting as 0.
    mode_ = Mode::Weight;
    SSFrame2->show();
    SSFrame1->hide();
    SSFrame3->hide();
    SSRibbon1->show();
    Text2[1]->setText(Vb::Format(double(article_.Precio), M1.MoneyFormat));
    return;
  }
  mode_ = Mode::Single;
  SSCommand2->setVisible(LabelSheet::HasSecondPrice(article_));
}

// The article Get_Plu has just read becomes the one the window shows.
void FrmPrinterEtq::takeArticle() {
  // A copy, because M1.PluRec is shared by whoever reads an article next, while article_ must last
  // until the label is printed.
  article_ = M1.PluRec;
  LBLlarga->setText(Vb::Trim(article_.DescLarga.str()));
}

// ---- Roll counter ----------------------------------------------------------------------

void FrmPrinterEtq::showRoll() {
  LblQty->setText(roll_.Text());
  Shape1[1]->resize(px(roll_.BarWidth()), Shape1[1]->height());
}

void FrmPrinterEtq::Timer1_Timer() {
  blinkDark_ = !blinkDark_;
  // The selector names this one panel. A plain QFrame rule would also colour the labels inside it,
  // since QLabel derives from QFrame.
  SSPanel1->setStyleSheet(colourSheet(u"QFrame#SSPanel1"_s, blinkDark_ ? 0 : kPanelGrey));
}

void FrmPrinterEtq::Command2_Click() {
  if (Prompt::MsgBox(u"Confirma que desea resetear el contador de etiquetas?"_s,
                     vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
    return;
  const QString answer = Prompt::InputBox(
      u"Advertir fin de rollo cuando se hayan imprimido la siguiente cantidad de etiquetas: (0 para desactivar la advertencia)"_s,
      {}, QString::number(roll_.Max));
  // Leaving the prompt empty keeps the present counter; 0 is a valid answer and switches the
  // warning off, as the prompt says.
  if (answer.isEmpty()) return;
  const std::optional<double> labels = TypedNumber::Take(
      answer, {.name = u"Cantidad de etiquetas"_s, .lowest = 0, .whole = true, .store = TypedNumber::Store::Long});
  if (!labels) return;
  roll_.Reset(Vb::CLng(*labels));
  LblQty->setText(roll_.Text());
  Timer1->stop();
  // The timer may have stopped on a dark phase, so the flag and the grey are both put back by
  // hand.
  blinkDark_ = false;
  SSPanel1->setStyleSheet(colourSheet(u"QFrame#SSPanel1"_s, kPanelGrey));
}

void FrmPrinterEtq::Command1_Click() {
  MODULE1::Play_Sound(13);
  MODULE1::Play_Sound(0);
  Printer.Print();
  Printer.EndDoc();
  // A blank label uses up the roll like a printed one, so it is counted here; printed labels go
  // through Print_Label, which is given roll_.
  roll_.Count();
  showRoll();
  if (!SSRibbon1->isChecked()) close();
}

// ---- Weight panel ----------------------------------------------------------------------

void FrmPrinterEtq::Text2_Change() {
  if (mode_ != Mode::Weight) return;
  // Worked out as the figures are typed: one that is not yet a figure counts 0.
  const double amount = TypedNumber::Figure(Text2[0]->text(), kWeightField).value_or(0) *
                        TypedNumber::Figure(Text2[1]->text(), kPriceField).value_or(0);
  Label4->setText(Vb::Format(amount, M1.MoneyFormat));
  const bool cents = FrmMain::Instance().CentsBalanza == u"Si"_s;
  const double units = cents ? amount * 100 : amount;
  Text1->setText(FrmMain::CalcControlDigitEAN13(dialogCode_ + Vb::Format(std::round(units), u"00000"_s)));
  Bar->setValue(Text1->text());
}

// Hands over the texts exactly as the window shows them, so the label cannot differ from what the
// user saw. Outside weight mode the result is a default one, which lets printLabel serve all the
// modes.
SingleLabel::WeightTexts FrmPrinterEtq::weightTexts() const {
  if (mode_ != Mode::Weight) return {};
  return {true, Label4->text(), Text2[0]->text(), Text2[1]->text(), Text1->text()};
}

bool FrmPrinterEtq::printLabel(const PluRecord& article, bool price2) {
  const bool drawn = SingleLabel::Print_Label(article, price2, weightTexts(), roll_, *Bar);
  // Redrawn whether or not the label came out, so the window follows whatever Print_Label did to
  // roll_.
  showRoll();
  return drawn;
}

// A label on a page of its own: the page ends after a label that came out.
bool FrmPrinterEtq::labelPage(const PluRecord& article, bool price2) {
  if (!printLabel(article, price2)) return false;
  Printer.NewPage();
  return true;
}

// ---- Printing --------------------------------------------------------------------------

void FrmPrinterEtq::SSCommand1_Click(int Index) {
  if (Index == 1) {
    MODULE1::Play_Sound(0);
    close();
    return;
  }
  switch (mode_) {
    case Mode::Weight: printWeight(); break;
    case Mode::List: printList(); break;
    default: printSingle(false); break;
  }
}

// Checks the typed figures, then prints one label. Each check that fails leaves the window open
// with nothing printed, and an amount of 0 ends quietly without a message.
void FrmPrinterEtq::printWeight() {
  const std::optional<QList<double>> typed = TypedNumber::AllTaken({{Text2[0], kWeightField}, {Text2[1], kPriceField}});
  if (!typed) return;
  const double weight = typed->at(0);
  // Taken from the label's text and not multiplied again, so the checks work on the rounded amount
  // that is shown.
  const double amount = Vb::Val(Label4->text());
  if (amount == 0) return;
  const double limit = Vb::Val(MODULE1::GetSett(u"AdvertPesoEtq"_s, u"1"_s));
  // Asks only above the limit: with the default of 1, a weight of exactly 1 passes and 1.001 needs
  // confirming. "No" is the preselected answer, and it clears the weight so that it has to be
  // typed again.
  if (weight > limit) {
    MODULE1::Play_Sound(1);
    if (Prompt::MsgBox(u"El peso introducido es superior a "_s + MODULE1::GetSett(u"AdvertPesoEtq"_s, u"1"_s) +
                           u" Kg. Confirma que el dato es correcto?"_s,
                       vbYesNo | vbExclamation | vbDefaultButton2) != vbYes) {
      Text2[0]->clear();
      return;
    }
  }
  // A scale code holds five digits of amount: a label with a longer one would have no barcode.
  if (!SingleLabel::ScaleAmount(amount, FrmMain::Instance().CentsBalanza == u"Si"_s)) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(u"El importe supera el máximo admitido por el código de balanza."_s, vbExclamation);
    return;
  }
  // Must come before printing. Rewriting the box fires Text2_Change, so amount and barcode are
  // worked out again from the rounded weight and agree with the weight on the label. For example
  // 0.1236 becomes 0.124, and at a price of 100 the amount moves from 12.36 to 12.40.
  Text2[0]->setText(Vb::Format(weight, u"0.000"_s));
  printLabel(article_, false);
  Printer.EndDoc();
  afterPrint();
}

// Goes through the catalogue's visible list in order, printing one page per article, or two when a
// second price exists and its box is ticked. Lines whose code is not found are skipped without a
// message. The codes whose mark was removed are written to the cleared list file.
void FrmPrinterEtq::printList() {
  const QString clearedPath = LabelRun::ClearedListPath();
  TextFile::TextWriter cleared(clearedPath, TextFile::TextWriter::Output);
  const CatalogueList* list = FrmBusq::Instance().Shown();
  const bool twoPrices = SSCheck2->isChecked();
  const bool clear = SSCheck1->isChecked();
  for (int16_t line = 0; line < list->ListCount(); ++line) {
    QString code = Vb::Format(MODULE1::LineCode(line), u"0"_s);
    int16_t record = 0;
    if (!MODULE1::Get_Plu(code, false, &record)) continue;
    // Kept apart from M1.PluRec, which is shared; the copy is put back there, with its mark off,
    // just before RewritePlu stores the record.
    PluRecord article = M1.PluRec;
    // A label that failed makes no page; the next article is tried.
    bool drawn = labelPage(article, false);
    // The second label is tried only after the first came out, and its result replaces drawn. An
    // article due two labels therefore loses its mark only when both were made.
    if (drawn && LabelSheet::HasSecondPrice(article) && twoPrices) drawn = labelPage(article, true);
    // A label that failed leaves the mark, so that the article is labelled again.
    if (!clear || !drawn) continue;
    article.PrecioModif = false;
    M1.PluRec = article;
    MODULE1::RewritePlu(record);
    cleared.Print(code);
  }
  Printer.EndDoc();
  afterPrint();
}

// Prints the copies of one article, either in the normal way or, for price2Only, with just the
// second price. The second form skips the count limits and ends without messages when the code is
// not found. It also returns before afterPrint, so the window stays open for the normal labels.
void FrmPrinterEtq::printSingle(bool price2Only) {
  const int maximum = Vb::CInt(Vb::Val(MODULE1::GetSett(u"MaxCantNumEtq"_s, u"24"_s)));
  const std::optional<double> typed = TypedNumber::Take(Text3, kCopiesField);
  if (!typed) return;
  const int count = int(*typed);
  // The maximum is itself allowed: with the default setting 24 copies print and 25 are refused
  // with a message. A count below 1 gives only the sound. In both cases the box goes back to 1,
  // selected for typing.
  if (!price2Only && (count > maximum || count < 1)) {
    MODULE1::Play_Sound(1);
    if (count > maximum)
      Prompt::MsgBox(u"No se pueden imprimir más de "_s + QString::number(maximum) + u" etiquetas."_s, vbCritical);
    Text3->setText(u"1"_s);
    Text3->setFocus();
    Text3->selectAll();
    return;
  }
  QString code = Vb::Trim(Text1->text());
  int16_t record = 0;
  // Read again even when loadCode has shown the article, because the box may hold a code typed by
  // hand and because the record number is needed to rewrite the mark.
  if (!MODULE1::Get_Plu(code, false, &record)) {
    if (price2Only) return;
    SSCommand1[0]->setEnabled(false);
    LBLlarga->setText(kNotFound);
    Text1->clear();
    Text1->setFocus();
    MODULE1::Play_Sound(1);
    return;
  }
  takeArticle();
  const bool second = LabelSheet::HasSecondPrice(article_);
  // The copies stop at a label that failed: the same format would fail again.
  bool drawn = true;
  // Both prices are printed within each pass, so the labels come out in pairs: 3 copies with the
  // second price ticked make 6 pages, alternating first and second price.
  for (int i = 1; i <= count && drawn; ++i) {
    if (price2Only) {
      if (second) drawn = labelPage(article_, true);
    } else {
      drawn = labelPage(article_, false);
      if (drawn && second && SSCheck2->isChecked()) drawn = labelPage(article_, true);
    }
  }
  Printer.EndDoc();
  // Done once after the whole run, and not at all when a copy failed, so an incomplete run keeps
  // the article marked.
  if (SSCheck1->isChecked() && drawn) clearSingleMark(record);
  if (price2Only) return;
  afterPrint();
}

void FrmPrinterEtq::SSCommand2_Click() { printSingle(true); }

// From a catalogue list that shows the article, the catalogue clears its mark itself so
// that its lines, its news list and the other stations follow.
void FrmPrinterEtq::clearSingleMark(int16_t record) {
  const int16_t shown = M1.ShownList;
  // The lists up to RubroCount and the one at RubroCount + 2 count as catalogue lines; with 20
  // that means up to 20, and 22. A code typed into a window opened without one never does, since
  // the catalogue line need not be that article.
  const bool catalogueLine = !dialogCode_.isEmpty() && (shown <= M1.RubroCount || shown == M1.RubroCount + 2);
  M1.PluRec = article_;
  // For a catalogue line the mark is stored as still set, because swap_mark is what takes it off
  // afterwards. In the other cases it is stored as cleared here and the catalogue is not called.
  M1.PluRec.PrecioModif = catalogueLine;
  MODULE1::RewritePlu(record);
  if (catalogueLine) FrmBusq::Instance().swap_mark();
}

void FrmPrinterEtq::afterPrint() {
  MODULE1::Play_Sound(13);
  MODULE1::Play_Sound(0);
  if (!SSRibbon1->isChecked()) {
    close();
    return;
  }
  // A code box locked on the catalogue's article keeps it, so that more labels of it can
  // be printed; an open box is emptied for the next code or weight.
  QLineEdit* next = mode_ == Mode::Weight ? Text2[0] : Text1;
  if (!next->isEnabled()) return;
  // In weight mode this also fires Text2_Change, which brings the amount to 0, so the last label
  // cannot be repeated by accident. The price stays for the next weighing.
  next->clear();
  next->setFocus();
}

// ---- Keys, focus and closing -----------------------------------------------------------

void FrmPrinterEtq::SSRibbon1_Click() {
  if (Text1->isVisible() && Text1->isEnabled()) Text1->setFocus();
  if (SSFrame2->isVisible()) Text2[0]->setFocus();
  MODULE1::Play_Sound(0);
}

void FrmPrinterEtq::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    // setChecked does not emit clicked, so SSRibbon1_Click is not run: the sound is played here
    // and the focus stays where it was. The key also works in modes where the button is hidden.
    SSRibbon1->setChecked(!SSRibbon1->isChecked());
    MODULE1::Play_Sound(0);
    return;
  }
  if (event->key() == Qt::Key_Escape) {  // as every window of the till: Esc is "Cancelar"
    // Ends in close() and so passes through closeEvent, which data arrival depends on.
    SSCommand1_Click(1);
    return;
  }
  if ((Text2[0]->hasFocus() || Text2[1]->hasFocus()) && event->key() != Qt::Key_Return &&
      event->key() != Qt::Key_Enter)
    MODULE1::Play_Sound(0);
  QDialog::keyPressEvent(event);
}

// The last matching line wins, so the order is a ranking: the code box gives way to the weight,
// and the copies box takes over when second-price labels are on offer. Where the list summary is
// visible, "Imprimir" comes last and keeps the focus.
void FrmPrinterEtq::activateFocus() {
  if (Text1->isVisible() && Text1->isEnabled()) Text1->setFocus();
  if (SSFrame2->isVisible()) Text2[0]->setFocus();
  if (!dialogCode_.isEmpty() && newsList_ && SSCommand1[0]->isEnabled()) SSCommand1[0]->setFocus();
  if (SSCommand2->isVisible()) Text3->setFocus();
  if (SSPanel2->isVisible() && SSCommand1[0]->isEnabled()) SSCommand1[0]->setFocus();
}

void FrmPrinterEtq::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Cannot be done in the constructor: children report isVisible as false until the window itself
  // is shown, and each of these tests would fail.
  activateFocus();
}

// In list mode "Imprimir" (or "Cancelar" when there is nothing to print) takes the focus
// back; with price-2-only labels on offer, "Cancelar" does.
void FrmPrinterEtq::repaintFocus() {
  const auto focus = [](QWidget* control) {
    if (control->isVisible() && control->isEnabled()) control->setFocus();
  };
  if (mode_ == Mode::List) {
    // The helper ignores a disabled control, so "Cancelar" keeps the focus only when the second
    // call cannot move it on to "Imprimir".
    focus(SSCommand1[1]);
    focus(SSCommand1[0]);
  }
  if (SSCommand2->isVisible()) focus(SSCommand1[1]);
}

// Only a repaint of the window's own surface (shown, uncovered) moves the focus: a control
// redrawing itself, as a text box does while the user types in it, does not.
void FrmPrinterEtq::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The panel leaves a strip of about 75 twips uncovered around it. A repaint that lies wholly
  // inside the panel has nothing left after the subtraction; one that reaches the strip does, and
  // moves the focus.
  if (!(event->region() - SSPanel1->geometry()).isEmpty()) repaintFocus();
}

void FrmPrinterEtq::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  FrmMain& main = FrmMain::Instance();
  // Lowered before the sockets are visited, since it is the flag that marks arrivals as held off.
  // The visit is needed because a socket announces data when it arrives, so bytes already waiting
  // might otherwise sit there until more came. Empty slots in TcpNet are passed over.
  main.DataArrivalDisabled = false;
  // Records that reached the stations' sockets meanwhile are handled now, not lost.
  for (int i = 0; i < main.TcpNet.size(); ++i)
    if (main.TcpNet[i] && main.TcpNet[i]->bytesAvailable() > 0) main.TcpNet_DataArrival(i);
  QDialog::closeEvent(event);
}

void FrmPrinterEtq::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
