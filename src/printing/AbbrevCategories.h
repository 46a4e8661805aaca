#pragma once
#include <QString>
#include <QStringList>

// The categories whose articles an abbreviated code (the last four digits of an article
// code) may stand for on the price look-up screen. The set is one line of
// "Rubros Habilitados en PriceLookUp.dbe" in the master's data folder: two guide letters
// and "," per enabled category; an empty line, an empty file or no file at all enable
// every category.
namespace AbbrevCategories {

// MasterPath & "Rubros Habilitados en PriceLookUp.dbe".
QString FilePath();

// The first line of the file, created empty when it is missing. A folder that cannot be
// reached (the master is gone) reads as the empty line: every category is enabled, so the
// price checker keeps answering.
QString ReadEnabled();

// Replaces the file with `line` and a line end.
void WriteEnabled(const QString& line);

// The line for the ticked categories, in the given order: "AB,CD,".
QString LineOf(const QStringList& guideLetters);

// Whether the category of `guide` (its first two letters) is enabled by `line`.
bool IsEnabled(const QString& line, const QString& guide);

}  // namespace AbbrevCategories
