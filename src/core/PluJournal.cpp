#include "core/PluJournal.h"

#include <QFile>
#include <QFileInfo>

#include "core/Amounts.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"

namespace MODULE1 {
namespace {

constexpr int kBusyAttempts = 3;

// A missing copy leaves no file, and the journal is then created empty.
void restoreYesterday(const QString& journal) { CopyFileTo(YesterdaysCopy(QStringLiteral("PluLog.Mdb")), journal); }

// Kept beside the journal under a dated name, for whoever wants to rescue its rows.
void moveAside(const QString& journal) {
  const QString stem = journal.left(journal.size() - 4) + QStringLiteral(" Dañado ") +
                       Clock::Now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString aside = stem + QStringLiteral(".mdb");
  for (int n = 2; QFileInfo::exists(PathMapper::ToLocal(aside)); ++n) aside = stem + QStringLiteral(" (%1).mdb").arg(n);
  QFile::rename(PathMapper::ToLocal(journal), PathMapper::ToLocal(aside));
}

void insertRow(const QString& journal, int16_t action, const PluRecord& newRecord, const PluRecord& oldRecord) {
  Database db(journal, PluLogSchema());
  db.Exec(QStringLiteral("INSERT INTO Main (\"Acción\", \"Plu\", \"OldPlu\") VALUES (?, ?, ?)"),
          {action, newRecord.ToBytes(), oldRecord.ToBytes()});
}

// The price of a log line, right-aligned in nine characters: a wider one keeps its value,
// without its zero decimals, else whole and widening the line, never cut to nine.
QString priceField(const QString& price) {
  constexpr int kWidth = 9;
  const QString text = Vb::Trim(price);
  if (text.size() <= kWidth) return text.rightJustified(kWidth);
  return Amounts::InWidth(Vb::Currency::fromDouble(Vb::Val(text)), kWidth, Amounts::Fit::Stored).value_or(text).rightJustified(kWidth);
}

}  // namespace

QString PluLogPath() {
  const QString articleFile = DataFile(0);
  return articleFile.left(articleFile.size() - 4) + QStringLiteral("Log.mdb");
}

QStringList PluLogSchema() {
  return {QStringLiteral("CREATE TABLE IF NOT EXISTS Main (\"Acción\" INTEGER, \"Plu\" BLOB, \"OldPlu\" BLOB, "
                         "\"Fecha\" TEXT DEFAULT (strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime')))")};
}

void Log_PluChange(int16_t action, const PluRecord& newRecord, const PluRecord& oldRecord) {
  const QString journal = PluLogPath();
  if (!QFileInfo::exists(PathMapper::ToLocal(journal))) restoreYesterday(journal);
  int busy = 0;
  int repairs = 0;
  for (;;) {
    try {
      insertRow(journal, action, newRecord, oldRecord);
      return;
    } catch (const VbError& e) {
      if (e.number() == kDbLocked && ++busy < kBusyAttempts) continue;
      if (e.number() == kDbDamaged && repairs < 2) {
        // First yesterday's copy; should that be damaged too, a new journal.
        moveAside(journal);
        if (repairs++ == 0) restoreYesterday(journal);
        continue;
      }
      ResumeNext([&] { WriteAppLog(e.number(), QStringLiteral("Log_PluChange")); });
      return;
    }
  }
}

void Log_ScalePlu(const QString& code, const QString& text, const QString& price) {
  const QString separator = QStringLiteral(" | ");
  TextFile::TextWriter log(DataFile2(11), TextFile::TextWriter::Append);
  log.Print(Vb::Format(Clock::Today(), QStringLiteral("dd/mm/yy")) + separator + code + separator +
            AlignText(text, 22, kAlignLeft) + separator + priceField(price));
}

}  // namespace MODULE1
