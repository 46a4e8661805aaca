#pragma once
#include <QString>
#include <optional>

#include "core/TypedNumber.h"
#include "options/OptionRow.h"

// The figures each option of figures takes: what its readers keep it in (a 16-bit count,
// a Single, a Currency) and what makes sense for it (a percentage from 0 to 100, a rate
// above 0). A figure beyond them overflows the reader or makes nonsense of the documents
// printed with it, so the editor refuses it and the start reads the option's default.
namespace OptionRanges {

struct Range {
  TypedNumber::Field field;    // the figures as the user types them
  bool percentFactor = false;  // stored as p / 100 + 1: 21 % is kept as 1.21
};

// The range of the option stored under `key` (without regard to case); none for an
// option that holds no figure.
std::optional<Range> Of(const QString& key);

// The name the user knows the option by: its caption in the options editor, else its key.
QString NameOf(const QString& key);

// The message refusing the text `typed` in the row of an option of figures, naming the
// option; none when the option takes it (or holds no figure). An empty text is refused
// too: it would be stored as 0.
std::optional<QString> Refusal(const OptionRow& row, const QString& typed);

// Whether `stored`, the figure read from the settings under `key` (a percentage as its
// factor), is one the option takes. An option without a range takes every figure.
bool Takes(const QString& key, double stored);

}  // namespace OptionRanges
