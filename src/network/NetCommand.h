#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The command record that stations send one another: the command word padded with blanks
// to 8 characters, the sending station's name padded to 30, the parameter as it stands,
// and "|". On the wire each character is one Windows-1252 byte.
struct NetCommand {
  QString Word;    // without the padding blanks
  QString Sender;  // without the padding blanks
  QString Param;   // as it travelled

  static constexpr int kWordWidth = 8;
  static constexpr int kSenderWidth = 30;
  static constexpr char kTerminator = '|';

  // The record, terminator included; word and sender are cut to their widths.
  static QString Record(const QString& word, const QString& sender, const QString& param);
  // One record without its terminator; a short piece gives empty fields.
  static NetCommand Parse(const QString& piece);
};

// Takes every complete record out of what a link has received so far: `pending` holds the
// unterminated rest of earlier reads and keeps the rest of this one, so a record split
// over several reads is handled once, whole. A rest that grows past any sensible record
// without a terminator is dropped rather than kept without bound, and `overflowed`, when
// given, tells so: such a sender speaks no command records.
QStringList TakeRecords(QByteArray& pending, const QByteArray& arrived, bool* overflowed = nullptr);

constexpr qsizetype kMostPendingBytes = 65536;
