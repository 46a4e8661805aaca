/*
 * Builds and splits fixed-width command records and cuts a received byte stream into whole ones.
 */
#include "network/NetCommand.h"

#include "core/Ansi.h"
#include "core/VbFormat.h"

QString NetCommand::Record(const QString& word, const QString& sender, const QString& param) {
  return word.leftJustified(kWordWidth, QLatin1Char(' '), true) +
         sender.leftJustified(kSenderWidth, QLatin1Char(' '), true) + param + QLatin1Char(kTerminator);
}

// The parameter starts at character 38 (8 + 30) and keeps its blanks.
NetCommand NetCommand::Parse(const QString& piece) {
  return {Vb::Trim(piece.left(kWordWidth)), Vb::Trim(piece.mid(kWordWidth, kSenderWidth)),
          piece.mid(kWordWidth + kSenderWidth)};
}

QStringList TakeRecords(QByteArray& pending, const QByteArray& arrived, bool* overflowed) {
  pending += arrived;
  QStringList records;
  qsizetype start = 0;
  for (qsizetype end; (end = pending.indexOf(NetCommand::kTerminator, start)) >= 0; start = end + 1)
    records << Ansi::decode(pending.mid(start, end - start));
  // Here start lies just past the last terminator: "A|B|C" yields A and B and leaves C pending.
  pending.remove(0, start);
  const bool tooLong = pending.size() > kMostPendingBytes;
  if (tooLong) pending.clear();
  if (overflowed) *overflowed = tooLong;
  return records;
}
