#include "core/VendalApplication.h"

#include <QEvent>
#include <QMetaEnum>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/VbError.h"
#include "platform/KeyHold.h"
#include "platform/Process.h"
#include "platform/Prompt.h"

namespace {

// The window, and the control within it, that handled the event: "FrmDepts.txtPreset3".
QString placeOf(const QObject* receiver, const char* className) {
  if (!receiver) return QString::fromLatin1(className);
  QString place = receiver->objectName();
  if (receiver->isWidgetType()) {
    const QWidget* window = static_cast<const QWidget*>(receiver)->window();
    if (window != receiver) {
      const QString windowName =
          window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
      place = place.isEmpty() ? windowName : windowName + QLatin1Char('.') + place;
    }
  }
  return place.isEmpty() ? QString::fromLatin1(className) : place;
}

bool isPaint(QEvent::Type type) { return type == QEvent::Paint || type == QEvent::UpdateRequest; }

}  // namespace

VendalApplication::VendalApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VendalApplication::notify(QObject* receiver, QEvent* event) {
  // Both read before the handler runs: it may delete the receiver, and the event with it.
  const QPointer<QObject> alive(receiver);
  const char* className = receiver->metaObject()->className();
  const QEvent::Type type = event->type();
  const auto caught = [&](int number, const QString& description) {
    const char* eventName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    tell(placeOf(alive.data(), className), QString::fromLatin1(eventName ? eventName : "?"), isPaint(type), number,
         description);
  };
  // The keyboard's owner sees how long the user's key or click is being handled.
  const KeyHold::Handling handling(*receiver, *event);
  try {
    return QApplication::notify(receiver, event);
  } catch (const Process::ProcessEnded&) {
    throw;
  } catch (const VbError& e) {
    caught(e.number(), e.description());
  } catch (const std::exception& e) {
    caught(0, QString::fromUtf8(e.what()));
  }
  return true;
}

void VendalApplication::tell(const QString& place, const QString& eventName, bool painting, int number,
                             const QString& description) {
  const QString message = description + QStringLiteral(" en ") + place;
  if (painting && paintsTold_.contains(message)) return;
  // An error of the platform's own has no number: its text goes to the log with the place.
  const QString logged = place + QStringLiteral(" (") + eventName + QLatin1Char(')') +
                         (number == 0 ? QStringLiteral(": ") + description : QString());
  ResumeNext([&] { MODULE1::WriteAppLog(number, logged); });
  if (!painting) {
    Prompt::MsgBox(message, vbCritical);
    return;
  }
  // A message box opened in the middle of a paint would paint within it: it waits for
  // the paint to end.
  paintsTold_.insert(message);
  QTimer::singleShot(0, this, [message] { Prompt::MsgBox(message, vbCritical); });
}
