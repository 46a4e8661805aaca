#pragma once
#include <QByteArrayView>

#include "core/VbFormat.h"

// A few fields of an article record read straight from its image (the
// PluRecord::kLength bytes of the file): a pass over every record of the article file
// that looks at three fields of each spends its time decoding the fifty others otherwise.
namespace PluImage {

// The guide letters as stored (three bytes of the file's code page).
QByteArrayView Guide(const char* record);
Vb::Currency MasterCode(const char* record);
double LastSale(const char* record);
float PeriodUnits(const char* record);
// Where PeriodUnits lies in the record, in bytes.
int PeriodUnitsOffset();
// Where the sold units (Vendidas, a single) and the day they were last set to zero
// (FechaVendidas, a date) lie in the record, in bytes.
int SoldUnitsOffset();
int SoldUnitsDateOffset();
// Where the header (record 1) keeps the code index's stamp (FechaStock, a date), in bytes.
int IndexStampOffset();

}  // namespace PluImage
