#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The price checker's price tables: "Tablas PriceLookUp.dbe", pairs of lines (a selection list file's name, then the code that opens it as a table).
// A code is the digits of a barcode, or "[F1]" to "[F12]" for a function key.
namespace PriceTableFile {

struct Pair {
  QString name;  // the list file's name and extension, no folder
  QString key;   // empty: the list is no table
  bool operator==(const Pair&) const = default;
};

// The one folder of the tables and of their lists, where the price checker reads them:
// the data folder, or the master's on a slave.
QString Folder();
// "Tablas PriceLookUp.dbe" there, file 5 of the second data-file table.
constexpr int16_t kFileNumber = 5;
inline const QString kFileName = QStringLiteral("Tablas PriceLookUp.dbe");
QString FilePath();

// The pairs of the file's lines: a line is a name; when it is not empty the next line is
// its key. An empty name line is skipped by itself.
QList<Pair> PairsOf(const QStringList& lines);

// The file's pairs; a missing file is created empty first.
QList<Pair> Read();

// The bytes of the keyed pairs, in their order: name CR LF key CR LF each.
QByteArray BytesOf(const QList<Pair>& pairs);
void Write(const QList<Pair>& pairs);

// "[F5]" for F5 (key codes 112 to 123); empty for any other key.
QString FunctionKeyText(int keyCode);

// The first two lists that share a key (compared as the look-up screen does, in capitals):
// the checker would open only the first of them.
std::optional<std::pair<QString, QString>> RepeatedKey(const QList<Pair>& pairs);

// Keys printed as barcodes: numbers (function keys and empty keys are not printed).
bool IsPrintedKey(const QString& key);

// The name printed under a barcode: the file name without its extension letters, the dot
// kept ("Lista1.sel" prints "Lista1.").
QString PrintedName(const QString& fileName);

}  // namespace PriceTableFile
