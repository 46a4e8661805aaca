#pragma once
#include <QByteArray>
#include <cstdint>

#include "core/VbFormat.h"

struct Personal2Record;

// The day's totals as the writers reach them: M1.DiarioRec is record 1 of Diario.dbe
// (file number 2) and the scale employees' counters are the records of Personal2.dbe
// (file number 4), both open for the whole run. Failures are the file layer's VbError.
namespace DayTotalsFile {

constexpr int kDiarioFile = 2;
constexpr int kPersonal2File = 4;

// M1.DiarioRec read again from the file, and written back whole.
void Reload();
void Save();

// The day's totals on the disk are `record` (DiarioRecord bytes), but for the receipt
// number, which a start takes from the printer and another station raises meanwhile.
bool Holds(const QByteArray& record);

// A number once given to a sale is never given again: a number from elsewhere (the
// printer's, another station's) replaces M1.DiarioRec's next receipt number only when it
// is ahead of it. True when it did.
bool RaiseReceiptNumber(int32_t number);

// A scale employee's record (record employee + 1) with one more line of `amount`.
QByteArray ScaleLineAdded(const QByteArray& record, Vb::Currency amount);

// The day's figures of scale employee `employee`, read into M1.Personal2Rec.
const Personal2Record& ReadScaleEmployee(int employee);
// The daily close: employees 0 to 9 (records 1 to 10) sold nothing yet.
constexpr int kScaleEmployees = 10;
void ZeroScaleEmployees();

}  // namespace DayTotalsFile
