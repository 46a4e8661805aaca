/*
 * Turns browsed paths, list selections and typed printer lines into the values and captions the
 * value editor works with. Its functions keep no state and show a failed match in their result:
 * -1, an empty name or the input handed back. ListChoiceIndex and AcceptedChoice fit together,
 * since the -1 of the first is an index the second answers with the old value.
 */
#include "options/OptionEditing.h"

#include <QDir>

#include "core/VbFormat.h"
#include "options/OptionRules.h"

namespace OptionEditing {

namespace {

// Guards the comparison by number: NumberOf gives 0 for a text without one, so "Si" would
// otherwise match a choice such as "0 - None".
bool startsWithDigit(const QString& text) {
  const QString trimmed = Vb::LTrim(text);
  return !trimmed.isEmpty() && (trimmed.at(0).isDigit() || trimmed.at(0) == QLatin1Char('-'));
}

QString slashed(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

}  // namespace

int ListChoiceIndex(const QStringList& choices, const QString& value) {
  // An equal text anywhere in the list wins over an earlier entry that only shares its number.
  for (int i = 0; i < choices.size(); ++i)
    if (choices.at(i).compare(value, Qt::CaseInsensitive) == 0) return i;
  if (!startsWithDigit(value)) return -1;
  const double number = OptionRules::NumberOf(value);
  for (int i = 0; i < choices.size(); ++i)
    if (startsWithDigit(choices.at(i)) && OptionRules::NumberOf(choices.at(i)) == number) return i;
  return -1;
}

QString AcceptedChoice(const QStringList& choices, int chosen, const QString& oldValue) {
  return chosen >= 0 && chosen < choices.size() ? choices.at(chosen) : oldValue;
}

QString RelativeToDataFolder(const QString& path, const QString& dataFolder) {
  QString folder = slashed(dataFolder);
  // The closing slash keeps "C:/Data" from matching "C:/Data2/x".
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  // slashed swaps characters one for one, so the prefix length also fits the untouched path, which
  // keeps its own separators. An empty data folder has become "/" by now and is left out by the
  // size test.
  if (folder.size() > 1 && slashed(path).startsWith(folder, Qt::CaseInsensitive)) return path.mid(folder.size());
  return path;
}

QString MachineNameOf(const QString& path, const QString& sharesRoot) {
  if (path.startsWith(QLatin1String("\\\\"))) return path.mid(2).section(QLatin1Char('\\'), 0, 0);
  QString root = QDir::cleanPath(sharesRoot);
  if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
  const QString clean = QDir::cleanPath(path);
  if (!clean.startsWith(root)) return {};
  return clean.mid(root.size()).section(QLatin1Char('/'), 0, 0);
}

QString ProgramNameOf(const QString& path) {
  const QString file = slashed(path).section(QLatin1Char('/'), -1);
  const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
  QString name = dot < 0 ? file : file.left(dot);
  if (!name.isEmpty()) name[0] = name.at(0).toUpper();
  return name;
}

PreviewLine PreviewOf(const QString& typed, int width) {
  QString text = typed;
  const bool centred = text.startsWith(QLatin1Char('#'));
  if (centred) text.remove(0, 1);
  PreviewLine preview;
  preview.doubleWidth = text.startsWith(QLatin1Char('@'));
  if (preview.doubleWidth) text.remove(0, 1);
  const double columns = double(width) / (preview.doubleWidth ? 2 : 1);
  const int shown = Vb::CInt(columns);  // halves to the even neighbour, as the printer counts
  text = Vb::Left(text, shown);
  // With width 40, "#@HOLA" has 20 columns and a margin of (20 - 4) / 2 = 8 spaces.
  const QString margin = centred ? Vb::Space(Vb::CInt((columns - text.size()) / 2)) : QString();
  preview.text = Vb::Left(margin + text + Vb::Space(width), shown);
  return preview;
}

}  // namespace OptionEditing
