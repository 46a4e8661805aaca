#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

// The keys of one control of a customer window, in the platform's key codes: the handlers
// in turn until one takes the key (sets its code to 0). `entered` and `left` run when the
// control gets or loses the focus. The control takes its keys before any shortcut of the
// sales window; its window's access keys (Alt and a letter) stay the window's. A failure
// of the database is told with `place` after its text, and the window stays as it is.
class ControlKeys : public QObject {
 public:
  using Handler = std::function<void(int16_t& keyCode, int16_t& shift)>;
  struct Focus {
    std::function<void()> entered;
    std::function<void()> left;
  };

  ControlKeys(QWidget* control, QString place, QList<Handler> handlers, Focus focus = {});

  bool eventFilter(QObject*, QEvent* event) override;

 private:
  QString place_;
  QList<Handler> handlers_;
  Focus focus_;
};
