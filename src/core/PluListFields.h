#pragma once
#include "core/PluRecord.h"

// The fields of an article record that a catalogue line shows and is filed by: guide
// letters, long description, offer format, price, changed-price mark, group, code and
// selection, read from the whole record image at `record` (PluRecord::kLength bytes) into
// `into`, whose other fields stay as they are. A catalogue load reads every record of the
// file for these alone.
namespace PluListFields {

void Read(const char* record, PluRecord& into);

}  // namespace PluListFields
