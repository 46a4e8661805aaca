/*
 * Edits one phone book entry, new or existing, in four text boxes and a favourite mark. The
 * constructor takes the mode from M1.DialogResult and, for an edit, loads the entry selected in
 * the OrgTel window. Text is tidied as the user leaves a box or presses Enter. Accepting saves
 * through PhoneBook and leaves "Ok" in M1.ParamStr; every other way out leaves it empty, and the
 * opener goes by that.
 */
#include "office/OrgTel2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogue/ShownListPrint.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "office/OrgTel.h"
#include "office/PhoneBook.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 6420, kHeight = 2625;
constexpr int kName = 0, kAddress = 1, kPhone1 = 2, kPhone2 = 3;
constexpr int kEditMode = 2;
// In twips. Box i starts at 120 + 390 * i, so the four rows lie at 120, 510, 900 and 1290, and the
// buttons at 1725.
constexpr int kRowTop = 120, kRowPitch = 390, kRowHeight = 330, kBoxLeft = 1530;

}  // namespace

OrgTel2::OrgTel2(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"OrgTel2"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  Form_Load();
}

void OrgTel2::buildWindow() {
  const std::array<QString, 4> captions = {u"Nombre:"_s, u"Dirección:"_s, u"Teléfono #1:"_s, u"Teléfono #2:"_s};
  const std::array<int, 4> limits = {60, 60, 20, 20};
  const std::array<int, 4> widths = {4770, 4770, 2400, 2400};
  for (int i = 0; i < 4; ++i) {
    const int top = kRowTop + kRowPitch * i;
    lbl[i] = Twips::Place(new QLabel(captions[i], this), u"lbl_%1"_s.arg(i), {120, top, 1350, kRowHeight});
    lbl[i]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    lbl[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Txt[i] = Twips::Place(new QLineEdit(this), u"Txt_%1"_s.arg(i), {kBoxLeft, top, widths[i], kRowHeight});
    Txt[i]->setFont(Fonts::Font(u"Fixedsys"_s, 9));
    Txt[i]->setMaxLength(limits[i]);
    Txt[i]->installEventFilter(this);
  }
  const int bottom = kRowTop + kRowPitch * 4 + 45;
  SSCheck1 = Twips::Place(new QCheckBox(this), u"SSCheck1"_s, {kBoxLeft, bottom + 60, 255, 285});
  Label1 = Twips::Place(new QLabel(u"Favorito"_s, this), u"Label1"_s, {kBoxLeft + 285, bottom + 60, 900, 285});
  Label1->setBuddy(SSCheck1);
  CMDok = Twips::Place(new QPushButton(u"&Aceptar"_s, this), u"CMDok"_s, {3450, bottom, 1320, 405});
  CMDcancelar = Twips::Place(new QPushButton(u"Cancelar"_s, this), u"CMDcancelar"_s, {4860, bottom, 1320, 405});
  // Keeps Enter in a text box from pressing a button, since there it means going on to the next
  // box.
  CMDok->setAutoDefault(false);
  CMDcancelar->setAutoDefault(false);
  connect(CMDok, &QPushButton::clicked, this, &OrgTel2::CMDok_Click);
  connect(CMDcancelar, &QPushButton::clicked, this, &OrgTel2::CMDcancelar_Click);
}

void OrgTel2::Form_Load() {
  if (MODULE1::FromMaster(4)) MODULE1::WarnNetDown();
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1);
  EditMode = M1.DialogResult;
  M1.ParamStr.clear();  // until a save answers "Ok"
  // Any mode but 2 is taken as a new entry, and serial_ is then left unset here.
  if (EditMode != kEditMode) {
    setWindowTitle(u"Ingresar Nuevos datos al Organizador"_s);
    return;
  }
  setWindowTitle(u"Editar datos existentes"_s);
  // The entry comes from the list window's current row, looked up by its registered name. With no
  // such window there is no entry either.
  const auto* organizer = qobject_cast<const OrgTel*>(WindowRegistry::Find("OrgTel"));
  const std::optional<PhoneBook::Entry> entry =
      organizer ? PhoneBook::Find(organizer->SelectedSerial()) : std::nullopt;
  // An entry deleted meanwhile leaves the boxes empty, and "&Aceptar" saves nothing.
  if (!entry) return;
  serial_ = entry->Serial;
  const std::array<QString, 4> values = {entry->Nombre, entry->Direccion, entry->Telefono1, entry->Telefono2};
  for (int i = 0; i < 4; ++i) Txt[i]->setText(Vb::Trim(values[i]));
  SSCheck1->setChecked(entry->Favorito);
}

bool OrgTel2::eventFilter(QObject* watched, QEvent* event) {
  // Only the four boxes are handled here; the position in Txt serves as the Index of the handlers.
  // A lost focus still goes on to the base class, while a key press returns what HandlerTakes
  // decides.
  const auto box = std::find(Txt.begin(), Txt.end(), watched);
  if (box == Txt.end()) return QDialog::eventFilter(watched, event);
  const int index = static_cast<int>(box - Txt.begin());
  if (event->type() == QEvent::FocusOut) {
    Txt_LostFocus(index);
  } else if (event->type() == QEvent::KeyPress) {
    return KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event),
                                  [&](int16_t& code, int16_t&) { Txt_KeyDown(index, code); });
  }
  return QDialog::eventFilter(watched, event);
}

void OrgTel2::Txt_KeyDown(int Index, int16_t& KeyCode) {
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  QLineEdit* box = Txt[Index];
  // Phones are reduced to their number and formatted only here, on Enter. Moving the focus then
  // runs Txt_LostFocus over the result, as for the other boxes.
  if (Index == kPhone1 || Index == kPhone2)
    box->setText(MODULE1::FormatPhone(PhoneBook::ExtractNum(box->text())));
  else
    box->setText(ShownListPrint::ProperCase(box->text()));
  if (Index < kPhone2) Txt[Index + 1]->setFocus();
  else CMDok->setFocus();
}

void OrgTel2::Txt_LostFocus(int Index) { Txt[Index]->setText(ShownListPrint::ProperCase(Txt[Index]->text())); }

void OrgTel2::CMDok_Click() {
  PhoneBook::Entry entry;
  entry.Serial = serial_;
  entry.Nombre = Vb::Trim(Txt[kName]->text());
  entry.Direccion = Vb::Trim(Txt[kAddress]->text());
  entry.Telefono1 = Vb::Trim(Txt[kPhone1]->text());
  entry.Telefono2 = Vb::Trim(Txt[kPhone2]->text());
  entry.Favorito = SSCheck1->isChecked();
  if (EditMode == kEditMode && serial_ == 0) {
    CMDcancelar_Click();
    return;
  }
  if (EditMode == kEditMode) PhoneBook::Update(entry, Clock::Now());
  else PhoneBook::Add(entry, Clock::Now());
  // Set only after the save has returned. If saving throws, the text is still empty from
  // Form_Load, and the list does not look for a saved entry.
  M1.ParamStr = u"Ok"_s;
  close();
}

void OrgTel2::CMDcancelar_Click() {
  M1.ParamStr.clear();
  close();
}

// Ends with done() and not reject(), because reject() goes through CMDcancelar_Click and would
// wipe the "Ok" of a save. The flag lets the ending run once even if closing is asked for again
// meanwhile.
void OrgTel2::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void OrgTel2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Esc arrives here through QDialog and counts as "Cancelar".
void OrgTel2::reject() { CMDcancelar_Click(); }
