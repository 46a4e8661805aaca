#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>

// The average cost and price change over the articles whose last price change falls in
// each of five periods ending today ("Semana" to "Año"). Every record counts, deleted
// articles and slave codes included; a variation of 0 is no change and is not counted.
namespace PriceRiseStats {

constexpr int kPeriods = 5;
// The ages in days each period counts below (the periods nest).
constexpr std::array<int, kPeriods> kAgeBelow = {8, 31, 91, 181, 366};

struct Average {
  float sum = 0;  // tenths of a per cent
  int count = 0;
  // "12.50 %", or "n/i" with nothing counted.
  QString Text() const;
};

struct Period {
  Average cost;
  Average price;
};

// The periods over the article records `records` (whole 289-byte images back to back).
std::array<Period, kPeriods> Compute(const QByteArray& records, const QDate& today);

}  // namespace PriceRiseStats
