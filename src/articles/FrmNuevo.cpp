#include "articles/FrmNuevo.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <cfloat>
#include <cmath>

#include "articles/ArticleWrites.h"
#include "articles/DescriptionChecks.h"
#include "articles/EntryFields.h"
#include "articles/NewArticleRules.h"
#include "books/FrmCalc2.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "controls/ComboAuto.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/Settings.h"
#include "core/SideIndexes.h"
#include "core/ShortDescSuggest.h"
#include "core/SupplierList.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "sale/SaleEntry.h"

using namespace EntryFields;

namespace {

const QString& kTitle = DescriptionChecks::kTitle;
const QString kPlace = QStringLiteral(" en FrmNuevo.CMDok_Click");
constexpr int kWidth = 6840, kHeight = 5925;
constexpr int16_t kKeyF8 = 119, kKeyF12 = 123;
constexpr int kFirstProposedCode = 100;
constexpr int kMostUnits = 32767;  // units are 16-bit fields of the record
constexpr int kLowestDepartment = 1, kHighestDepartment = 24, kHighestFormat = 9;

const QString kAnswerLines = QStringLiteral("\nPresione ESCAPE para regresar y corregir el error ó...\n"
                                            "Presione ENTER para salir de todas maneras, si esto es intencional.");

int exclamation(const QString& text) { return Prompt::MsgBox(text, vbOKOnly | vbExclamation, kTitle); }
bool answeredOk(const QString& text) { return Prompt::MsgBox(text, vbOKCancel | vbQuestion, kTitle) == vbOK; }

// The figures shown while the user types (the real margin, the suggested price); OK takes
// every box through TypedNumber.
double number(const QLineEdit* box) { return TypedNumber::Leading(box->text()); }
QString money(double value) { return Vb::Format(value, M1.MoneyFormat); }
QString money(float field) { return Vb::Format(SaleEntry::FromSingle(field), M1.MoneyFormat); }

// A code below 1 would be dropped by the next compaction of the article file: the next
// free code is offered instead, as for a code that exists.
bool codeTaken(Vb::Currency code) { return code.toDouble() < 1 || MODULE1::ExistPlu(MODULE1::CodeText(code)); }

const QString kCodeTaken = QStringLiteral(
    "El número de PLU asignado ya existe.\nPresione Aceptar para asignar automáticamente un código libre, o Escape "
    "para regresar a corregir el error manualmente.");

// A code is a whole number of up to 13 digits: "8a8" is refused, never cut to 8.
TypedNumber::Field codeField(const QString& name) {
  return {.name = name, .lowest = 0, .highest = 9999999999999, .whole = true};
}

// The prices, the cost, the margin and the discount are Singles of the record. The units,
// the department and the format are 16-bit fields, whose ranges the window's own checks
// hold with their own messages.
TypedNumber::Field wholeField(const QString& name) { return {.name = name, .whole = true}; }
TypedNumber::Field singleField(const QString& name) { return {.name = name, .store = TypedNumber::Store::Single}; }

}  // namespace

FrmNuevo::FrmNuevo(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      random_(uint64_t(Clock::Now().toMSecsSinceEpoch())) {
  setObjectName(QStringLiteral("FrmNuevo"));
  setWindowTitle(kTitle);
  setFixedSize(px(kWidth), px(kHeight));
  buildControls();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (QWidget* left = FieldOf(this, old)) fieldLostFocus(left);
    if (QWidget* entered = FieldOf(this, now)) fieldGotFocus(entered);
  });
  Form_Load();
}

FrmNuevo::~FrmNuevo() = default;

// ---- Layout -------------------------------------------------------------------------------
// Captions to the left of their fields, the code buttons around the code on the top row,
// the figures beside the cost and the price, the help line across the foot. A box of
// figures takes every key typed into it: a figure cut to the box's length would be another
// figure, stored without a word; OK refuses one its field cannot hold, by the field's name.

void FrmNuevo::buildControls() {
  SSPanel1 = Panel(this, {0, 0, kWidth, kHeight});
  QWidget* p = SSPanel1;
  const auto caption = [&](int i, const QString& text, const QRect& place) {
    Lbl[i] = Caption(p, QStringLiteral("Lbl_%1").arg(i), text, place);
  };
  caption(0, QStringLiteral("PLU #:"), {120, 150, 780, 255});
  Command3 = Button(p, QStringLiteral("Command3"), QStringLiteral("&Rnd"), {930, 120, 630, 330}, false);
  TxtPlu = Field(p, QStringLiteral("TxtPlu"), 0, {1620, 120, 1860, 330});
  Command1 = Button(p, QStringLiteral("Command1"), QStringLiteral("&Buscar Siguiente Libre"), {3540, 120, 2370, 330},
                    true);
  Command2 = Button(p, QStringLiteral("Command2"), QStringLiteral("Bal"), {5970, 120, 735, 330}, false);

  caption(1, QStringLiteral("Master #:"), {120, 600, 1440, 255});
  TxtMaster = Field(p, QStringLiteral("TxtMaster"), 0, {1620, 570, 1860, 330});
  Label3[0] = Hint(p, QStringLiteral("Label3_0"), QStringLiteral("(F8: Auto)"), {3540, 615, 960, 255});
  caption(11, QStringLiteral("Unidades:"), {4500, 600, 1050, 255});
  TxtUnitByCode = Field(p, QStringLiteral("TxtUnitByCode"), 0, {5610, 570, 1095, 330});

  caption(4, QStringLiteral("Descripcion Completa:"), {120, 1050, 2280, 255});
  TXTlarga = Field(p, QStringLiteral("TXTlarga"), 30, {2460, 1020, 4245, 330});
  caption(3, QStringLiteral("Descripcion Corta:"), {120, 1500, 2280, 255});
  TXTcorta = ShortDescBox(p, {2460, 1470, M1.ShortDescLen * 120 + 390, 330});
  caption(2, QStringLiteral("Indice:"), {120, 1950, 2280, 255});
  TXTindice = Field(p, QStringLiteral("TXTindice"), 3, {2460, 1920, 660, 330});
  caption(10, QStringLiteral("Unidades por Bulto:"), {3300, 1950, 2250, 255});
  TxtUnit = Field(p, QStringLiteral("TxtUnit"), 0, {5610, 1920, 1095, 330});

  caption(6, QStringLiteral("Costo Final $:"), {120, 2400, 2280, 255});
  TXTcosto = Field(p, QStringLiteral("TXTcosto"), 0, {2460, 2370, 1455, 330});
  Label2 = Hint(p, QStringLiteral("Label2"), QStringLiteral("(F12: + Iva)"), {3960, 2310, 1080, 225});
  Label3[1] = Hint(p, QStringLiteral("Label3_1"), QStringLiteral("(F8: Auto)"), {3960, 2520, 1080, 225});
  caption(13, QStringLiteral("Desc."), {5100, 2130, 480, 225});
  txtDesc = Field(p, QStringLiteral("txtDesc"), 0, {5100, 2370, 855, 330});
  Label3[2] = Hint(p, QStringLiteral("Label3_2"), QStringLiteral("%"), {6000, 2415, 300, 255});

  caption(5, QStringLiteral("%"), {120, 2850, 2280, 255});
  TXTutilidad = Field(p, QStringLiteral("TXTutilidad"), 0, {2460, 2820, 1095, 330});
  LBLreal = Caption(p, QStringLiteral("LBLreal"), QStringLiteral("% real 1.00"), {3600, 2850, 1440, 255});
  Label3[3] = Hint(p, QStringLiteral("Label3_3"), {}, {5040, 2850, 1665, 255});

  caption(7, QStringLiteral("Precio $:"), {120, 3300, 2280, 255});
  TXTprecio = Field(p, QStringLiteral("TXTprecio"), 0, {2460, 3270, 1455, 330});
  caption(12, QStringLiteral("P2$:"), {3960, 3300, 600, 255});
  TXTPrecio2 = Field(p, QStringLiteral("TXTPrecio2"), 0, {4560, 3270, 1455, 330});

  caption(8, QStringLiteral("Departamento #:"), {120, 3750, 2280, 255});
  TXTdepto = Field(p, QStringLiteral("TXTdepto"), 0, {2460, 3720, 540, 330});
  caption(9, QStringLiteral("Tipo de Impresion:"), {3180, 3750, 2370, 255});
  TXTtipo = Field(p, QStringLiteral("TXTtipo"), 0, {5610, 3720, 420, 330});

  caption(14, QStringLiteral("Proveedor:"), {120, 4200, 2280, 255});
  ComboAuto1 = Twips::Place(new Vendal::ComboAuto(p), QStringLiteral("ComboAuto1"), {2460, 4170, 3000, 330});
  ComboAuto1->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  Label1 = Caption(p, QStringLiteral("Label1"), QStringLiteral("0000"), {5610, 4200, 1095, 285});
  Label1->setAlignment(Qt::AlignCenter);
  Paint(Label1, Qt::white);

  CMDok = Button(p, QStringLiteral("CMDok"), QStringLiteral("&OK"), {1800, 4680, 1500, 420}, true);
  CMDcancelar = Button(p, QStringLiteral("CMDcancelar"), QStringLiteral("Cancelar"), {3540, 4680, 1500, 420}, true);
  lblhelp = Caption(p, QStringLiteral("lblhelp"), QStringLiteral("AYUDA:"), {120, 5280, 6600, 480});
  lblhelp->setAlignment(Qt::AlignCenter);
  lblhelp->setWordWrap(true);
  lblhelp->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25));
  Paint(lblhelp, QColor(0xFF, 0xFF, 0x80));
  Lbl[11]->hide();
  TxtUnitByCode->hide();

  TabOrder({TxtPlu, TxtMaster, TXTlarga, TXTcorta, TXTindice, TxtUnit, TXTutilidad, TXTcosto, txtDesc, TXTprecio,
               TXTPrecio2, TXTdepto, TXTtipo, ComboAuto1, CMDok, CMDcancelar, Command1, TxtUnitByCode, Command2,
               Command3});
  connect(Command1, &QPushButton::clicked, this, &FrmNuevo::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FrmNuevo::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &FrmNuevo::Command3_Click);
  connect(CMDok, &QPushButton::clicked, this, &FrmNuevo::CMDok_Click);
  connect(CMDcancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(TXTcorta, &QComboBox::editTextChanged, this, &FrmNuevo::TXTcorta_Change);
  connect(TXTcosto, &QLineEdit::textEdited, this, [this] { refreshFigures(true); });
  connect(txtDesc, &QLineEdit::textEdited, this, [this] { refreshFigures(true); });
  connect(TXTprecio, &QLineEdit::textEdited, this, [this] { refreshFigures(false); });
  connect(ComboAuto1, &Vendal::ComboAuto::KeyDown, this, [this](int16_t& keyCode, int16_t&) {
    if (keyCode != KeyCodes::vbKeyReturn) return;
    keyCode = 0;
    CMDok->setFocus();
  });
}

void FrmNuevo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// ---- Opening ------------------------------------------------------------------------------

void FrmNuevo::Form_Load() {
  MODULE1::CenterForm(this);
  if (M1.CentralFiles[0] == QLatin1String("Si")) MODULE1::WarnNetDown();
  TxtPlu->setText(QString::number(kFirstProposedCode));
  Command1_Click();
  TXTcosto->setText(M1.MoneyFormat);
  TXTprecio->setText(M1.MoneyFormat);
  TXTPrecio2->setText(M1.MoneyFormat);
  ComboAuto1->setText({});
  if (FrmBusq::Instance().Shown()->ListIndex() >= 0) {
    QString code = Vb::CStr(MODULE1::LineCode());
    hasModel_ = MODULE1::Get_Plu(code, false);
  }
  if (hasModel_) loadModel();
  else loadDefaults();
  loadedShortDesc_ = TXTcorta->currentText();
  loadedLongDesc_ = TXTlarga->text();
  Label1->setText(QString::number(MODULE1::PluCount()));
  MODULE1::Load_ProvCombo(*ComboAuto1);
  TxtPlu->setFocus();
}

// The window keeps its own copy of the model: a reload of the lists or of the code index
// while it is open reads other records into the shared buffer.
void FrmNuevo::loadModel() {
  model_ = M1.PluRec;
  TXTcorta->setEditText(Vb::Trim(model_.DescCorta.str()));
  TXTlarga->setText(Vb::Trim(model_.DescLarga.str()));
  TXTindice->setText(Vb::Trim(model_.Guia.str()));
  txtDesc->setText(QStringLiteral("0"));
  TXTutilidad->setText(Vb::Trim(Vb::Format(double(model_.Margen), QStringLiteral("0.00"))));
  TxtUnit->setText(QString::number(model_.UnidPack));
  TxtUnitByCode->setText(QString::number(model_.UnidPackCodigo));
  TXTdepto->setText(model_.Dpto == 0 ? QStringLiteral("1") : QString::number(model_.Dpto));
  TXTtipo->setText(QString::number(model_.Formato));
  // The distance the till shows between the model's prices, to the cent, not the one between
  // their Singles.
  price2Difference_ = (SaleEntry::FromSingle(model_.Precio2) - SaleEntry::FromSingle(model_.Precio)).toDouble();
}

// Without a model the new record starts blank: no price group, stock settings or history
// of an unrelated article are carried over.
void FrmNuevo::loadDefaults() {
  model_ = PluRecord();
  TXTcorta->setEditText(QStringLiteral("Descr. Corta"));
  TXTlarga->setText(QStringLiteral("Descripción Completa"));
  const QListWidgetItem* heading = FrmBusq::Instance().lstrubr->item(0);
  TXTindice->setText(Vb::Left(heading ? heading->text() : QString(), 2) + QLatin1Char('*'));
  TXTutilidad->setText(QStringLiteral("1.30"));
  TxtUnit->setText(QStringLiteral("1"));
  TXTdepto->setText(QStringLiteral("1"));
  TXTtipo->setText(QStringLiteral("1"));
  TxtUnitByCode->setText(QStringLiteral("1"));
}

// ---- Fields -------------------------------------------------------------------------------

void FrmNuevo::fieldGotFocus(QWidget* field) {
  static const QHash<QString, QString> kHelp = {
      {"TxtPlu", "AYUDA: Introducir el número de PLU."},
      {"TxtMaster", "AYUDA: Consignar el PLU Máster, sólo en caso de ser un PLU esclavo."},
      {"TxtUnitByCode", "AYUDA: Unidades a facturar con este código."},
      {"TXTlarga", "AYUDA: Descr. para Libro de Cód.: Marca,tamaño,qué es,envase,otros."},
      {"TXTindice", "AYUDA: Dos letras para el rubro y Una para la marca del producto"},
      {"TxtUnit", "AYUDA: Indique el numero de Unidades por Bulto"},
      {"TXTutilidad", "AYUDA: Porcentaje por el que será multiplicado el Costo para obtener el Precio sugerido."},
      {"TXTcosto", "AYUDA: Introd. costo incluído punto decimal. Enter para multiplicar. TAB para no hacerlo."},
      {"txtDesc", "AYUDA: Descuento aplicable."},
      {"TXTprecio", "AYUDA: Escribir sobre el precio sugerido el precio final."},
      {"TXTPrecio2", "AYUDA: Indique el precio 2."},
      {"TXTdepto", "AYUDA: Departamento al que estará ligado el artículo. (1-24)"},
      {"TXTtipo", "AYUDA: Grupo de impresión de Precios: 0 a 9. (0 = ninguno)"},
      {"ComboAuto1", "AYUDA: Nombre del proveedor del artículo."},
      {"CMDok", "AYUDA: Presione ENTER para aceptar el art. creado y salir. TAB para seguir."},
      {"CMDcancelar", "AYUDA: Presione ENTER para salir sin haber creado el art. y TAB para continuar."},
  };
  // A box entered is selected whole, so that what is typed replaces it: a figure longer
  // than the box's old length, partly selected, would become another figure.
  static const QSet<QString> kSelected = {
      "TxtPlu", "TxtMaster", "TxtUnitByCode", "TXTlarga", "TxtUnit", "TXTutilidad",
      "TXTcosto", "txtDesc",  "TXTprecio",     "TXTPrecio2", "TXTdepto", "TXTtipo",
  };
  const QString name = field->objectName();
  if (kHelp.contains(name)) lblhelp->setText(kHelp.value(name));
  if (field == TXTindice) SelectGuideLetter(TXTindice);
  else if (kSelected.contains(name)) static_cast<QLineEdit*>(field)->selectAll();
  if (field == ComboAuto1) ComboAuto1->setInsertPoint(0);
}

void FrmNuevo::fieldLostFocus(QWidget* field) {
  if (typedNoNumber(field)) return;  // kept as typed, for OK to refuse
  if (field == TXTcorta) TXTcorta->setEditText(TXTcorta->currentText().toUpper());
  else if (field == TXTindice) TXTindice->setText(TXTindice->text().toUpper());
  else if (field == TXTlarga) {
    TXTlarga->setText(InitialUpper(TXTlarga->text()));
    if (TXTlarga->text() != loadedLongDesc_ && TXTcorta->currentText() == loadedShortDesc_) proposeShortDesc();
  } else if (field == TXTcosto) {
    TXTcosto->setText(money(number(TXTcosto)));
    TXTcosto->end(false);
  } else if (field == txtDesc) txtDesc->setText(Vb::CStr(number(txtDesc)));
  else if (field == TXTprecio || field == TXTPrecio2) {
    auto* box = static_cast<QLineEdit*>(field);
    box->setText(money(number(box)));
  } else if (field == TXTutilidad) TXTutilidad->setText(Vb::Format(number(TXTutilidad), QStringLiteral("0.00")));
  else if (field == TxtUnitByCode) {
    const double units = number(TxtUnitByCode);
    TxtUnitByCode->setText(units < 1 ? QStringLiteral("1") : Vb::CStr(units));
  }
}

void FrmNuevo::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (KeyCode == 'C' && Shift == KeyCodes::kCtrlMask) {  // the calculator, special mode
    KeyCode = 0;
    FrmCalc2::ShowSpecial(this);
    return;
  }
  QWidget* field = FieldOf(this, QApplication::focusWidget());
  if (!field || Shift != 0) return;
  if (KeyCode == KeyCodes::vbKeyReturn && field != ComboAuto1 && qobject_cast<QPushButton*>(field) == nullptr) {
    KeyCode = 0;
    fieldEnter(field);
  } else if (KeyCode == kKeyF12 && field == TXTcosto) {
    if (Label2->isVisible() && MODULE1::IsTypedSum(TXTcosto->text())) {
      TXTcosto->setText(money(M1.VatFactor * TypedNumber::Leading(MODULE1::EvalExpr(TXTcosto->text()))));
      Label2->hide();
      refreshFigures(true);
    }
    TXTcosto->setCursorPosition(6);
  } else if (KeyCode == kKeyF8 && field == TXTcosto) {
    TXTcosto->setText(money(model_.Costo));
    TXTprecio->setText(money(model_.Precio));
    TXTPrecio2->setText(money(model_.Precio2));
    txtDesc->setText(Vb::CStr(SaleEntry::FromSingle(model_.Descuento).toDouble()));
    ComboAuto1->setText(Vb::Trim(model_.Proveedor.str()));
    refreshFigures(true);
    CMDok->setFocus();
  } else if (KeyCode == kKeyF8 && field == TxtMaster) {
    TxtMaster->setText(MODULE1::CodeText(model_.Codigo));
    showUnitsByCode();
  }
}

// The receipt texts proposed from the long description, as Enter in it proposes them.
void FrmNuevo::proposeShortDesc() {
  QString longDesc = TXTlarga->text();
  QString category = FrmBusq::Instance().Shown()->Tag;
  MODULE1::SuggestShortDesc(longDesc, category, *TXTcorta);
}

TypedNumber::Field FrmNuevo::fieldOf(const QWidget* box) const {
  if (box == TxtPlu) return codeField(QStringLiteral("PLU"));
  if (box == TxtMaster) return codeField(QStringLiteral("PLU Máster"));
  if (box == TxtUnitByCode) return wholeField(QStringLiteral("Unidades"));
  if (box == TxtUnit) return wholeField(QStringLiteral("Unidades por Bulto"));
  if (box == TXTutilidad) return singleField(QStringLiteral("Porcentaje de utilidad"));
  if (box == TXTcosto) return singleField(QStringLiteral("Costo Final"));
  if (box == txtDesc) return singleField(QStringLiteral("Descuento"));
  if (box == TXTprecio) return singleField(QStringLiteral("Precio"));
  if (box == TXTPrecio2) return singleField(QStringLiteral("Precio 2"));
  if (box == TXTdepto) return {QStringLiteral("Departamento")};
  return {QStringLiteral("Tipo de Impresión")};
}

std::optional<double> FrmNuevo::take(QLineEdit* box) const { return TypedNumber::Take(box, fieldOf(box)); }

// A box of figures whose text is neither a figure its field holds nor, in the cost, a sum
// of numbers.
bool FrmNuevo::typedNoNumber(QWidget* field) const {
  if (field == TXTcosto) return !MODULE1::IsTypedSum(TXTcosto->text());
  for (const QLineEdit* box : {TxtUnitByCode, TxtUnit, TXTutilidad, txtDesc, TXTprecio, TXTPrecio2})
    if (field == box) return !TypedNumber::Figure(box->text(), fieldOf(box));
  return false;
}

void FrmNuevo::fieldEnter(QWidget* field) {
  QWidget* next = nullptr;
  if (field == TxtPlu) next = TxtMaster;
  else if (field == TxtMaster) {
    if (Vb::Trim(TxtMaster->text()).isEmpty()) next = TXTlarga;
    else showUnitsByCode();
  } else if (field == TxtUnitByCode) next = CMDok;
  else if (field == TXTlarga) {
    proposeShortDesc();
    next = TXTcorta;
  } else if (field == TXTcorta) {
    TXTindice->setText(Vb::Left(TXTindice->text(), 2) + Vb::Left(TXTlarga->text(), 1));
    next = TXTindice;
  } else if (field == TXTindice) next = TxtUnit;
  else if (field == TxtUnit) next = TXTutilidad;
  else if (field == TXTutilidad) next = TXTcosto;
  else if (field == TXTcosto || field == txtDesc) {
    suggestPrice(field == TXTcosto);
    next = TXTprecio;
  } else if (field == TXTprecio) {
    TXTPrecio2->setText(money(number(TXTprecio)));
    next = TXTdepto;
  } else if (field == TXTPrecio2) next = TXTdepto;
  else if (field == TXTdepto) next = TXTtipo;
  else if (field == TXTtipo) next = ComboAuto1;
  if (next) next->setFocus();
}

void FrmNuevo::showUnitsByCode() {
  Lbl[11]->show();
  TxtUnitByCode->show();
  TxtUnitByCode->setFocus();
}

// Enter in the cost first works out an amount typed with operators and keeps the model's
// distance between the two prices; Enter in the discount copies the price.
void FrmNuevo::suggestPrice(bool evaluateCost) {
  if (evaluateCost) TXTcosto->setText(MODULE1::EvalExpr(TXTcosto->text()));
  const std::optional<QString> price =
      NewArticleRules::SuggestedPrice(number(TXTcosto), number(txtDesc), number(TxtUnit), number(TXTutilidad));
  if (price) TXTprecio->setText(*price);
  if (evaluateCost) TXTPrecio2->setText(money(number(TXTprecio) + price2Difference_));
  else TXTPrecio2->setText(TXTprecio->text());
  refreshFigures(true);
}

void FrmNuevo::refreshFigures(bool withUnitCost) {
  const double cost = number(TXTcosto), discount = number(txtDesc), units = number(TxtUnit);
  LBLreal->setText(NewArticleRules::RealMarginText(number(TXTprecio), cost, discount, units));
  if (withUnitCost) Label3[3]->setText(NewArticleRules::NetUnitCostText(cost, discount, units));
}

// No keystroke makes the short description longer than the receipt takes.
void FrmNuevo::TXTcorta_Change() {
  KeepWithin(*TXTcorta, M1.ShortDescLen, lastShortDesc_, lastShortCaret_);
}

// ---- Code proposals -------------------------------------------------------------------------

void FrmNuevo::proposeCode(double code) {
  TxtPlu->setText(Vb::CStr(code));
  QApplication::restoreOverrideCursor();
  TxtPlu->setFocus();
}

void FrmNuevo::Command1_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  proposeCode(NewArticleRules::FirstFreeCode(kFirstProposedCode));
}

void FrmNuevo::Command2_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const double base = Vb::Val(MODULE1::GetSett(QStringLiteral("LastNewPluBal"), QStringLiteral("2000000")));
  proposeCode(NewArticleRules::FirstFreeCode(base + 1));
}

void FrmNuevo::Command3_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  proposeCode(Vb::Val(NewArticleRules::RandomStoreCode(random_)));
}

// ---- Commit -----------------------------------------------------------------------------------

void FrmNuevo::CMDok_Click() {
  const std::optional<double> code = take(TxtPlu);
  if (!code) return;
  code_ = Vb::Currency::fromDouble(*code);
  if (!Vb::Trim(TxtMaster->text()).isEmpty()) slaveCode();
  else if (const std::optional<Entries> entries = ordinaryChecks()) ordinaryArticle(*entries);
}

// A code below 1 or one that exists is offered the first free code instead: true when the
// user takes it (or needs none), false to go back and correct the code.
bool FrmNuevo::freeCodeTaken() {
  if (!codeTaken(code_)) return true;
  if (!answeredOk(kCodeTaken)) {
    TxtPlu->setFocus();
    return false;
  }
  Command1_Click();
  code_ = NewArticleRules::CodeOfText(TxtPlu->text());  // the code just proposed
  return true;
}

// The slave code's own checks; a slave code that exists closes the window.
bool FrmNuevo::slaveChecks(Vb::Currency master, double units) {
  if (code_.toDouble() >= 1 && MODULE1::ExistPlu(MODULE1::CodeText(code_))) {
    Prompt::MsgBox(QStringLiteral("Este PLU esclavo ya está registrado."), vbOKOnly);
    reject();
    return false;
  }
  if (master == code_) {
    Prompt::MsgBox(QStringLiteral("ERROR!  PLU enlazado a sí mismo."), vbOKOnly | vbCritical);
    TxtMaster->setFocus();
    return false;
  }
  if (master.toDouble() < 1) {
    Prompt::MsgBox(QStringLiteral("ERROR!  El número de PLU Máster es incorrecto."), vbOKOnly | vbCritical);
    TxtMaster->setFocus();
    return false;
  }
  if (!freeCodeTaken()) return false;
  if (units < 1 || units > kMostUnits) {
    Prompt::MsgBox(QStringLiteral("El número de Unidades a facturar con este código es incorrecto."),
                   vbOKOnly | vbExclamation);
    showUnitsByCode();
    return false;
  }
  return true;
}

// A slave code record sells units of its master: it has no price, stock or description of
// its own, and is not marked.
PluRecord FrmNuevo::slaveRecord(Vb::Currency master, double units) const {
  PluRecord rec = model_;
  const double now = Vb::ToOADate(Clock::Now());
  rec.Guia = QStringLiteral("@@@");
  rec.DescCorta = QStringLiteral("PLU ESCLAVO");
  rec.DescLarga = TXTlarga->text();
  rec.Codigo = code_;
  rec.CodigoMaster = master;
  rec.UnidPackCodigo = Vb::CInt(units);
  rec.UnidPack = 1;
  rec.UnidPackAnt = 1;
  rec.Margen = rec.Costo = rec.Costo2 = rec.Precio = rec.Stock = rec.StockMin = rec.Descuento = 0;
  rec.VendidasPeriodo = rec.Vendidas = rec.PrecioAnt = rec.CostoDescAnt = 0;
  rec.Dpto = rec.Formato = rec.VendidasHoy = 0;
  rec.PrecioModif = false;
  rec.Alias = Vb::Currency();
  rec.Proveedor = QString();
  rec.FechaPrecio = rec.FechaCreacion = rec.FechaStock = rec.FechaVendidas = rec.FechaUltVenta =
      rec.FechaPrecioAnt = now;
  return rec;
}

void FrmNuevo::slaveCode() {
  const std::optional<QList<double>> typed =
      TypedNumber::AllTaken({{TxtMaster, fieldOf(TxtMaster)}, {TxtUnitByCode, fieldOf(TxtUnitByCode)}});
  if (!typed) return;
  const Vb::Currency master = Vb::Currency::fromDouble(typed->at(0));
  if (!slaveChecks(master, typed->at(1))) return;
  const PluRecord rec = slaveRecord(master, typed->at(1));
  if (ArticleWrites::Append(rec, kPlace) == 0) return;
  FrmBusq::Instance().SetLabel1({});
  FrmMain& main = FrmMain::Instance();
  main.CommandToNet(QStringLiteral("ReloadCB"));
  main.CommandToNet(QStringLiteral("PluDirty"));
  M1.PluChanged = true;
  // The long-description index keeps one slot per record: a slave code's is blank.
  if (!M1.LongNameIndex.isEmpty()) M1.LongNameIndex += Vb::Space(MODULE1::kLongNameWidth);
  commonTail(rec);
}

std::optional<FrmNuevo::Entries> FrmNuevo::ordinaryChecks() {
  // Units per pack are a whole number in the record: a fraction is refused rather than
  // stored cut while the window priced with it.
  const QList<QLineEdit*> boxes = {TxtUnit, TXTutilidad, TXTcosto, txtDesc, TXTprecio, TXTPrecio2, TXTdepto, TXTtipo};
  QList<double> typed;
  for (QLineEdit* box : boxes) {
    const std::optional<double> figure = take(box);
    if (!figure) return std::nullopt;
    typed.append(*figure);
  }
  const Entries entries{typed[0], typed[1], typed[2], typed[3], typed[4], typed[5], typed[6], typed[7]};
  if (!freeCodeTaken() || !entriesValid(entries) || !questionsAnswered(entries)) return std::nullopt;
  return entries;
}

QWidget* FrmNuevo::descriptionField(DescriptionChecks::Field field) const {
  switch (field) {
    case DescriptionChecks::Field::Guide: return TXTindice;
    case DescriptionChecks::Field::ShortDesc: return TXTcorta;
    case DescriptionChecks::Field::LongDesc: break;
  }
  return TXTlarga;
}

// Each refusal names what is wrong and puts the focus on the field to correct.
bool FrmNuevo::entriesValid(const Entries& e) {
  const auto refuse = [](const QString& message, QWidget* field) {
    exclamation(message);
    field->setFocus();
    return false;
  };
  const double units = e.units, cost = e.cost, department = e.department, format = e.format;
  if (const auto refusal = DescriptionChecks::Check(TXTindice->text(), TXTcorta->currentText(), TXTlarga->text()))
    return refuse(refusal->message, descriptionField(refusal->field));
  if (units < 1 || units > kMostUnits)
    return refuse(QStringLiteral("El número de Unidades de producto por Bulto es incorrecto."), TxtUnit);
  if (cost == 0 || std::abs(cost) > FLT_MAX)
    return refuse(QStringLiteral("No se ha introducido el COSTO del producto."), TXTcosto);
  if (e.price == 0) return refuse(QStringLiteral("No se ha determinado el PRECIO del producto."), TXTprecio);
  if (department < kLowestDepartment || department > kHighestDepartment)
    return refuse(QStringLiteral("El número de DEPARTAMENTO es incorrecto. Debe corresponder a un número entre 1 y "
                                 "24."),
                  TXTdepto);
  if (format < 0 || format > kHighestFormat)
    return refuse(QStringLiteral("El número de TIPO de PRECIO a imprimirse es incorrecto. Debe ser 0 ó 1 a 9."),
                  TXTtipo);
  return true;
}

// The questions let the article through as it is, or send the user back to correct it;
// the brand initial is corrected on Escape.
bool FrmNuevo::questionsAnswered(const Entries& e) {
  if (DescriptionChecks::BrandInitialDiffers(TXTindice->text(), TXTlarga->text()) &&
      !answeredOk(DescriptionChecks::BrandInitialQuestion()))
    TXTindice->setText(DescriptionChecks::CorrectedGuide(TXTindice->text(), TXTlarga->text()));
  if (e.format == 0 && MODULE1::GetSett(QStringLiteral("AdvertNoFormatPrint"), QStringLiteral("Si")) == "Si" &&
      !answeredOk(QStringLiteral("El articulo creado NO imprimirá su precio en ninguno de los dos formatos.") +
                  kAnswerLines)) {
    TXTtipo->setFocus();
    return false;
  }
  if (e.cost - e.discount * e.cost / 100 > e.price * e.units &&
      !answeredOk(QStringLiteral("El precio de Venta es inferior al precio de Compra.") + kAnswerLines)) {
    TXTprecio->setFocus();
    return false;
  }
  return true;
}

// Fields the window does not set keep the model's: a new article made from a model stays
// in its price group and keeps its minimum stock settings and history switch.
PluRecord FrmNuevo::ordinaryRecord(const Entries& e) const {
  PluRecord rec = model_;
  const double now = Vb::ToOADate(Clock::Now());
  rec.Codigo = code_;
  rec.CodigoMaster = Vb::Currency();
  rec.Guia = TXTindice->text().toUpper();
  rec.DescCorta = MODULE1::FiscalSafeText(TXTcorta->currentText()).toUpper();
  rec.DescLarga = TXTlarga->text();
  rec.UnidPack = Vb::CInt(e.units);
  if (rec.UnidPack > 1) rec.UnidBulto = rec.UnidPack;
  rec.Margen = float(e.margin);
  rec.Costo = float(e.cost);
  rec.Precio2 = float(e.price2);
  rec.Precio = float(e.price);
  rec.Descuento = float(e.discount);
  rec.Dpto = Vb::CInt(e.department);
  rec.Formato = Vb::CInt(e.format);
  rec.Stock = 0;
  rec.PrecioModif = true;  // every new article is marked
  rec.Proveedor = ComboAuto1->text();
  rec.Costo2 = rec.MemoPrecio = rec.MemoPrecio2 = rec.MemoDescuento = rec.PrecioAnt = rec.CostoDescAnt = 0;
  rec.VendidasPeriodo = rec.Vendidas = 0;
  rec.VendidasHoy = 0;
  rec.Alias = Vb::Currency();
  rec.FechaCreacion = rec.FechaStock = rec.FechaPrecio = rec.FechaUltVenta = rec.FechaVendidas = rec.FechaMemo = now;
  return rec;
}

void FrmNuevo::ordinaryArticle(const Entries& entries) {
  const PluRecord rec = ordinaryRecord(entries);
  if (ArticleWrites::Append(rec, kPlace) == 0) return;
  M1.PluRec = rec;
  addCatalogueLines(rec);
  FrmMain& main = FrmMain::Instance();
  main.CommandToNet(QStringLiteral("ReloadCB"));
  main.CommandToNet(QStringLiteral("ModLista"), QStringLiteral("Nuevo;") + MODULE1::CodeText(rec.Codigo));
  main.CommandToNet(QStringLiteral("ClrLNStr"));
  if (!M1.LongNameIndex.isEmpty()) M1.LongNameIndex += rec.DescLarga.str();
  const double code = rec.Codigo.toDouble();
  if (NewArticleRules::IsScaleCode(code))
    ArticleWrites::Reported(kPlace, [code] {
      MODULE1::SaveSett(QStringLiteral("LastNewPluBal"), NewArticleRules::ScaleBlock(code));
    });
  commonTail(rec);
}

// The new article goes into its own category list and, being marked, into the news list,
// as the other stations add it; a search or selection list on show gets it too, selected.
void FrmNuevo::addCatalogueLines(const PluRecord& rec) {
  FrmBusq& busq = FrmBusq::Instance();
  const QString line = MODULE1::Format_PluLine();
  const int16_t category = MODULE1::ListOfGuide(rec.Guia.str().left(2), Qt::CaseSensitive);
  const int16_t news = M1.RubroCount + 1;
  if (category > 0) busq.ListAt(category)->AddItem(line);
  busq.ListAt(news)->AddItem(line);
  const int16_t shown = M1.ShownList;
  if (shown > news) busq.Shown()->AddItem(line);
  busq.Shown()->SetListIndex(MODULE1::FindCodeLine(*busq.Shown(), rec.Codigo.toDouble()));
  ++M1.MarkedCount;
  ++M1.ListedCount;  // as a delete lowers it, so the count label stays true
  busq.ShowQty(news);
  busq.SetLabel1({});
}

void FrmNuevo::commonTail(const PluRecord& rec) {
  const QString code = MODULE1::CodeText(rec.Codigo);
  MODULE1::Log_PluChange(MODULE1::kLogNewPlu, rec, rec);
  ArticleWrites::Reported(kPlace, [&] {
    FrmMain::Instance().Write_Bkspc(QStringLiteral("Nuevo Plu: ") + code + QStringLiteral(" - ") +
                                        Vb::Trim(rec.DescLarga.str()),
                                    3, true);
  });
  if (NewArticleRules::IsScaleCode(rec.Codigo.toDouble()))
    ArticleWrites::Reported(kPlace, [&] {
      MODULE1::Log_ScalePlu(code, QStringLiteral("Artículo Nuevo"), money(rec.Precio));
    });
  const QString supplier = Vb::Trim(ComboAuto1->text());
  bool known = supplier.isEmpty();  // no blank line in the supplier list
  for (int16_t i = 0; !known && i < ComboAuto1->ListCount(); ++i) known = ComboAuto1->List(i) == supplier;
  if (!known)
    ArticleWrites::Reported(kPlace, [&] {
      TextFile::TextWriter(MODULE1::DataFile2(1), TextFile::TextWriter::Append).Print(supplier);
    });
  const int chosen = TXTcorta->currentIndex();
  if (chosen >= 0 && TXTcorta->itemText(chosen) == TXTcorta->currentText())
    ArticleWrites::Reported(kPlace, [chosen] { MODULE1::SaveSett(QStringLiteral("DescCortaPref"), chosen); });
  accept();
}

void FrmNuevo::done(int result) {
  FrmBusq::Instance().SetLabel1({});
  QDialog::done(result);
}
