/*
 * Chooses a label format and a set of articles, works out the sheets they need and hands the
 * printing to LabelRun. Loading opens the article file first, then replays the saved choices
 * through the same handlers that serve the user, and these recalculate when "Auto" is ticked. The
 * calculation writes its figures into the panel's labels, and a run reads them back from there, so
 * the print button is enabled only once a calculation has reached its end. The calculation and the
 * run share one article cursor. However the window closes, done() saves the choices and puts the
 * article file back, and M1.DialogResult tells Print_ByFormat whether to bring the news list
 * forward.
 */
#include "printing/FrmPrintByFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "catalogue/FrmBusq.h"
#include "controls/ProgressBar.h"
#include "core/ArticleFile.h"
#include "core/DataFiles.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCaption = u"Imprimir Artículos por Formato"_s;

// Ticks are stored as "-1" and "0". Reading them back takes every nonzero number as ticked.
QString checkValue(const QCheckBox* box) { return box->isChecked() ? u"-1"_s : u"0"_s; }
bool ticked(const QString& value) { return Vb::Val(value) != 0; }
// A box that the chosen selection has disabled counts as off for the run, whatever its tick.
bool tickedAndEnabled(const QCheckBox* box) { return box->isChecked() && box->isEnabled(); }

QRadioButton* radio(QWidget* parent, const QString& caption, const QString& name, const QRect& place) {
  return Twips::Place(new QRadioButton(caption, parent), name, place);
}

QCheckBox* check(QWidget* parent, const QString& caption, const QString& name, const QRect& place) {
  return Twips::Place(new QCheckBox(caption, parent), name, place);
}

}  // namespace

FrmPrintByFormat::FrmPrintByFormat(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
  setObjectName(u"FrmPrintByFormat"_s);
  setWindowTitle(kCaption);
  setFixedSize(px(7260), px(5400));
  buildControls();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmPrintByFormat::buildControls() {
  Frame1 = Twips::Place(new QGroupBox(u"Formato a Imprimir:"_s, this), u"Frame1"_s, {120, 60, 3660, 675});
  Combo1 = Twips::Place(new QComboBox(Frame1), u"Combo1"_s, {120, 270, 3420, 315});
  // The row number is the format number itself, and -1 means that no format is chosen, in which
  // case the calculation returns at once.
  for (int n = 0; n <= 9; ++n) Combo1->addItem(u"Formato %1"_s.arg(n));
  Combo1->setCurrentIndex(-1);
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });

  Frame2 = Twips::Place(new QGroupBox(u"Artículos a  Imprimir:"_s, this), u"Frame2"_s, {120, 795, 3660, 1080});
  const QStringList selections = {u"Todos"_s, u"Recientemente Modificados"_s, u"Seleccionados"_s};
  for (int i = 0; i < 3; ++i) {
    SSOption1[i] = radio(Frame2, selections[i], u"SSOption1_%1"_s.arg(i), {240, 255 + i * 255, 3300, 255});
    // The clicked signal comes from the user and not from setChecked, so code that sets a button
    // has to call the handler itself, as applySettings does.
    connect(SSOption1[i], &QRadioButton::clicked, this, [this, i] { SSOption1_Click(i); });
  }
  buildOptions();
  buildPanel();
  buildBlankPrint();

  const QStringList buttons = {u"Imprimir"_s, u"Cancelar"_s};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = Twips::Place(new QPushButton(buttons[i], this), u"Command1_%1"_s.arg(i),
                               {3900 + i * 1110, 4200, 1020, 375});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[0]->setDefault(true);
  Command1[0]->setEnabled(false);
  Command2 = Twips::Place(new QPushButton(u"Impresora..."_s, this), u"Command2"_s, {6120, 4200, 1020, 375});
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  ProgressBar1 = Twips::Place(new Vendal::Bar(this), u"ProgressBar1"_s, {120, 4800, 7020, 375});
}

void FrmPrintByFormat::buildOptions() {
  Frame3 = Twips::Place(new QGroupBox(u"Opciones:"_s, this), u"Frame3"_s, {120, 1935, 3660, 2640});
  SSCheck1 = check(Frame3, u"Imprimir Precios 2"_s, u"SSCheck1"_s, {240, 255, 3300, 255});
  SSCheck2 = check(Frame3, u"Quitar marca después de  imprimir"_s, u"SSCheck2"_s, {240, 525, 3300, 255});
  SSCheck3 = check(Frame3, u"Imprimir sólo páginas completas"_s, u"SSCheck3"_s, {240, 795, 3300, 255});
  SSCheck4 = check(Frame3, u"Dividir Descripción Larga"_s, u"SSCheck4"_s, {240, 1065, 3300, 255});
  SSCheck5 = check(Frame3, u"Cambiar 2da. línea a fuente :"_s, u"SSCheck5"_s, {240, 1335, 3300, 255});
  // Each row of choices is its own group of radio buttons.
  auto* fonts = Twips::Place(new QWidget(Frame3), u"FontChoice"_s, {480, 1605, 3120, 255});
  Option1 = radio(fonts, u"Impact"_s, u"Option1"_s, {0, 0, 1200, 255});
  Option2 = radio(fonts, u"Arial narrow"_s, u"Option2"_s, {1320, 0, 1680, 255});
  auto* sizes = Twips::Place(new QWidget(Frame3), u"SizeChoice"_s, {480, 1875, 3120, 255});
  const QStringList percents = {u"90%"_s, u"80%"_s, u"70%"_s, u"60%"_s};
  for (int i = 0; i < 4; ++i) {
    Option3[i] = radio(sizes, percents[i], u"Option3_%1"_s.arg(i), {i * 780, 0, 720, 255});
    connect(Option3[i], &QRadioButton::clicked, this, [this, i] { Option3_Click(i); });
  }
  SSCheck7 = check(Frame3, u"Completar con formato en blanco"_s, u"SSCheck7"_s, {240, 2220, 3300, 255});
  connect(SSCheck1, &QCheckBox::clicked, this, [this] { SSCheck1_Click(); });
  connect(SSCheck3, &QCheckBox::clicked, this, [this] { SSCheck3_Click(); });
  connect(SSCheck5, &QCheckBox::clicked, this, [this] { SSCheck5_Click(); });
  connect(SSCheck7, &QCheckBox::clicked, this, [this] { SSCheck7_Click(); });
}

void FrmPrintByFormat::buildPanel() {
  Frame4 = Twips::Place(new QGroupBox(u"Información: "_s, this), u"Frame4"_s, {3900, 60, 3240, 2160});
  const QStringList captions = {u"Páginas a Imprimir:"_s, u"Etiquetas por página:"_s, u"Etqiuetas a Imprimir:"_s,
                                u"Etiquetas Imprimibles:"_s, u"Espacios sin utilizar:"_s};
  // These five rows have the same order as the figures in showFigures and shownPanel; change all
  // three together. Places 5 to 7 of Label1 are filled by buildBlankPrint.
  for (int i = 0; i < 5; ++i) {
    Label1[i] = Twips::Place(new QLabel(captions[i], Frame4), u"Label1_%1"_s.arg(i), {120, 270 + i * 285, 2100, 255});
    Label2[i] = Twips::Place(new QLabel(u"0"_s, Frame4), u"Label2_%1"_s.arg(i), {2220, 270 + i * 285, 900, 255});
    Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  SSCommand1 = Twips::Place(new QPushButton(u"Calcular"_s, Frame4), u"SSCommand1"_s, {120, 1710, 1320, 345});
  SSCheck6 = check(Frame4, u"Auto"_s, u"SSCheck6"_s, {1680, 1755, 1200, 255});
  connect(SSCommand1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
  connect(SSCheck6, &QCheckBox::clicked, this, [this] { SSCheck6_Click(); });
}

void FrmPrintByFormat::buildBlankPrint() {
  Frame5 = Twips::Place(new QGroupBox(this), u"Frame5"_s, {3900, 2280, 3240, 1560});
  Label1[6] = Twips::Place(new QLabel(u"Imprimir formato en blanco:"_s, Frame5), u"Label1_6"_s, {120, 180, 3000, 255});
  Label1[7] = Twips::Place(new QLabel(u"Fmto:"_s, Frame5), u"Label1_7"_s, {120, 600, 540, 255});
  Combo3 = Twips::Place(new QComboBox(Frame5), u"Combo3"_s, {660, 555, 780, 315});
  Label1[5] = Twips::Place(new QLabel(u"Págs:"_s, Frame5), u"Label1_5"_s, {1620, 600, 540, 255});
  Combo2 = Twips::Place(new QComboBox(Frame5), u"Combo2"_s, {2160, 555, 900, 315});
  for (int n = 0; n <= 9; ++n) Combo3->addItem(QString::number(n));
  Command3 = Twips::Place(new QPushButton(u"Imprimir"_s, Frame5), u"Command3"_s, {2040, 1020, 1020, 375});
  // Stays off until a page count is picked, because Combo2 starts without a choice.
  Command3->setEnabled(false);
  connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void FrmPrintByFormat::Form_Load() {
  MODULE1::CenterForm(this);
  setCursor(Qt::WaitCursor);
  // This comes before applySettings, whose last steps may start a calculation that walks the
  // article file.
  if (M1.StationMode == 2) openLocalCopy();
  applySettings();
  for (int n = 1; n <= 20; ++n) Combo2->addItem(QString::number(n));
  Combo2->setCurrentIndex(-1);
  // The stored number is clamped to the ten rows, so 12 would select format 9.
  Combo3->setCurrentIndex(qBound(0, int(Vb::Val(MODULE1::GetSett(u"FormatPrintEmpty"_s, u"0"_s))), 9));
  unsetCursor();
  ProgressBar1->setRandom(MODULE1::GetSett(u"MonoCromo"_s, u"1"_s) == u"1"_s);
}

// The window reads a copy of the master's article file, so that its walks over the file
// stay off the network; the master's own file when the copy fails.
void FrmPrintByFormat::openLocalCopy() {
  // The file number is closed first because the copy is opened under that same number; code that
  // goes by the number then reads the copy until done() opens the usual file again.
  OpenFiles::Close(MODULE1::kPluFile);
  const QString copy = M1.DataPath + u"plu.dbe"_s;
  if (MODULE1::CopyFileTo(M1.MasterPath + u"plu.dbe"_s, copy)) {
    setWindowTitle(kCaption + u" - [Plu.dbe Local]"_s);
    M1.PluChanged = false;
    OpenFiles::Open(MODULE1::kPluFile, copy, PluRecord::kLength);
  } else {
    setWindowTitle(kCaption + u" - [Plu.dbe Remoto]"_s);
    OpenFiles::Open(MODULE1::kPluFile, MODULE1::DataFile(0), PluRecord::kLength);
  }
}

// Each value has the effects of the user's own choice, in the order they were kept.
void FrmPrintByFormat::applySettings() {
  const auto setting = [](const QString& key, const QString& fallback) { return MODULE1::GetSett(key, fallback); };
  SSCheck1->setChecked(ticked(setting(u"PBFsscheck1"_s, u"-1"_s)));
  SSCheck1_Click();
  SSCheck2->setChecked(ticked(setting(u"PBFsscheck2"_s, u"-1"_s)));
  SSCheck3->setChecked(ticked(setting(u"PBFsscheck3"_s, u"-1"_s)));
  SSCheck3_Click();
  SSCheck4->setChecked(ticked(setting(u"PBFsscheck4"_s, u"-1"_s)));
  SSCheck5->setChecked(ticked(setting(u"PBFsscheck5"_s, u"-1"_s)));
  SSCheck5_Click();
  const bool impact = ticked(setting(u"PBFoption1"_s, u"-1"_s));
  Option1->setChecked(impact);
  Option2->setChecked(!impact);
  // Clamped because it indexes Option3: a stored 9 becomes 3, the 60% button.
  const int shrink = qBound(0, int(Vb::Val(setting(u"PBFoption3"_s, u"1"_s))), 3);
  Option3[shrink]->setChecked(true);
  Option3_Click(shrink);
  const int selection = qBound(0, int(Vb::Val(setting(u"PBFSSoption1"_s, u"1"_s))), 2);
  SSOption1[selection]->setChecked(true);
  SSOption1_Click(selection);
  const int last = int(Vb::Val(setting(u"LastPrintByFormat"_s, u"-1"_s)));
  // Unlike the other stored choices this one is not clamped. A number outside 0 to 9 leaves the
  // format unchosen, and -1 is what the calculation stores when the format's file is missing.
  if (last > -1 && last <= 9) {
    Combo1->setCurrentIndex(last);
    Combo1_Click();
  }
  // "Auto" is still unticked while the lines above run, so their handlers skip the calculation.
  // Ticking it this late means that the file is walked once, with the other inputs of the count
  // already in place.
  SSCheck6->setChecked(ticked(setting(u"PBFsscheck6"_s, u"-1"_s)));
  SSCheck6_Click();
  // Restored last, so it wins over SSCheck3 if both were stored as ticked: its handler then
  // unticks the other.
  SSCheck7->setChecked(ticked(setting(u"PBFsscheck7"_s, u"0"_s)));
  SSCheck7_Click();
}

void FrmPrintByFormat::saveSettings() {
  MODULE1::SaveSett(u"PBFsscheck1"_s, checkValue(SSCheck1));
  // A disabled box holds an untick forced by the selection, not the user's choice. Saving it would
  // overwrite the value that SSOption1_Click reads when the box becomes available again.
  if (SSCheck2->isEnabled()) MODULE1::SaveSett(u"PBFsscheck2"_s, checkValue(SSCheck2));
  if (SSCheck3->isEnabled()) MODULE1::SaveSett(u"PBFsscheck3"_s, checkValue(SSCheck3));
  MODULE1::SaveSett(u"PBFsscheck4"_s, checkValue(SSCheck4));
  MODULE1::SaveSett(u"PBFsscheck5"_s, checkValue(SSCheck5));
  MODULE1::SaveSett(u"PBFoption1"_s, Option1->isChecked() ? u"-1"_s : u"0"_s);
  MODULE1::SaveSett(u"PBFoption3"_s, QString::number(ShrinkIndex));
  MODULE1::SaveSett(u"PBFSSoption1"_s, QString::number(SelectMode));
  MODULE1::SaveSett(u"PBFsscheck6"_s, checkValue(SSCheck6));
  MODULE1::SaveSett(u"PBFsscheck7"_s, checkValue(SSCheck7));
}

// ---- Options ------------------------------------------------------------------------------

void FrmPrintByFormat::SSOption1_Click(int Index) {
  SelectMode = int16_t(Index);
  // Takes the tick from the settings, since off() has wiped it from the box. The settings are
  // written when the window closes, so this is the choice kept from the last use.
  const auto restore = [](QCheckBox* box, const QString& key) {
    box->setChecked(ticked(MODULE1::GetSett(key, u"-1"_s)));
    box->setEnabled(true);
  };
  const auto off = [](QCheckBox* box) {
    box->setChecked(false);
    box->setEnabled(false);
  };
  if (Index == 0) {
    off(SSCheck2);
    off(SSCheck3);
  } else if (Index == 1) {
    restore(SSCheck2, u"PBFsscheck2"_s);
    restore(SSCheck3, u"PBFsscheck3"_s);
  } else {
    off(SSCheck2);
    restore(SSCheck3, u"PBFsscheck3"_s);
  }
  // The restore above may have ticked SSCheck3 without a click, so the rule that it excludes
  // SSCheck7 is applied here as well.
  if (SSCheck3->isChecked()) SSCheck7->setChecked(false);
  calcWhenAuto();
}

void FrmPrintByFormat::SSCheck1_Click() { calcWhenAuto(); }

// Printing whole pages and filling the last one with a blank format exclude each other, though
// both may be off. This handler and SSCheck7_Click cannot set each other off, because setChecked
// raises no clicked signal.
void FrmPrintByFormat::SSCheck3_Click() {
  if (SSCheck3->isChecked()) SSCheck7->setChecked(false);
}

void FrmPrintByFormat::SSCheck7_Click() {
  if (SSCheck7->isChecked()) SSCheck3->setChecked(false);
}

// The font and size buttons are only enabled or disabled here. Their choice stays, so it is still
// saved and comes back into use when the box is ticked again.
void FrmPrintByFormat::SSCheck5_Click() {
  const bool on = SSCheck5->isChecked();
  Option1->setEnabled(on);
  Option2->setEnabled(on);
  for (QRadioButton* option : Option3) option->setEnabled(on);
}

void FrmPrintByFormat::SSCheck6_Click() { calcWhenAuto(); }

void FrmPrintByFormat::Option3_Click(int Index) { ShrinkIndex = int16_t(Index); }

void FrmPrintByFormat::Combo1_Click() { calcWhenAuto(); }

void FrmPrintByFormat::Combo2_Click() { Command3->setEnabled(true); }

void FrmPrintByFormat::SSCommand1_Click() { Calc_LabelsPerPage(); }

void FrmPrintByFormat::calcWhenAuto() {
  if (SSCheck6->isChecked()) Calc_LabelsPerPage();
}

// ---- The calculation ----------------------------------------------------------------------

// Every step after the format's first line is tried in turn: one that fails is skipped.
void FrmPrintByFormat::Calc_LabelsPerPage() {
  // Printing is off from the start and comes back on at the last line, so each early return leaves
  // it disabled.
  Command1[0]->setEnabled(false);
  const int16_t format = int16_t(Combo1->currentIndex());
  if (format < 0) return;
  setCursor(Qt::WaitCursor);
  // The guard restores the cursor on each way out below, including an exception.
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  // A format whose file is missing is dropped: the choice, the figures and the remembered format
  // are all reset. Setting the index from code does not call this method again.
  if (!QFileInfo::exists(PathMapper::ToLocal(PrintFormatPath(format)))) {
    Combo1->setCurrentIndex(-1);
    for (QLabel* figure : Label2) figure->setText(u"0"_s);
    MODULE1::SaveSett(u"LastPrintByFormat"_s, u"-1"_s);
    return;
  }
  // Starts as a default format rather than as no value, to tell two cases apart. If the load fails
  // and is skipped, the default remains and the later steps still run; if the load returns no
  // value, the calculation stops.
  std::optional<PrintFormat> size = PrintFormat{};
  ResumeNext([&] { size = Load_PrintFormat(format, PrintFormatPart::Size); });
  if (!size) return;  // a version 1.0 file, told
  int32_t perPage = 0;
  ResumeNext([&] { perPage = LabelSheet::PrinterGrid(*size).PerPage(); });
  int32_t labels = 0;
  ResumeNext([&] { labels = LabelRun::CountLabels(cursor_, format, SelectMode, SSCheck1->isChecked()); });
  // A count from a step that failed is still 0 here, and a negative number of labels per page is
  // raised to 0.
  showFigures(LabelSheet::PanelOf(labels, qMax(perPage, 0)));
  MODULE1::Play_Sound(0);
  Command1[0]->setEnabled(true);
}

void FrmPrintByFormat::showFigures(const LabelSheet::Panel& panel) {
  const std::array<int32_t, 5> figures = {panel.Pages, panel.PerPage, panel.Labels, panel.Printable, panel.Unused};
  for (int i = 0; i < 5; ++i) Label2[i]->setText(QString::number(figures[i]));
}

// The label texts are the one place where the result is kept, so a run uses the figures on the
// screen. They start as "0", which gives an empty panel before the first calculation.
LabelSheet::Panel FrmPrintByFormat::shownPanel() const {
  LabelSheet::Panel panel;
  panel.Pages = int32_t(Vb::Val(Label2[0]->text()));
  panel.PerPage = int32_t(Vb::Val(Label2[1]->text()));
  panel.Labels = int32_t(Vb::Val(Label2[2]->text()));
  panel.Printable = int32_t(Vb::Val(Label2[3]->text()));
  panel.Unused = int32_t(Vb::Val(Label2[4]->text()));
  return panel;
}

// ---- Printing -----------------------------------------------------------------------------

bool FrmPrintByFormat::GetPrec(int16_t format, int16_t mode, bool hold, bool reset) {
  return cursor_.Next(format, mode, hold, reset);
}

// The run reaches the bar through these two functions. They hold a pointer to the window, so the
// result must not be kept after the window is gone.
LabelRun::Progress FrmPrintByFormat::progress() {
  return {[this] { return ProgressBar1->Value(); }, [this](double value) { ProgressBar1->setValue(value); }};
}

void FrmPrintByFormat::PrnPrec(int16_t format, bool usePrice2) {
  LabelRun::Options options;
  options.Format = format;
  options.SelectMode = SelectMode;
  options.UsePrice2 = usePrice2;
  // These two go by the enabled state as well as the tick, because the selection may have ruled
  // them out.
  options.ClearMarks = tickedAndEnabled(SSCheck2);
  options.CompletePagesOnly = tickedAndEnabled(SSCheck3);
  options.FillWithBlank = SSCheck7->isChecked();
  options.BlankFormat = int16_t(Combo3->currentIndex());
  options.Split = {SSCheck4->isChecked(), SSCheck5->isChecked(), Option1->isChecked(), ShrinkIndex};
  options.Panel = shownPanel();
  if (options.FillWithBlank && options.Panel.Unused > 0) Combo2->setCurrentIndex(0);  // the completion's one page
  // Kept in a member because Command1_Click reads it afterwards to decide whether to report
  // success.
  PrintFailed = !LabelRun::PrintLabels(cursor_, options, progress());
}

void FrmPrintByFormat::PrnPrec2(int16_t format, int16_t startColumn, int16_t startRow) {
  // Rows count from 0 and pages from 1: row 4, which shows "5", gives 5 pages.
  const auto pages = int16_t(Combo2->currentIndex() + 1);
  // When the run does not succeed the window stays open and the blank format is not remembered.
  if (!LabelRun::PrintBlank(format, pages, startColumn, startRow, progress())) return;
  Prompt::MsgBox(u"Impresión realizada."_s, vbInformation);
  M1.DialogResult = 0;
  MODULE1::SaveSett(u"FormatPrintEmpty"_s, QString::number(Combo3->currentIndex()));
  done(Accepted);
}

// ---- Buttons ------------------------------------------------------------------------------

void FrmPrintByFormat::Command1_Click(int Index) {
  if (Index == 1) {
    M1.DialogResult = 0;
    done(Rejected);
    return;
  }
  M1.DialogResult = 0;
  const auto format = int16_t(Combo1->currentIndex());
  MODULE1::SaveSett(u"LastPrintByFormat"_s, QString::number(format));
  PrnPrec(format, SSCheck1->isChecked());
  ProgressBar1->setValue(100);
  if (!PrintFailed) Prompt::MsgBox(u"Impresión realizada."_s, vbInformation);
  // Any value but 0 makes Print_ByFormat bring the news list forward, so -1 goes with a run that
  // was asked to clear the marks.
  M1.DialogResult = tickedAndEnabled(SSCheck2) ? -1 : 0;
  done(Accepted);
}

void FrmPrintByFormat::Command2_Click() {
  Prompt::PrinterSetup();
  // The setup may have changed the page, and with it the number of labels that fit, so the figures
  // are worked out again.
  calcWhenAuto();
  Command1[0]->setFocus();
}

// The blank pages start at the sheet's first cell, column 0 and row 0.
void FrmPrintByFormat::Command3_Click() { PrnPrec2(int16_t(Combo3->currentIndex()), 0, 0); }

// Esc and the close box are "Cancelar".
void FrmPrintByFormat::reject() {
  if (closed_) return;
  M1.DialogResult = 0;
  done(Rejected);
}

// However it closes: the choices are kept, and a slave's file number 1 is the master's
// article file again.
void FrmPrintByFormat::done(int result) {
  if (closed_) return;
  // Set before the work below, so that a second call returns at once and the settings are saved
  // and the file reopened a single time.
  closed_ = true;
  // The choices are kept after "Cancelar" too, since both buttons and the close box end here.
  saveSettings();
  MODULE1::Play_Sound(14);
  if (M1.StationMode == 2) {
    OpenFiles::Close(MODULE1::kPluFile);
    // An error while reopening is passed over, so that the dialog still ends.
    ResumeNext([] { OpenFiles::Open(MODULE1::kPluFile, MODULE1::DataFile(0), PluRecord::kLength); });
  }
  QDialog::done(result);
}

// ---- The catalogue's menu -----------------------------------------------------------------

namespace MODULE1 {

void Print_ByFormat() {
  Play_Sound(0);
  {
    // The block destroys the window before the catalogue is touched. By then done() has reopened
    // the article file, and the answer outlives the window in M1.DialogResult.
    FrmPrintByFormat window(&FrmBusq::Instance());
    Modal::ShowModal(&window);
  }
  if (M1.DialogResult == 0) return;
  // The news list is numbered straight after the M1.RubroCount lists that come before it. The
  // number is set before the list is asked for.
  M1.ShownList = int16_t(M1.RubroCount + 1);
  FrmBusq& busq = FrmBusq::Instance();
  CatalogueList* news = busq.Shown();
  news->show();
  news->raise();
  // The dashes fill up the header, which is cut at 63 characters. With 10 characters in Label1 and
  // a tag of 9, the text before the dashes takes 10 + 8 + 9 + 1 = 28, leaving room for 35 of the
  // 49.
  busq.WriteHeader(Vb::Left(busq.Label1->text() + u"  | --- "_s + news->Tag + u" "_s + QString(49, u'-'), 63));
}

}  // namespace MODULE1
