#include "daily/BestSellers.h"

#include <QDateTime>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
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

bool listed(const PluRecord& article, double stillSellingSince) {
  const QString guide = article.Guia;
  return article.FechaUltVenta > stillSellingSince && guide != "^^^"_L1 && guide != "@@@"_L1 &&
         article.VendidasPeriodo > 0;
}

}  // namespace

QString FilePath() { return M1.DataPath + u"BestSeller.dbe"_s; }

bool Due() { return M1.StationMode == 1 && keepStatistics() && periodStart().addDays(kPeriodDays) < Clock::Now(); }

// Two passes over the article file, a block of records at a time: the statistics are on
// the disk before any counter is cleared, and only the counters that hold a sale are.
void Rebuild() {
  const double stillSellingSince = Vb::ToOADate(Clock::Now().addDays(-kStillSellingDays));
  QString pairs;
  int count = 0;
  MODULE1::EachPluRecord([&](PluRecord& article, int16_t) {
    if (listed(article, stillSellingSince)) {
      pairs += printed(article.Codigo.toDouble()) + u"\r\n"_s + printed(singleValue(article.VendidasPeriodo)) + u"\r\n"_s;
      ++count;
    }
    return false;
  });
  TextFile::WriteTextAtomically(FilePath(), (count > 0 ? printed(count) : QString()) + u"\r\n"_s + pairs);
  MODULE1::EachPluRecord([](PluRecord& article, int16_t) {
    if (article.VendidasPeriodo == 0) return false;
    article.VendidasPeriodo = 0;
    return true;
  });
  MODULE1::SaveSett(kPeriodKey, Vb::Format(Clock::Now(), kPeriodFormat));
}

}  // namespace BestSellers
