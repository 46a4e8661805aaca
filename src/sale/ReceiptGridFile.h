#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "core/FixedText.h"

// The receipt grid file: the one stored form of a sale that is not closed (crash
// recovery, suspend slots, table accounts, saved receipts, the last receipt...).
// Windows-1252 text without line breaks, every value followed by ",": nine header values
// (the next free grid row, then the document customer), then twelve values per grid row,
// the cells of columns 0 to 11 as the grid shows them. Nothing is quoted, so no value may
// hold a ",": the writer turns any into ".". A file that keeps a sale between its places
// (the recovery file, a suspend slot) ends with one more value, the sale's identity
// ("Venta:" and the identity); the file of a sale part of whose payment was taken (its
// recovery file, a restaurant table's account) ends with what was paid ("Abonado:" and the
// amount), after the identity where it carries one. A file without them reads as before.
namespace ReceiptGridFile {

constexpr int kHeaderValues = 9;
constexpr int kColumns = 12;

using Row = std::array<QString, kColumns>;

struct Document {
  double CliCUIT = 0;             // tax or identity number, 0 none
  FixedText<40> CliDir;           // address
  int16_t CliDoc = 0;             // document type
  FixedText<30> CliNombre;        // name
  int16_t CliResp = 0;            // VAT condition
  bool CustomerAttached = false;  // "Si" when a customer is attached to the document
  int16_t CliCodigo = 0;          // customer code, 0 none
  QString CliPerfil;              // purchase profile
  QList<Row> Rows;                // grid rows 1 to Linea - 1
  QString Sale;                   // the sale's identity; empty when the file carries none
  double Paid = 0;                // taken so far by a close waiting for the rest; 0 none

  // The next free grid row the file records: one past the last row.
  int16_t Linea() const { return static_cast<int16_t>(Rows.size() + 1); }
};

// The text a value takes in the file: a "," becomes ".", since the format has no escape
// and a comma would shift every later value. Typed descriptions, names and addresses pass
// through it too, so that the grid shows what the file keeps.
QString CleanValue(const QString& value);

QByteArray Encode(const Document& document);
// The file in two pieces, so that rows can be kept encoded while they are unchanged:
// the nine header values of a document with `lines` grid rows (its Rows are not read),
// and one grid row's twelve values. Encode is the header followed by every row.
QByteArray EncodeHeader(const Document& document, int lines);
QByteArray EncodeRow(const Row& row);
// The identity's value, written after the last row; nothing for no identity.
QByteArray EncodeSale(const QString& sale);
// What a close waiting for the rest took, written last; nothing for 0.
QByteArray EncodePaid(double paid);
// Reads a file's bytes. A file shorter than its header says gives the rows it holds
// (a last row cut short has empty cells for the values missing).
Document Decode(const QByteArray& bytes);

// The file's values in order, as splitting its text at "," gives them (without the
// empty piece after the last comma, and without the sale's identity and what was paid).
QStringList Values(const QByteArray& bytes);

// Failures are VbError.
Document Read(const QString& platformPath);

}  // namespace ReceiptGridFile
