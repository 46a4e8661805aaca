#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The texts of a choice of categories: the selection string handed to the caller
// ("3,5,2,7,": the count, then each category number, each followed by ","), and the saved
// selection kept per purpose in the settings and in ".rbr" files ("3|name|name|name|":
// names, so that it survives a new category order).
namespace CategorySelection {

inline const QString kFileFilter = QStringLiteral("Archivos de Lista de Rubros|*.rbr|Todos los archivos|*.*");

// The setting key that remembers the choice of a purpose (PrintPurpose trimmed); empty
// for a purpose that keeps none.
QString SettingKey(const QString& purpose);

QString SelectionString(const QList<int>& numbers);
QString SavedText(const QStringList& names);
// The names of a saved selection, in order: the fields between the first and the last
// "|" (the count is not used; a field after the last "|" is lost).
QStringList SavedNames(const QString& saved);

}  // namespace CategorySelection
