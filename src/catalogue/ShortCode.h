#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The short-code search of the sale: the last four digits of an article code typed on
// the sales window find every article whose code ends with them.
namespace ShortCode {

// The key of an entry: the last four characters of "0000" and the entry; none when the
// entry is not a number.
std::optional<QString> KeyOf(const QString& entry);
// The codes of the code index (13 characters each, in index order) that end with the
// key; deleted records never match.
QStringList CodesEndingIn(const QString& codeIndex, const QString& key);
// The key of section "CodeBrev" for a pending short code: four digits, leading zeros.
QString SettingKey(int16_t code);

}  // namespace ShortCode
