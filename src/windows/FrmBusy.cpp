#include "windows/FrmBusy.h"

#include <QTimer>

#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "platform/Clock.h"
#include "platform/WindowRegistry.h"

namespace {
constexpr double kIdleLimitSeconds = 300;
}

FrmBusy::FrmBusy(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Bar(new Vendal::Bar(this)),
      Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("FrmBusy"));
  setWindowTitle(QStringLiteral("Espere por favor..."));
  setCursor(Qt::WaitCursor);
  // It only shows how far the work has gone: what is typed meanwhile stays with the window
  // the work was asked from, for after it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(px(3420), px(420));
  Bar->setObjectName(QStringLiteral("Bar"));
  Bar->setRandom(false);
  Bar->setGeometry(px(60), px(60), px(3315), px(315));
  connect(Bar, &Vendal::Bar::Change, this, &FrmBusy::Bar_Change);
  Bar->setValue(Bar->Value());  // the bar's first sizing, which stamps the load
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(60000);
  connect(Timer1, &QTimer::timeout, this, &FrmBusy::Timer1_Timer);
  Timer1->start();
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
}

FrmBusy& FrmBusy::Instance() {
  if (auto* loaded = qobject_cast<FrmBusy*>(WindowRegistry::Find("FrmBusy"))) return *loaded;
  return *new FrmBusy;
}

void FrmBusy::Start(int max, bool shown) {
  FrmBusy& busy = Instance();
  if (shown) {
    busy.Bar->setValue(0);
    busy.show();
    busy.raise();
    busy.repaint();
  }
  busy.Bar->setMax(max);
}

void FrmBusy::Progress(int value) { Instance().Bar->setValue(value); }

void FrmBusy::End() { Instance().hide(); }

void FrmBusy::Bar_Change() { lastChange_ = static_cast<float>(Clock::Timer()); }

// After midnight the difference is negative, and the window waits for its bar to move.
void FrmBusy::Timer1_Timer() {
  if (Clock::Timer() - lastChange_ > kIdleLimitSeconds) WindowRegistry::Unload(this);
}
