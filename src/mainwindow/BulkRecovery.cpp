#include "mainwindow/BulkRecovery.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QtEndian>

#include "core/Ansi.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

namespace BulkRecovery {

namespace {

// Where the activity log and the account-movement log ended.
struct LogEnd {
  qint64 activityRow = -1;  // the last row's; -1: unknown, no line is looked for
  QString movementFile;     // the local path of the day's log; empty: outside the folders of this start
  qint64 movementLength = 0;
};

// The ends of before named the day's movement log by its whole path, that of the folder the
// till then worked on; these name it by its place in the data folder (or the master's).
constexpr quint32 kPlacedEnd = 0x564c4550;  // "VLEP": never the high half of a row number

QString activityLogPath() { return M1.DataPath + u"Actividades.mdb"_s; }

QByteArray encodeEnd(const LogEnd& end) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << kPlacedEnd << end.activityRow << BulkJournal::PlaceOf(end.movementFile) << end.movementLength;
  return bytes;
}

// A whole path of before stands for the same day's log in the movement folder of this start:
// the folder it names may since have been moved, or copied, and is no longer the till's.
QString movementLogHere(const QString& wholePath) {
  if (wholePath.isEmpty()) return {};
  const QString today = PathMapper::ToLocal(SaleRecords::MovementLogPath());
  return QFileInfo(today).path() + u'/' + QFileInfo(wholePath).fileName();
}

LogEnd decodeEnd(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  LogEnd end;
  if (bytes.size() >= 4 && qFromBigEndian<quint32>(bytes.constData()) == kPlacedEnd) {
    in.skipRawData(4);
    QByteArray place;
    in >> end.activityRow >> place >> end.movementLength;
    end.movementFile = BulkJournal::PathAt(place).value_or(QString());
  } else {
    QString wholePath;
    in >> end.activityRow >> wholePath >> end.movementLength;
    end.movementFile = movementLogHere(wholePath);
  }
  return in.status() == QDataStream::Ok ? end : LogEnd{};
}

LogEnd logEndNow() {
  LogEnd end;
  ResumeNext([&] {
    Database log(activityLogPath(), SaleRecords::kActividadesSchema);
    end.activityRow = log.Select(u"SELECT coalesce(max(rowid), 0) FROM Main"_s).value(0).value(0).toLongLong();
  });
  end.movementFile = PathMapper::ToLocal(SaleRecords::MovementLogPath());
  end.movementLength = QFileInfo(end.movementFile).size();  // 0 for a day not begun
  return end;
}

// The station's and cashier's mark of the line: the operation's, or the setting's for a line
// of a journal of before.
QString markOf(const BulkWrite::LogLine& line) {
  return line.mark.isEmpty() ? SaleRecords::ActivityMark() : line.mark;
}

// The bytes of the movement log past `end`; nothing when it is no longer.
QByteArray movementBytesPast(const LogEnd& end) {
  QFile file(end.movementFile);
  if (end.movementFile.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() <= end.movementLength ||
      !file.seek(end.movementLength))
    return {};
  return file.readAll();
}

int activitiesPast(const LogEnd& end, const BulkWrite::LogLine& line) {
  if (end.activityRow < 0) return 0;
  int found = 0;
  ResumeNext([&] {
    Database log(activityLogPath(), {}, false);
    found = log.Select(u"SELECT count(*) FROM Main WHERE rowid > ? AND Actividad = ? AND Tipo = ?"_s,
                       {end.activityRow, SaleRecords::ActivityText(line.activity, markOf(line)), line.type})
                .value(0)
                .value(0)
                .toInt();
  });
  return found;
}

// The whole lines (with their line end) that end with the line's mark and text.
int movementsPast(const LogEnd& end, const BulkWrite::LogLine& line) {
  const QByteArray text = Ansi::encode(markOf(line) + line.movement);
  QList<QByteArray> lines = movementBytesPast(end).split('\n');
  lines.removeLast();  // what follows the last line end
  int found = 0;
  for (const QByteArray& written : lines) found += written.endsWith(text + '\r');
  return found;
}

// A movement line cut part way, past `end`: its bytes after the last line end go.
void dropCutMovement(const LogEnd& end) {
  const QByteArray past = movementBytesPast(end);
  if (past.isEmpty() || past.endsWith('\n')) return;
  QFile::resize(end.movementFile, end.movementLength + past.lastIndexOf('\n') + 1);
}

}  // namespace

void WriteAtStart() {
  try {
    BulkJournal::WritePending();
  } catch (const VbError& e) {
    // FinishAtStart tries again once the files are judged, and tells the failure then. No
    // file is judged by what is missing: each file's header goes after its records.
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (") +
                                                          BulkJournal::FileName() + QStringLiteral(")")); });
  }
}

void WriteLogLine(FrmMain& main, const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
  if (part == BulkWrite::LogPart::Activity)
    main.Write_Bkspc(line.activity, line.type, true, markOf(line));
  else
    main.Write_Bkspc_2(line.movement, markOf(line));
}

void WriteLogLineOrTell(FrmMain& main, const BulkWrite::LogLine& line, BulkWrite::LogPart part,
                        const QString& place) {
  try {
    WriteLogLine(main, line, part);
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), place);
    Prompt::MsgBox(e.message(u"en "_s + place), vbCritical);
  }
}

BulkWrite::LogPlaces LogPlaces() {
  return {[] { return encodeEnd(logEndNow()); },
          [](const QByteArray& end, const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
            return part == BulkWrite::LogPart::Activity ? activitiesPast(decodeEnd(end), line)
                                                        : movementsPast(decodeEnd(end), line);
          },
          [](const QByteArray& end, BulkWrite::LogPart part) {
            if (part == BulkWrite::LogPart::Movement) dropCutMovement(decodeEnd(end));
          }};
}

void FinishAtStart(FrmMain& main) {
  BulkJournal::FinishPending(
      [&main](const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
        ResumeNext([&] { WriteLogLine(main, line, part); });
      },
      [](const BulkJournal::Pending& pending) {
        // Codes an import added are found, and sold, from now on; those a deletion removed, or
        // an operation left in part, are not.
        if (pending.finished || pending.damaged || !pending.failure.isEmpty()) MODULE1::Load_CodeIndex(true);
        MODULE1::Play_Sound(1);
        Prompt::MsgBox(BulkJournal::Message(pending), pending.finished ? vbInformation : vbExclamation,
                       QStringLiteral("Vendal"));
      },
      LogPlaces());
}

}  // namespace BulkRecovery
