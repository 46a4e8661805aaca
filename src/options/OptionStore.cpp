/*
 * Saves the rows of an options page, either in this station's own settings or in those of another
 * station. Save_Options picks the way by station name: storeOwn programs the printer lines where
 * that applies and then writes the settings together, while storeRemote checks the values and
 * sends them between an Open and a Close call. Both take the stored form from
 * OptionRules::StoredValue. Rows, shown texts and key values are matched by index, so the two
 * lists need an entry for every row.
 */
#include "options/OptionStore.h"

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "options/OptionRules.h"
#include "platform/Prompt.h"

namespace OptionStore {

namespace {

bool isThisStation(const QString& station) { return station.compare(M1.StationName, Qt::CaseInsensitive) == 0; }

// The printer line a row programs: its number from the digit that ends the key.
void programPrinterLine(const OptionRow& row, const QString& shown) {
  const OptionRules::PrinterLine line = OptionRules::PrinterLineOf(shown);
  const int16_t digit = int16_t(row.SettingKey.right(1).toInt());
  if (row.GroupName == QLatin1String("Nombre de Fantasía")) PFiscal::Set_FantasyName(line.text, digit + 1, line.centred);
  else if (row.GroupName == QLatin1String("Encabezado")) PFiscal::Set_HeaderLine(line.text, digit + 1, line.centred);
  else if (row.GroupName == QLatin1String("Al Pie")) PFiscal::Set_TrailerLine(line.text, digit + 11, line.centred);
}

void storeOwn(const std::vector<OptionRow>& rows, const QStringList& shown, const std::vector<int32_t>& keyValues) {
  const bool ownPrinter = FS.PrinterKind[1] == 0;
  QList<QPair<QString, QString>> values;
  for (size_t i = 0; i < rows.size(); ++i) {
    const OptionRow& row = rows[i];
    if (ownPrinter && row.ValueType == OptionValueType::kPrinterLine) programPrinterLine(row, shown.at(qsizetype(i)));
    // The store keeps the "#" and "@" marks that programPrinterLine converts for the printer.
    values.append({row.SettingKey, OptionRules::StoredValue(row, shown.at(qsizetype(i)), keyValues[i])});
  }
  MODULE1::SaveSettings(values);  // one write of the store for the whole page
}

Outcome storeRemote(const QString& station, const std::vector<OptionRow>& rows, const QStringList& shown,
                    const std::vector<int32_t>& keyValues) {
  // The settings file is one line of "key=value|" pairs: a "|" inside a value would cut
  // its pair and the ones after it on the other station.
  QStringList values;
  // The whole page is checked before Open is sent, so a refusal leaves nothing half written on the
  // other station. The converted values are kept for the sending loop.
  for (size_t i = 0; i < rows.size(); ++i) {
    values << OptionRules::StoredValue(rows[i], shown.at(qsizetype(i)), keyValues[i]);
    if (values.last().contains(QLatin1Char('|'))) {
      Prompt::MsgBox(QStringLiteral("El valor de \"") + rows[i].OptionName +
                         QStringLiteral("\" no puede contener el carácter \"|\". Corríjalo antes de guardar la "
                                        "configuración de ") + station + QStringLiteral("."),
                     vbExclamation);
      return Outcome::Refused;
    }
  }
  // Open and Close go with an empty key and value; the row values must be sent between them.
  MODULE1::SaveSett(QString(), QString(), station, QStringLiteral("Open"));
  for (size_t i = 0; i < rows.size(); ++i) MODULE1::SaveSett(rows[i].SettingKey, values.at(qsizetype(i)), station);
  // An error raised by Close becomes a message and NotWritten, which the caller can tell from a
  // page refused before anything was sent.
  try {
    MODULE1::SaveSett(QString(), QString(), station, QStringLiteral("Close"));
  } catch (const VbError& error) {
    Prompt::MsgBox(QStringLiteral("No se pudo guardar la configuración de ") + station + QStringLiteral(" (") +
                       error.description() +
                       QStringLiteral("). Verifique que la estación esté encendida y su carpeta compartida "
                                      "accesible, y vuelva a intentarlo."),
                   vbExclamation);
    return Outcome::NotWritten;
  }
  return Outcome::Stored;
}

}  // namespace

Outcome Save_Options(const QString& station, const std::vector<OptionRow>& rows, const QStringList& shown,
                     const std::vector<int32_t>& keyValues) {
  // Names are compared without regard to case, so "caja2" still counts as station "CAJA2" and is
  // not sent the remote way.
  if (!isThisStation(station)) return storeRemote(station, rows, shown, keyValues);
  storeOwn(rows, shown, keyValues);
  return Outcome::Stored;
}

}  // namespace OptionStore
