/*
 * Turns phone book entries into text without writing or printing it: one encoded line an entry for
 * the export file, and the complete body of the receipt list.
 */
#include "office/PhoneListOutput.h"

#include "catalogue/FrmBusq.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace PhoneListOutput {
namespace {

QString forOrganizer(const QString& text) {
  QString converted = Vb::Trim(text);
  return FrmBusq::StringConversion(converted);
}

}  // namespace

QByteArray ExportLine(const PhoneBook::Entry& entry) {
  QString phones = Vb::Trim(entry.Telefono1);
  const QString second = Vb::Trim(entry.Telefono2);
  // The second phone stays inside the same quoted field, parted by a lone CR; only CR LF ends the
  // record. Without it the field holds phone 1 alone.
  if (!second.isEmpty()) phones += u'\r' + second;
  const QString line = u'"' + forOrganizer(entry.Nombre) + u"\",\""_s + phones + u"\",\""_s +
                       forOrganizer(entry.Direccion) + u"\"\r\n"_s;
  return Ansi::encode(line);
}

QStringList ReceiptLines(const QList<PhoneBook::Entry>& entries) {
  const QString rule(M1.ReceiptWidth, u'-');
  QStringList lines = {rule};
  for (const PhoneBook::Entry& entry : entries) {
    // The name is cut to 25 characters to leave room for the phone on the line.
    lines << MODULE1::PadBetween(entry.Nombre.left(25), Vb::Trim(entry.Telefono1));
    const QString second = Vb::Trim(entry.Telefono2);
    // The empty left part pushes phone 2 to the right edge, under phone 1.
    if (!second.isEmpty()) lines << MODULE1::PadBetween(QString(), second);
  }
  lines << rule;
  return lines;
}

}  // namespace PhoneListOutput
