/*
 * Counts down in half-second ticks and restarts the program at the end, unless a button or Esc
 * ends the wait first. The constructor builds the controls, sets both countdown_ and the bar to
 * their start value and only then starts Timer1. Each tick lowers the counter, and the bar and the
 * text are both set from it.
 */
#include "windows/FrmReconect.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "core/ErrorLog.h"
#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "platform/WindowRegistry.h"

namespace {
constexpr int16_t kCountdownStart = 20;
}

FrmReconect::FrmReconect(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Image1(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("La conexión de Red está nuevamente disponible..."), this)),
      Label2(new QLabel(this)),
      bar(new QProgressBar(this)),
      Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("FrmReconect"));
  setWindowTitle(QStringLiteral("Notificación de Red"));
  setFixedSize(px(5610), px(1515));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(32, 32));
  Image1->setGeometry(px(120), px(120), px(480), px(480));
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  Label1->setFont(font);
  Label1->setGeometry(px(720), px(120), px(4800), px(300));
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(px(720), px(420), px(4800), px(255));
  bar->setObjectName(QStringLiteral("bar"));
  // The range begins at 1, the count at which the program restarts, so the bar is empty at that
  // moment.
  bar->setRange(1, kCountdownStart);
  bar->setTextVisible(false);
  bar->setToolTip(QStringLiteral("Time Out"));
  bar->setGeometry(px(720), px(690), px(4800), px(195));
  Command1[0] = new QPushButton(QStringLiteral("&Re-conectar"), this);
  Command1[1] = new QPushButton(QStringLiteral("&Seguir trabajando con los Archivos locales"), this);
  // Enter presses the default button, so it reconnects at once.
  Command1[0]->setDefault(true);
  const std::array<QRect, 2> places = {QRect(720, 990, 1500, 405), QRect(2280, 990, 3240, 405)};
  for (int i = 0; i < 2; ++i) {
    Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    Command1[i]->setGeometry(px(places[i].x()), px(places[i].y()), px(places[i].width()), px(places[i].height()));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &FrmReconect::Timer1_Timer);
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1);
  countdown_ = kCountdownStart;
  bar->setValue(kCountdownStart);
  MODULE1::CenterForm(this);
  Timer1->start();
}

// The text counts 9, 9, 8, 8 ... 0 seconds; the 19th tick restarts the program.
void FrmReconect::Timer1_Timer() {
  // Lowered before it is shown, so the first text, half a second after the start, comes from 19:
  // 19 / 2 gives 9, the fraction being dropped. Until then Label2 is empty.
  --countdown_;
  bar->setValue(countdown_);
  Label2->setText(QStringLiteral("Reconectando en %1 seg.").arg(countdown_ / 2));
  if (countdown_ == 1) MODULE1::Restart_App();
}

void FrmReconect::Command1_Click(int Index) {
  if (Index == 0) MODULE1::Restart_App();
  WindowRegistry::Unload(this);  // the station keeps working on its local files
}

void FrmReconect::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmReconect::keyPressEvent(QKeyEvent* event) {
  // Esc counts as the second button, to go on with the local files, so it has to be caught before
  // QDialog handles the key its own way.
  if (event->key() == Qt::Key_Escape) {
    Command1_Click(1);
    return;
  }
  QDialog::keyPressEvent(event);
}
