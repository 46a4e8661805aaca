/*
 * Shows the keyboard help as a fixed grid of rows, all built in the constructor and left for
 * others to fill. Instance gives the one loaded window through WindowRegistry, and keys and clicks
 * merely hide it, so the texts outlast each showing. The skin affects the colour of the "+"
 * labels, chosen once at construction, and the texture, laid again at each resize.
 */
#include "windows/frmhelp.h"

#include <QLabel>
#include <QPushButton>

#include "core/Twips.h"
#include "core/VbColor.h"
#include "windows/WindowLook.h"
#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int kRowStep = 420;  // twips between rows

// Row 0 lies at `top` itself; row 2 with top 90 starts at 90 + 2 * 420 = 930 twips.
QRect row(int k, int left, int top, int width, int height) {
  return {px(left), px(top + kRowStep * k), px(width), px(height)};
}

}  // namespace

frmhelp::frmhelp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmhelp"));
  setWindowTitle(QStringLiteral("Ayuda de Comandos de Teclado:"));
  resize(px(7575), height());
  for (int k = 0; k < kRows; ++k) createRow(k);
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  // Must follow createRow, which makes the labels blue: the traditional look leaves that blue,
  // other skins replace it. The first label's palette is then copied to the rest.
  MODULE1::SkinLabelColor(lblplus[0]);
  for (int k = 1; k < kRows; ++k) lblplus[static_cast<size_t>(k)]->setPalette(lblplus[0]->palette());
}

frmhelp& frmhelp::Instance() {
  if (auto* loaded = qobject_cast<frmhelp*>(WindowRegistry::Find("frmhelp"))) return *loaded;
  // The constructor registers the window, so the next call finds this one instead of making
  // another.
  return *new frmhelp;
}

// The controls of row k, each 420 twips below those of the row above.
void frmhelp::createRow(int k) {
  const auto i = static_cast<size_t>(k);
  cmdc[i] = new QPushButton(this);
  cmdc[i]->setGeometry(row(k, 60, 90, 600, 345));
  cmdkey[i] = new QPushButton(this);
  cmdkey[i]->setGeometry(row(k, 900, 90, 600, 345));
  for (QPushButton* cap : {cmdc[i], cmdkey[i]}) {
    cap->setFocusPolicy(Qt::NoFocus);  // the window itself sees every key
    connect(cap, &QPushButton::clicked, this, &QWidget::hide);
  }
  lblplus[i] = new QLabel(QStringLiteral("+"), this);
  lblplus[i]->setGeometry(row(k, 660, 36, 252, 372));
  lblplus[i]->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 18, true));
  QPalette plus = lblplus[i]->palette();
  plus.setColor(QPalette::WindowText, Vb::ColorFromVb(0xFF0000));
  lblplus[i]->setPalette(plus);
  lblhelp[i] = new QLabel(this);
  // Only the position is set; the size is left to whoever fills in the text.
  lblhelp[i]->move(px(1620), px(120 + kRowStep * k));
  lblhelp[i]->setFont(Fonts::Font(QStringLiteral("Arial"), 9.75, true));
  lblhelp[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblhelp[i]->setAutoFillBackground(true);
  QPalette note = lblhelp[i]->palette();
  note.setColor(QPalette::Window, Vb::ColorFromVb(0x00FFFF));
  lblhelp[i]->setPalette(note);
  cmdc[i]->setObjectName(QStringLiteral("cmdc%1").arg(k));
  cmdkey[i]->setObjectName(QStringLiteral("cmdkey%1").arg(k));
  lblplus[i]->setObjectName(QStringLiteral("lblplus%1").arg(k));
  lblhelp[i]->setObjectName(QStringLiteral("lblhelp%1").arg(k));
}

void frmhelp::keyPressEvent(QKeyEvent*) { hide(); }

// Clicks on the "+" and the descriptions reach the window too.
void frmhelp::mousePressEvent(QMouseEvent*) { hide(); }

void frmhelp::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The texture is made for the window's present size, so each new size needs it again.
  MODULE1::PaintTexture(this);
}
