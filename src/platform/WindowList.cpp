#include "platform/WindowList.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace WindowList {
namespace {

std::function<QStringList()> g_source;

// Other programs' windows, as the window manager lists them ("wmctrl -l": the id, the
// desktop, the host, then the title to the end of the line).
QStringList managedTitles() {
  const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
  if (wmctrl.isEmpty()) return {};
  QProcess process;
  process.start(wmctrl, {QStringLiteral("-l")});
  if (!process.waitForFinished(3000) || process.exitCode() != 0) return {};
  QStringList titles;
  const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 3) continue;
    int at = 0;
    for (int field = 0; field < 3; ++field) at = line.indexOf(fields[field], at) + fields[field].size();
    titles.append(line.mid(at + 1));
  }
  return titles;
}

}  // namespace

QStringList TopLevelTitles() {
  if (g_source) return g_source();
  QStringList titles;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window->isWindow()) titles.append(window->windowTitle());
  titles.append(managedTitles());
  return titles;
}

void SetSource(std::function<QStringList()> source) { g_source = std::move(source); }

}  // namespace WindowList
