/*
 * Asks how a list is to be printed and leaves the answer in the shared state M1, with the dialog's
 * result code beside it. The constructor places the controls, registers the window and then lets
 * Form_Load fill them from the station's printer kind and the current list's title and font. The
 * print button checks the copies before it writes to M1, and both ways of cancelling set
 * M1.PrintCancelled. A newly chosen font goes to M1 and the settings at once, so it stays even
 * when the dialog is then cancelled.
 */
#include "printing/FrmPrint.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "platform/Fonts.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "printing/PrintedList.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

// This is a row number of Combo1. Command1_Click stores the chosen row in M1.PrintDest, so the
// order in which Form_Load adds the entries is part of the answer.
constexpr int kPagePrinter = 0;

// The name of the printer of each kind, from kind -1.
const std::array<QString, 5> kPrinterNames = {u"Sin Impresora"_s, u"Impresora estándar"_s,
                                              u"Imp. Fiscal Hasar 614F"_s, u"Imp. Fiscal Hasar PR4F"_s,
                                              u"Ticketeadora Virtual No Fiscal"_s};

// The kind is shifted by one to index the table: -1 gives entry 0 and 3 gives entry 4. A kind
// outside that range, such as 4, gives an empty name instead of a read past the array.
QString printerName(int16_t kind) {
  const int index = kind + 1;
  return index >= 0 && index < int(kPrinterNames.size()) ? kPrinterNames[index] : QString();
}

}  // namespace

FrmPrint::FrmPrint(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName(u"FrmPrint"_s);
  setWindowTitle(u"Imprimir"_s);
  setFixedSize(px(4680), px(3240));
  buildControls();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmPrint::buildControls() {
  Label1 = Twips::Place(new QLabel(this), u"Label1"_s, {120, 120, 3075, 795});
  Label1->setFont(Fonts::Font(u"MS Sans Serif"_s, 8.25, true));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QStringList captions = {u"&Imprimir"_s, u"Cancelar"_s, u"&Propiedades"_s, u"&Cambiar..."_s};
  Command1[0] = Twips::Place(new QPushButton(captions[0], this), u"Command1_0"_s, {3300, 120, 1215, 435});
  Command1[1] = Twips::Place(new QPushButton(captions[1], this), u"Command1_1"_s, {3300, 660, 1215, 435});
  Command1[0]->setDefault(true);
  Label2 = Twips::Place(new QLabel(u"Copias:"_s, this), u"Label2"_s, {120, 1260, 855, 195});
  Text1 = Twips::Place(new QLineEdit(this), u"Text1"_s, {720, 1200, 315, 285});
  Text1->setAlignment(Qt::AlignRight);
  FramePrinter = Twips::Place(new QGroupBox(u"Impresora:"_s, this), u"FramePrinter"_s, {83, 1740, 4515, 675});
  Combo1 = Twips::Place(new QComboBox(FramePrinter), u"Combo1"_s, {240, 240, 2595, 315});
  Command1[2] = Twips::Place(new QPushButton(captions[2], FramePrinter), u"Command1_2"_s, {3180, 240, 1155, 315});
  FrmFuente[0] = Twips::Place(new QGroupBox(u"Fuente:"_s, this), u"FrmFuente_0"_s, {83, 2520, 4515, 615});
  LblFuente = Twips::Place(new QLabel(FrmFuente[0]), u"LblFuente"_s, {120, 240, 2955, 195});
  Command1[3] = Twips::Place(new QPushButton(captions[3], FrmFuente[0]), u"Command1_3"_s, {3180, 180, 1155, 315});
  for (int i : {2, 3}) Command1[i]->setEnabled(false);
  for (int i = 0; i < int(Command1.size()); ++i)
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
}

void FrmPrint::Form_Load() {
  MODULE1::CenterForm(this);
  MODULE1::Play_Sound(0);
  const int16_t kind = FS.PrinterKind[0];
  if (kind == -1) {
    Command1[0]->setEnabled(false);
    Text1->setEnabled(false);
  } else if (kind == 0) {
    Command1[2]->setEnabled(true);
    Command1[3]->setEnabled(true);
  }
  Label1->setText(PrintedList::Purpose());
  LblFuente->setText(PrintedList::FontDescription());
  // A kind above 0 gets two rows with its own printer chosen; kind 2, for example, lists the
  // standard printer and then "Imp. Fiscal Hasar PR4F". Otherwise row 0 stands alone.
  if (kind > 0) {
    Combo1->addItems({u"Impresora Estándar"_s, printerName(kind)});
    Combo1->setCurrentIndex(1);
  } else {
    Combo1->addItem(printerName(kind));
    Combo1->setCurrentIndex(0);
  }
  // Setting the index from code does not raise activated, so the handler is called by hand to
  // bring the font button into line with the chosen row.
  Combo1_Click();
  Text1->setText(u"1"_s);
}

void FrmPrint::Combo1_Click() { Command1[3]->setEnabled(Combo1->currentIndex() == kPagePrinter); }

void FrmPrint::Command1_Click(int Index) {
  MODULE1::Play_Sound(0);
  switch (Index) {
    case 0:
    {
      const std::optional<double> copies =
          TypedNumber::Take(Text1, {.name = u"Copias"_s, .lowest = 1, .store = TypedNumber::Store::Integer});
      // A refused entry leaves the dialog open and M1 as it was.
      if (!copies) return;
      M1.PrintCancelled = false;
      M1.PrintCopies = Vb::CInt(*copies);
      M1.PrintDest = Combo1->currentIndex();
      done(Accepted);
      break;
    }
    case 1:
      M1.PrintCancelled = true;
      done(Rejected);
      break;
    case 2:
      Prompt::PrinterSetup();
      MODULE1::Play_Sound(0);
      break;
    case 3: changeFont(); break;
    default: break;
  }
}

// The chosen font becomes the list's and every later list's.
void FrmPrint::changeFont() {
  const auto chosen = Prompt::ChooseFont(u"Seleccione una Fuente"_s,
                                         {PrintedList::FontName(), M1.PrintFontSize, M1.PrintFontBold});
  MODULE1::Play_Sound(0);
  if (!chosen) return;
  M1.PrintFontName = chosen->name;
  M1.PrintFontSize = float(chosen->size);
  M1.PrintFontBold = chosen->bold;
  LblFuente->setText(PrintedList::FontDescription());
  MODULE1::SaveSett(u"PrefFontName"_s, chosen->name);
  // The float goes through text of seven significant digits, so that 8.1 is saved as 8.1 and not
  // with the stray digits of its double form, 8.1000003.
  MODULE1::SaveSett(u"PrefFontSize"_s, Vb::CStr(QString::number(M1.PrintFontSize, 'g', 7).toDouble()));
  MODULE1::SaveSett(u"PrefFontBold"_s, chosen->bold ? u"True"_s : u"False"_s);
}

// The close box counts as "Cancelar".
void FrmPrint::reject() {
  // Esc arrives here too, through QDialog. "Cancelar" calls done() directly and so sets the flag
  // itself.
  M1.PrintCancelled = true;
  QDialog::reject();
}
