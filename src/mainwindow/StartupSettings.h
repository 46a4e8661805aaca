#pragma once
#include <QString>
#include <QVariant>

// The conversions of the settings that the sales window's load turns into the running
// state. Each reads `key` through MODULE1::GetSett with `fallback` as its default.
namespace StartupSettings {

// The stored text, unchanged.
QString Text(const QString& key, const QVariant& fallback);
// The text without leading and trailing blanks.
QString Trimmed(const QString& key, const QVariant& fallback);
// True only for exactly "Si" (or exactly "No").
bool Si(const QString& key, const QVariant& fallback);
bool No(const QString& key, const QVariant& fallback);
// Leniently: the number at the start of the text, 0 when there is none.
double Number(const QString& key, const QVariant& fallback);
// Strictly: the text must be a number. One that is not counts as the default, and the
// key is noted in the error log, so that a damaged setting cannot stop the start.
double Numeric(const QString& key, const QVariant& fallback);
// An option of figures, read as Number or as Numeric. A figure the option does not take
// (a settings file edited by hand) counts as the default, told naming the option, so that
// it cannot overflow the variable it goes to nor stop the settings read after it.
double Figure(const QString& key, const QVariant& fallback);
double NumericFigure(const QString& key, const QVariant& fallback);
// The leading number written back as text without blanks: "2.0" gives "2".
QString NumberAsText(const QString& key, const QVariant& fallback);

// The key of item `n` of a numbered series of settings: the name followed by the number.
QString Numbered(const char* key, int n);

}  // namespace StartupSettings
