#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/PluRecord.h"

// The article change journal PluLog.mdb beside the article file (table "Main": "Acción",
// the record after the change "Plu" and before it "OldPlu" as 289-byte images, and the
// time of the row "Fecha"), and the scale change log PluBalanza.log.
namespace MODULE1 {

// Journal actions, by the names the journal browser shows.
constexpr int16_t kLogNewPlu = 1;        // "Nuevo PLU"
constexpr int16_t kLogPrice = 2;         // "Cambio de Precio"
constexpr int16_t kLogDescription = 3;   // "Cambio de Descripción"
constexpr int16_t kLogDeleted = 4;       // "PLU Eliminado"
constexpr int16_t kLogCode = 5;          // "Cambio de Código"
constexpr int16_t kLogAlias = 6;         // "Modificación de Alias"
constexpr int16_t kLogStock = 7;         // "Modificación de Stock"
constexpr int16_t kLogWholeRecord = 8;   // "Edición Total"

// DataFile(0) with ".dbe" replaced by "Log.mdb".
QString PluLogPath();
// The journal's table, for every reader and writer of the database.
QStringList PluLogSchema();

// Adds one row. A busy journal is tried again; a missing one is first taken from
// yesterday's weekday backup (BackupPath), a damaged one moved aside and replaced by that
// copy, or by a new empty journal when there is none; today's rows are never overwritten.
// Nothing is shown; a row that still cannot be written is noted in AppVendal.log.
void Log_PluChange(int16_t action, const PluRecord& newRecord, const PluRecord& oldRecord);

// Appends "dd/mm/yy | code | text (22, left) | price (9, right)" and CR LF to
// PluBalanza.log (DataFile2(11)), creating it when missing; a wider price keeps its value
// (without its zero decimals, else whole). Failures reach the caller.
void Log_ScalePlu(const QString& code, const QString& text, const QString& price);

}  // namespace MODULE1
