#include <QKeyEvent>

#include "controls/ReceiptView.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyPreview.h"

namespace {

// Typed characters never search the receipt grid: they are the cashier's entry.
class GridTypingFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const QString text = static_cast<const QKeyEvent*>(event)->text();
    return !text.isEmpty() && text[0].isPrint();
  }
};

}  // namespace

void FrmMain::installKeyPreview() {
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->TakeTypedCharacters();  // the menus' shortcuts all hold Ctrl
  Factura->installEventFilter(new GridTypingFilter(Factura));
}
