#pragma once
#include <QByteArrayView>
#include <QStringView>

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

// The fields an import gives each new article, written into a copy of a record image that
// holds what its articles share: thousands of records made without a PluRecord each. A
// text is cut to its field and padded with blanks, in the file's code page, as
// PluRecord::ToBytes writes it.
void SetCode(char* record, Vb::Currency code);
void SetAlias(char* record, Vb::Currency alias);
void SetPrices(char* record, float price, float price2, float cost);
void SetGuide(char* record, QStringView guide);
void SetShortDescription(char* record, QStringView text);
void SetLongDescription(char* record, QStringView text);

}  // namespace PluImage
