#pragma once
#include <QString>
#include <cstdint>
#include <optional>

#include "core/PluRecord.h"

namespace Vendal {
class ImgBarCode;
}

// One price label of one article on the printer's current page, laid out by the
// article's own print format: the drawing step of the single-label printer, which starts
// and ends the pages and print jobs around it.
namespace SingleLabel {

// The roll counter of the label printer: labels printed on the loaded roll, and the roll
// size at which the end-of-roll warning starts (0 none). Kept in EtqCounter and
// EtqCounterMax.
struct LabelRoll {
  static constexpr int kBarWidth = 435;  // twips of a full roll bar

  int32_t Counter = 0;
  int32_t Max = 0;

  // The stored counter (0 above 9999) and maximum.
  static LabelRoll Load();
  // One label more, stored at once.
  void Count();
  // Counter 0 and a new maximum, both stored.
  void Reset(int32_t max);
  // "0000" and up.
  QString Text() const;
  // The filled part of the roll bar, in twips.
  int BarWidth() const;
  // The roll is used up: the warning blinks (decided when the window loads).
  bool Ended() const { return Max > 0 && Counter > Max; }
};

// The weight panel of the label printer as the label shows it; off outside weight mode.
struct WeightTexts {
  bool On = false;
  QString Amount;      // weight x price, as shown
  QString Weight;      // kg
  QString PricePerKg;
  QString Barcode;     // the 13-digit scale code of the amount
};

// Draws the label at the page's top left corner: the barcode first (its value also shown
// on `bar`), then the format's elements; then counts it on `roll`. A version 1.0 format
// shows its message and draws nothing; any other failure ends the label with its message.
// A label that failed is not counted, and the caller makes no page for it. True when the
// label was drawn whole.
bool Print_Label(const PluRecord& rec, bool price2, const WeightTexts& weight, LabelRoll& roll,
                 Vendal::ImgBarCode& bar);

// The five digits of a scale code's amount: cents with `cents` (CentsBalanza "Si"), else
// whole units. Nothing when the amount needs more digits or is below zero: no scale reads
// such a code.
std::optional<QString> ScaleAmount(double amount, bool cents);

// The name of the category whose guide letters (regardless of case) are `guide`'s first
// two, among the categories the category file counts; empty when none.
QString CategoryName(const QString& guide);

}  // namespace SingleLabel
