#pragma once
#include <QApplication>
#include <QSet>
#include <QString>

// The till's application object. Qt's event loop cannot carry an error out of a window's
// handler of an event (a key, a focus change, a paint, a timer's tick): an error that a
// handler raises is caught as Qt hands the event over, logged to AppVendal.log and told,
// and the program goes on with the next event, the sale in progress with it.
class VendalApplication : public QApplication {
 public:
  VendalApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void tell(const QString& place, const QString& eventName, bool painting, int number, const QString& description);

  // The failures of a paint told already: a window paints again as soon as the message
  // goes, so each is told once a run rather than after every paint.
  QSet<QString> paintsTold_;
};
