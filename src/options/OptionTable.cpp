/*
 * Builds the rows of an options page from one station's settings. For another station,
 * LoadStationSettings has to succeed before Load_Options, which then reads that station's values
 * through MODULE1::GetSett. Load_Options goes through the catalogue's definitions in their order:
 * each stored text is first repaired, then turned into the text to show, and the finished row is
 * appended to rows_.
 */
#include "options/OptionTable.h"

#include <QEventLoop>
#include <QTimer>

#include "core/Module1State.h"
#include "core/SettingDefaults.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "options/OptionCatalogue.h"
#include "options/OptionRules.h"

using OptionCatalogue::Display;
using OptionCatalogue::OptionDefinition;

namespace {

// The definition's own display list goes before the row's semicolon-separated choices. Only
// ListByNumber uses the list; the other kinds work on the stored text alone.
QString shownValue(const OptionDefinition& definition, const QString& stored) {
  const QStringList list = definition.displayList.isEmpty() ? definition.row.Choices.split(QLatin1Char(';'))
                                                            : definition.displayList;
  switch (definition.display) {
    case Display::AsStored: return stored;
    case Display::ProperCase: return OptionRules::ProperCase(stored);
    case Display::ListByNumber: return OptionRules::ListItem(list, stored, definition.listOffset);
    case Display::Percent: return OptionRules::PercentText(stored);
    case Display::YesNoNumber: return OptionRules::YesNoText(stored);
    case Display::Money: return Vb::Format(OptionRules::NumberOf(stored), M1.MoneyFormat);
    case Display::PlainNumber: return OptionRules::NumberText(OptionRules::NumberOf(stored));
    case Display::KeyCombination: return OptionRules::KeyText(int32_t(OptionRules::NumberOf(stored)));
    case Display::Role: return OptionRules::RoleText(stored);
  }
  // Reached only by a display value that has no case above.
  return stored;
}

// The rows whose stored value is read in a way of their own before it is shown.
QString repairedForShowing(const QString& key, const QString& stored) {
  const double number = OptionRules::NumberOf(stored);
  if (key == QLatin1String("PortSerial") && number == 0) return QStringLiteral("1");
  // The direct port (-1) is a route of its own; anything lower shows as the own printer.
  if (key == QLatin1String("PrinterShare") && number < -1) return QStringLiteral("0");
  if (key == QLatin1String("ScannerId") && number < 0) return QStringLiteral("0");
  return stored;
}

// Station names match without regard to case, as the network's names do.
bool isThisStation(const QString& station) { return station.compare(M1.StationName, Qt::CaseInsensitive) == 0; }

// Takes the number from the stored text, not from the shown one, which names the keys in words.
int32_t keyValueOf(const QString& stored) {
  try {
    return Vb::CLng(OptionRules::NumberOf(stored));
  } catch (const VbError&) {
    return 0;  // no combination a key can make
  }
}

// A number that does not fit, such as 40000 in 16 bits, counts as 0, so that one bad setting does
// not stop the whole page from loading.
int16_t wholeNumberOf(const QString& stored) {
  try {
    return Vb::CInt(OptionRules::NumberOf(stored));
  } catch (const VbError&) {
    return 0;
  }
}

}  // namespace

bool OptionTable::LoadStationSettings(const QString& station, const std::function<void()>& wait) {
  if (isThisStation(station)) return true;
  for (int attempt = 1; attempt <= kLoadAttempts; ++attempt) {
    if (MODULE1::GetSett(QString(), QString(), station, QStringLiteral("Load"))) return true;
    // Leaves before the wait, so six attempts have five pauses between them: about 2.5 seconds by
    // default, besides the reading itself.
    if (attempt == kLoadAttempts) break;
    if (wait) {
      wait();
    } else {
      // Events are handled during this pause, so other slots may run before the function returns.
      QEventLoop pause;
      QTimer::singleShot(kAttemptSpacingMs, &pause, &QEventLoop::quit);
      pause.exec();
    }
  }
  return false;
}

void OptionTable::Clear() {
  rows_.clear();
  // Without this, the width of the station loaded before would stay when no TktWd row follows.
  widthActual_ = 0;
}

void OptionTable::Add_Option(const OptionRow& row) { rows_.push_back(row); }

void OptionTable::Load_Options(const QString& pageStation) {
  Clear();
  // This station's page reads its own store, whatever the letter case of its name.
  const QString station = isThisStation(pageStation) ? M1.StationName : pageStation;
  // Read ahead of the rows, because the catalogue needs the station name derived from it to make
  // its default values.
  const QString salesPoint =
      MODULE1::GetSett(QStringLiteral("SalesPoint"), QString::fromLatin1(SettingDefaults::kSalesPoint), station);
  const OptionCatalogue::DefaultsContext context{
      M1.DataPath, SettingDefaults::StationName(wholeNumberOf(salesPoint))};
  for (const OptionDefinition& definition : OptionCatalogue::Definitions(context)) {
    OptionRow row = definition.row;
    const QString stored =
        repairedForShowing(row.SettingKey, MODULE1::GetSett(row.SettingKey, row.DefaultValue, station));
    row.ValueText = shownValue(definition, stored);
    // The key value comes from the same repaired text as the shown one, so the two agree.
    if (row.EditKind == OptionEditKind::kKey) row.KeyValue = keyValueOf(stored);
    if (row.SettingKey == QLatin1String("TktWd")) widthActual_ = wholeNumberOf(stored);
    Add_Option(row);
  }
}
