#include "platform/KeySender.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace KeySender {
namespace {

std::function<void(const QString&)> g_recorder;
constexpr int kToolTimeoutMs = 5000;

const QString kSpecial = u"+^%~(){}[]"_s;

QString xdotool() { return QStandardPaths::findExecutable(u"xdotool"_s); }

bool run(const QStringList& arguments) {
  const QString tool = xdotool();
  if (tool.isEmpty()) return false;
  QProcess process;
  process.start(tool, arguments);
  return process.waitForFinished(kToolTimeoutMs) && process.exitCode() == 0;
}

// The named keys of the notation as xdotool calls them.
QString namedKey(const QString& name) {
  static const QList<std::pair<QString, QString>> kNames = {
      {u"DEL"_s, u"Delete"_s}, {u"DOWN"_s, u"Down"_s}, {u"UP"_s, u"Up"_s}, {u"ENTER"_s, u"Return"_s},
      {u"TAB"_s, u"Tab"_s},    {u"ESC"_s, u"Escape"_s}};
  for (const auto& [notation, key] : kNames)
    if (name.compare(notation, Qt::CaseInsensitive) == 0) return key;
  return name.toUpper();  // F1 to F12
}

// The strokes of `keys`, one xdotool key name or "type:" text each.
QStringList strokes(const QString& keys) {
  QStringList out;
  QString modifiers;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const QChar c = keys[i];
    QString key;
    if (c == u'^') {
      modifiers += u"ctrl+"_s;
      if (i + 1 < keys.size()) continue;
      key = u"ctrl"_s;
      modifiers.clear();
    } else if (c == u'%') {
      if (i + 1 < keys.size()) {
        modifiers += u"alt+"_s;
        continue;
      }
      key = modifiers + u"alt"_s;
      modifiers.clear();
    } else if (c == u'~') {
      key = u"Return"_s;
    } else if (c == u'{') {
      const qsizetype end = keys.indexOf(u'}', i + 2);
      if (end < 0) break;
      const QString name = keys.mid(i + 1, end - i - 1);
      key = name.size() == 1 ? u"type:"_s + name : namedKey(name);
      i = end;
    } else {
      key = u"type:"_s + c;
    }
    if (!modifiers.isEmpty() && key.startsWith(u"type:"_s)) key = key.mid(5);
    out << modifiers + key;
    modifiers.clear();
  }
  return out;
}

}  // namespace

bool AppActivate(const QString& title) {
  if (g_recorder) {
    g_recorder(u"activate:"_s + title);
    return true;
  }
  return run({u"search"_s, u"--name"_s, title, u"windowactivate"_s, u"--sync"_s});
}

void SendKeys(const QString& keys, bool wait) {
  if (g_recorder) {
    g_recorder(wait ? keys + u" (wait)"_s : keys);
    return;
  }
  for (const QStringList& command : ToolCommands(keys)) run(command);
}

QList<QStringList> ToolCommands(const QString& keys) {
  QList<QStringList> commands;
  for (const QString& stroke : strokes(keys)) {
    const bool typed = stroke.startsWith(u"type:"_s);
    if (typed && !commands.isEmpty() && commands.last().first() == u"type"_s) {
      commands.last().last() += stroke.mid(5);
    } else if (typed) {
      commands.append({u"type"_s, u"--"_s, stroke.mid(5)});  // "--": a text such as "-5" is no option
    } else if (!commands.isEmpty() && commands.last().first() == u"key"_s) {
      commands.last().append(stroke);
    } else {
      commands.append({u"key"_s, stroke});
    }
  }
  return commands;
}

QString Literal(const QString& text) {
  QString out;
  for (QChar c : text) out += kSpecial.contains(c) ? u'{' + QString(c) + u'}' : QString(c);
  return out;
}

void SetRecorder(std::function<void(const QString&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace KeySender
