#include "daily/BestSellers.h"

#include <QDateTime>

#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluImage.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"

using namespace Qt::StringLiterals;

namespace BestSellers {
namespace {

const QString kPeriodKey = u"BestSellerDate"_s;
const QString kPeriodFormat = u"dd/mm/yyyy hh:nn:ss"_s;
const QDateTime kFirstPeriod(QDate(2001, 1, 1), QTime(0, 0));
constexpr int kPeriodDays = 14;
constexpr int kStillSellingDays = 30;

// A hand-stored value reads false as "False", "No" or a number 0; anything else keeps
// the statistics.
bool keepStatistics() {
  const QString text = Vb::Trim(MODULE1::GetSett(u"KeepStadistic"_s, u"True"_s));
  for (const char* no : {"false", "falso", "no"})
    if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
  return !(Vb::IsNumeric(text) && Vb::Val(text) == 0);
}

// The start of the period, as the rebuild stamps it or as a date alone; a text that
// reads as neither counts as the first period's start.
QDateTime periodStart() {
  const QString text = Vb::Trim(MODULE1::GetSett(kPeriodKey, u"01/01/2001"_s));
  const QDateTime moment = QDateTime::fromString(text, u"dd/MM/yyyy HH:mm:ss"_s);
  if (moment.isValid()) return moment;
  const QDate day = QDate::fromString(text, u"dd/MM/yyyy"_s);
  return day.isValid() ? day.startOfDay() : kFirstPeriod;
}

// A number as the platform prints it: the sign place, the digits, a trailing blank.
QString printed(double value) { return Vb::Str(value) + u' '; }
// A single-precision count at its own precision (0.3 rather than 0.300000011920929).
double singleValue(float value) { return Vb::Val(QString::number(value, 'g', 7)); }

bool listed(const char* record, double stillSellingSince) {
  const QByteArrayView guide = PluImage::Guide(record);
  return PluImage::LastSale(record) > stillSellingSince && guide != "^^^" && guide != "@@@" &&
         PluImage::PeriodUnits(record) > 0;
}

QString pairOf(const char* record) {
  return printed(PluRecord::CodeOf(record).toDouble()) + u"\r\n"_s +
         printed(singleValue(PluImage::PeriodUnits(record))) + u"\r\n"_s;
}

}  // namespace

QString FilePath() { return M1.DataPath + u"BestSeller.dbe"_s; }

bool Due() { return M1.StationMode == 1 && keepStatistics() && periodStart().addDays(kPeriodDays) < Clock::Now(); }

// One pass over the article file, a block of records at a time, looking at the fields it
// needs straight in the records' images; only the counters that hold a sale are cleared,
// each in the record as the file holds it when they are. The list, the cleared counters
// and the new period's start reach the disk together (a bulk write): a process end leaves
// the period as it was, or closed whole.
void Rebuild() {
  constexpr int kBlockRecords = 256;
  const double stillSellingSince = Vb::ToOADate(Clock::Now().addDays(-kStillSellingDays));
  BulkWrite period(u"el cierre del período de los artículos más vendidos"_s);
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  const QByteArray cleared(sizeof(float), '\0');
  QString pairs;
  int count = 0;
  const int last = MODULE1::PluCount() - 1;
  for (int first = 2; first <= last; first += kBlockRecords) {
    const int records = qMin(kBlockRecords, last - first + 1);
    const QByteArray block = plu.GetRange(first, records);
    for (int i = 0; i < records; ++i) {
      const char* record = block.constData() + qsizetype(i) * PluRecord::kLength;
      if (PluImage::PeriodUnits(record) == 0) continue;
      if (listed(record, stillSellingSince)) {
        pairs += pairOf(record);
        ++count;
      }
      period.Patches(MODULE1::kPluFile, first + i, PluImage::PeriodUnitsOffset(), cleared);
    }
  }
  period.Rewrites(FilePath(), Ansi::encode((count > 0 ? printed(count) : QString()) + u"\r\n"_s + pairs));
  period.Saves(kPeriodKey, Vb::Format(Clock::Now(), kPeriodFormat));
  period.Commit();
}

}  // namespace BestSellers
