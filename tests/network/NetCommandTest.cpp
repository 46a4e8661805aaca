/*
 * Pins down the text format stations exchange: a word of 8 characters, a sender of 30, a parameter
 * of free length and a closing bar. Record builds such a text, TakeRecords cuts arriving bytes
 * into records without their bar, and Parse splits one of those by position. TakeRecords keeps an
 * unfinished rest in the caller's buffer, so the same buffer has to be passed for each next piece.
 */
#include <gtest/gtest.h>

#include "network/NetCommand.h"
#include "support/TestEnvironment.h"

namespace {

TEST(NetCommandRecord, AParameterlessWordFromCaja2Is39Characters) {
  const QString record = NetCommand::Record("ReloadCB", "Caja 2", {});
  EXPECT_EQ(record, "ReloadCB" + QString("Caja 2") + QString(24, ' ') + "|");
  EXPECT_EQ(record.size(), 39);
}

// Fixed widths let the receiver split by position, so long values must be cut: LongerWordX keeps
// its first 8 characters, LongerWo, and the sender A follows directly with 29 blanks.
TEST(NetCommandRecord, WordAndSenderArePaddedOrCutTheParameterIsNot) {
  const struct {
    QString word, sender, param, expected;
  } cases[] = {
      {"ExecZ1", "Caja 2", "", "ExecZ1  Caja 2" + QString(24, ' ') + "|"},
      {"ReloadCB", QString(35, 'N'), "", "ReloadCB" + QString(30, 'N') + "|"},
      {"LongerWordX", "A", "", "LongerWoA" + QString(29, ' ') + "|"},
      {"IncNumTk", "Master", "42", "IncNumTkMaster" + QString(24, ' ') + "42|"},
      {"ModLista", "Master", "  Nuevo;5  ", "ModListaMaster" + QString(24, ' ') + "  Nuevo;5  |"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NetCommand::Record(c.word, c.sender, c.param), c.expected) << c.word.toStdString();
}

TEST(NetCommandRecord, AReceiverTrimsBlanksOfWordAndSenderOnly) {
  const NetCommand command = NetCommand::Parse("ExecZ1  " + QString("Caja 2").leftJustified(30) + " 12 ");
  EXPECT_EQ(command.Word, "ExecZ1");
  EXPECT_EQ(command.Sender, "Caja 2");
  EXPECT_EQ(command.Param, " 12 ");

  // A no-break space counts as white space for QString::trimmed, as a tab does, so this case would
  // fail if Parse used it.
  const QString marked = QChar(0xA0) + QString("Caja");
  const NetCommand tabbed = NetCommand::Parse("\tPluDirt" + marked.leftJustified(30));
  EXPECT_EQ(tabbed.Word, "\tPluDirt") << "a tab is no blank";
  EXPECT_EQ(tabbed.Sender, marked);

  const NetCommand shortPiece = NetCommand::Parse("PluD");
  EXPECT_EQ(shortPiece.Word, "PluD");
  EXPECT_TRUE(shortPiece.Sender.isEmpty());
  EXPECT_TRUE(shortPiece.Param.isEmpty());
}

TEST(TakeRecordsTest, CompleteRecordsLeaveAndTheUnterminatedRestWaits) {
  QByteArray pending;
  EXPECT_EQ(TakeRecords(pending, "PluDirty|ReloadCB|"), (QStringList{"PluDirty", "ReloadCB"}));
  EXPECT_TRUE(pending.isEmpty());

  EXPECT_EQ(TakeRecords(pending, "ClrLNStr|NewNe"), QStringList{"ClrLNStr"});
  EXPECT_EQ(pending, "NewNe");
  // The buffer now holds NewNetCl, a whole word but no bar, so nothing is handed out yet.
  EXPECT_TRUE(TakeRecords(pending, "tCl").isEmpty());
  EXPECT_EQ(TakeRecords(pending, "Master;Caja 3|"), QStringList{"NewNetClMaster;Caja 3"});
  EXPECT_TRUE(pending.isEmpty());

  // Empty records are returned, not skipped.
  EXPECT_EQ(TakeRecords(pending, "||"), (QStringList{"", ""}));
}

TEST(TakeRecordsTest, BytesAreWindows1252) {
  QByteArray pending;
  EXPECT_EQ(TakeRecords(pending, "SendMemo\x80 caf\xE9|"), QStringList{"SendMemo€ café"});
}

TEST(TakeRecordsTest, ARestWithoutATerminatorIsNotKeptWithoutBound) {
  QByteArray pending;
  EXPECT_TRUE(TakeRecords(pending, QByteArray(kMostPendingBytes, 'x')).isEmpty());
  EXPECT_EQ(pending.size(), kMostPendingBytes);
  // The limit itself is still allowed; going past it discards the entire rest, so the next bytes
  // are read as a fresh record.
  EXPECT_TRUE(TakeRecords(pending, "xx").isEmpty());
  EXPECT_TRUE(pending.isEmpty());
  EXPECT_EQ(TakeRecords(pending, "PluDirty|"), QStringList{"PluDirty"});
}

}  // namespace
