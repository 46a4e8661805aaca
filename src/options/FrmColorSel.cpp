/*
 * Lets the user pick a colour scheme and see it at once on the receipt grid of the sales window.
 * The swatches hold the working colours: choosing a scheme, picking a single colour or opening a
 * scheme file changes them, and preview then copies them to the grid. The globals in M1 stay
 * untouched until "Aceptar" passes the swatches to ColourSchemes::Accept, which is why reject can
 * restore the grid from them. The catalogue lists are not previewed and change only on acceptance.
 */
#include "options/FrmColorSel.h"

#include <QFrame>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "catalogue/FrmBusq.h"
#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

namespace {

const QString kFilter = QStringLiteral("Configuraciones de Color(*.color)|*.color");
const QString kExtension = QStringLiteral(".color");

QColor colourOf(int32_t colour) { return Vb::ColorFromVb(uint32_t(colour)); }

void setColours(QWidget* widget, const std::initializer_list<std::pair<QPalette::ColorRole, int32_t>>& colours) {
  // Starting from the widget's own palette keeps the roles that the caller does not name.
  QPalette palette = widget->palette();
  for (const auto& [role, colour] : colours) palette.setColor(role, colourOf(colour));
  widget->setPalette(palette);
}

// The receipt grid's text, selected text, background and selected background.
void paintReceiptGrid(int32_t fore, int32_t foreSel, int32_t back, int32_t backSel) {
  auto* sales = qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain"));
  // The sales window may not be loaded, or may have no grid; the dialog then works without a
  // preview.
  if (!sales || !sales->Factura) return;
  setColours(sales->Factura, {{QPalette::Text, fore},
                              {QPalette::HighlightedText, foreSel},
                              {QPalette::Base, back},
                              {QPalette::Highlight, backSel}});
}

// Every catalogue list and its header line in the colours now in force; a catalogue not
// loaded takes them when it loads.
void paintCatalogueLists() {
  auto* catalogue = qobject_cast<FrmBusq*>(WindowRegistry::Find("FrmBusq"));
  if (!catalogue) return;
  // lstrubr stands outside List1, so it is added by hand to be coloured with the others.
  QList<QWidget*> lists{catalogue->lstrubr};
  for (CatalogueList* list : std::as_const(catalogue->List1)) lists << list;
  for (QWidget* list : lists)
    setColours(list, {{QPalette::Base, M1.GridBackColor}, {QPalette::Text, M1.GridForeColor}});
}

QLabel* sunkenPanel(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
  auto* panel = Twips::Place(new QLabel(caption, parent), name, place);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setIndent(px(60));
  return panel;
}

}  // namespace

void ColourSwatch::SetFillColor(int32_t colour) {
  colour_ = colour;
  update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::black);
  painter.setBrush(colourOf(colour_));
  // The pen is one pixel wide and centred on its path. Moving the edges in by half a pixel keeps
  // the outline inside the widget: a 17 pixel square is drawn from 0.5 to 16.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

ClickPanel::ClickPanel(const QString& caption, QWidget* parent, std::function<void()> onClick)
    : QLabel(caption, parent), onClick_(std::move(onClick)) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setIndent(px(60));
}

void ClickPanel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  // The callback runs on the press, not on the release, and for whichever mouse button was used.
  // It is called without a test, so the constructor must be given a callable function.
  onClick_();
}

FrmColorSel::FrmColorSel(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmColorSel"));
  setWindowTitle(QStringLiteral("  Colores de Factura y Lista de Precios"));
  setFixedSize(px(4260), px(3975));
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  buildControls();
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  // This must follow buildControls, since it checks a radio button, fills the swatches and enables
  // buttons. It also previews the stored scheme, so the grid can change as soon as the dialog is
  // made.
  Form_Activate();
}

void FrmColorSel::buildControls() {
  SSPanel1 = Twips::Place(new QFrame(this), QStringLiteral("SSPanel1"), {60, 60, 4140, 3180});
  SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SSPanel1->setLineWidth(2);
  const std::array<const char*, 3> schemes = {"Aspecto estándar", "Combinación invertida", "Personalizado"};
  const std::array<int, 3> optionTops = {210, 495, 795};
  for (int k = 0; k < 3; ++k) {
    const int top = optionTops[size_t(k)];
    SSOption1[k] = Twips::Place(new QRadioButton(SSPanel1), QStringLiteral("SSOption1_%1").arg(k), {480, top, 255, 255});
    // The signal is clicked rather than toggled because SSOption1_Click calls setChecked itself;
    // setChecked does not emit clicked, so the handler is not entered again.
    connect(SSOption1[k], &QRadioButton::clicked, this, [this, k] { SSOption1_Click(k); });
    // The radio button has no caption of its own. This panel beside it serves as its label and
    // leads to the same handler, so a click on the words chooses the scheme too. Object names run
    // from SSPanel3_5 to SSPanel3_7 while the array index runs from 0 to 2.
    SSPanel3[k] = Twips::Place(new ClickPanel(QString::fromUtf8(schemes[size_t(k)]), SSPanel1, [this, k] { SSOption1_Click(k); }),
                               QStringLiteral("SSPanel3_%1").arg(k + 5), {810, top - 15, 2925, 285});
  }
  const std::array<const char*, 5> captions = {"Fondo", "Fondo seleccionado", "Texto", "Texto seleccionado",
                                               "Fondo deshabilitado"};
  for (int i = 0; i < 5; ++i) {
    // The rows are 300 twips apart, from 1200 for the first to 2400 for the fifth; label, swatch
    // and button share the same top.
    const int top = 1200 + 300 * i;
    SSPanel2[i] = sunkenPanel(SSPanel1, QStringLiteral("SSPanel2_%1").arg(i), QString::fromUtf8(captions[size_t(i)]),
                              {480, top, 2415, 255});
    Shape1[i] = Twips::Place(new ColourSwatch(SSPanel1), QStringLiteral("Shape1_%1").arg(i), {3000, top, 255, 255});
    Command1[i] = Twips::Place(new QPushButton(QStringLiteral("..."), SSPanel1), QStringLiteral("Command1_%1").arg(i),
                               {3360, top, 375, 255});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  const std::array<const char*, 2> files = {"Abrir...", "Guardar..."};
  for (int i = 0; i < 2; ++i) {
    Command3[i] = Twips::Place(new QPushButton(QString::fromUtf8(files[size_t(i)]), SSPanel1),
                               QStringLiteral("Command3_%1").arg(i), {480 + 1680 * i, 2745, 1575, 330});
    connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
  }
  const std::array<const char*, 2> ends = {"Aceptar", "Cancelar"};
  for (int i = 0; i < 2; ++i) {
    Command2[i] = Twips::Place(new QPushButton(QString::fromUtf8(ends[size_t(i)]), this),
                               QStringLiteral("Command2_%1").arg(i), {1260 + 1500 * i, 3390, 1440, 405});
    connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
  }
  // Enter presses "Aceptar" unless another button has the focus.
  Command2[0]->setDefault(true);
}

void FrmColorSel::Form_Activate() {
  // The setting goes through Val and CInt because it may come back as text. A number outside 0 to
  // 2 falls back to the standard scheme, which matters because SSOption1_Click uses it as an array
  // index without a check.
  const int stored = Vb::CInt(Vb::Val(MODULE1::GetSett(QStringLiteral("FrmSelColorOption"), 0)));
  SSOption1_Click(stored >= ColourSchemes::Standard && stored <= ColourSchemes::Custom ? stored
                                                                                       : ColourSchemes::Standard);
}

void FrmColorSel::SSOption1_Click(int Index) {
  option_ = Index;
  // Needed when the call comes from a caption panel or from Form_Activate, where no click has
  // checked the button.
  SSOption1[Index]->setChecked(true);
  // For the custom scheme this loads the colours in force, so choosing it again replaces swatch
  // changes that were not yet accepted.
  showSwatches(ColourSchemes::OfOption(Index));
  const bool custom = Index == ColourSchemes::Custom;
  // Single colours and scheme files can be changed only under the custom scheme, so option_ is
  // still Custom when such colours are accepted.
  for (QPushButton* button : Command1) button->setEnabled(custom);
  for (QPushButton* button : Command3) button->setEnabled(custom);
}

void FrmColorSel::Command1_Click(int Index) {
  // With no colour chosen the swatch and the grid stay as they are.
  if (const auto chosen = Prompt::ChooseColor(Shape1[Index]->FillColor())) {
    Shape1[Index]->SetFillColor(*chosen);
    preview();
  }
}

void FrmColorSel::Command3_Click(int Index) {
  if (Index == 0) openScheme();
  else saveScheme();
}

void FrmColorSel::Command2_Click(int Index) {
  if (Index == 1) {
    reject();
    return;
  }
  // Accept must come before paintCatalogueLists, which reads the globals that Accept sets. The
  // receipt grid needs no painting here because the last preview already gave it these colours.
  ColourSchemes::Accept(swatches(), option_);
  paintCatalogueLists();
  accept();
}

// Cancelar, Esc and the close box alike: the grid goes back to the colours in force.
void FrmColorSel::reject() {
  // Safe to call at whatever point the user leaves: M1 still holds the colours from before the
  // preview, as only Accept replaces them here.
  paintReceiptGrid(M1.GridForeColor, M1.GridForeColorSel, M1.GridBackColor, M1.GridBackColorSel);
  QDialog::reject();
}

void FrmColorSel::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

ColourSchemes::Swatches FrmColorSel::swatches() const {
  ColourSchemes::Swatches colours{};
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = Shape1[i]->FillColor();
  return colours;
}

void FrmColorSel::showSwatches(const ColourSchemes::Swatches& colours) {
  for (size_t i = 0; i < colours.size(); ++i) Shape1[i]->SetFillColor(colours[i]);
  preview();
}

void FrmColorSel::preview() {
  const ColourSchemes::Swatches colours = swatches();
  // The swatches go from background-first order to the text-first order of the parameters. The
  // disabled background, swatch 4, has no part in the preview.
  paintReceiptGrid(colours[2], colours[3], colours[0], colours[1]);
}

void FrmColorSel::openScheme() {
  const QString path = Prompt::FileName(Prompt::FileDialog::Open, kFilter, M1.DataPath);
  if (path.isEmpty()) return;
  // Two failures are told apart: a file that cannot be read throws VbError, while one that is read
  // but is no scheme leaves this empty. In both cases the swatches keep their colours, because
  // showSwatches runs only at the end.
  std::optional<ColourSchemes::Swatches> colours;
  try {
    colours = ColourSchemes::Parse(TextFile::ReadAll(path));
  } catch (const VbError& error) {
    Prompt::MsgBox(error.description() + QStringLiteral(": ") + path, vbCritical);
    return;
  }
  if (!colours) {
    Prompt::MsgBox(QStringLiteral("El archivo no es una combinación de colores válida: ") + path, vbExclamation);
    return;
  }
  showSwatches(*colours);
}

void FrmColorSel::saveScheme() {
  // What is saved is the swatches as shown, whether or not they have been accepted. A failed write
  // is reported and the dialog stays open.
  QString path = Prompt::SaveAsName(kFilter, M1.DataPath, QStringLiteral("Combinación personalizada 1"));
  if (path.isEmpty()) return;
  // So that "Abrir..." lists it.
  if (!PathMapper::Split(path).name.endsWith(kExtension, Qt::CaseInsensitive)) path += kExtension;
  try {
    TextFile::WriteFileAtomically(path, ColourSchemes::FileBytes(swatches()));
  } catch (const VbError& error) {
    Prompt::MsgBox(error.description() + QStringLiteral(": ") + path, vbCritical);
  }
}
