#pragma once
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>

// The error a failed open of the Linux path `localPath` raises: 76 when its folder is
// missing, 53 when a file to read is missing, else 75 (access denied, a folder...).
[[noreturn]] void RaiseOpenError(const QString& localPath, bool forReading);
// The error of a failed write to `file`: 61 naming the file when the disk is full, else 57.
[[noreturn]] void RaiseWriteError(const QFileDevice& file);
// The error of a write to the Linux path `localPath` that the system refused with `error`
// (errno): 61 when the disk is full, else 57.
[[noreturn]] void RaiseWriteError(const QString& localPath, int error);

// A data file of fixed-length records addressed by 1-based record number, as the till
// has always opened them for random access. Opening creates a missing file; every
// failure is a VbError (5 bad record length, 59 record too long, 63 bad record number,
// 75 access denied, 76 folder missing, 57 or 61 on a failed write).
//
// The file is read and written without a buffer of our own: another station or another
// window may change it between two reads, and each Put reaches the system at once.
class RecordFile {
 public:
  RecordFile(const QString& platformPath, int recordLength);
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // A record past the end of the file reads as zeros and leaves the file as it is.
  QByteArray Get(int recordNumber);
  QByteArray Get() { return Get(position_); }
  // Records `first` to `first + count - 1` back to back, read at once (a pass over the
  // file); those past the end read as zeros. The position is left as it was.
  QByteArray GetRange(int first, int count);
  // A short record is padded with zeros; writing past the end zero-fills the gap.
  void Put(int recordNumber, const QByteArray& record);
  void Put(const QByteArray& record) { Put(position_, record); }
  // Whole records from `first` on, back to back, written at once. The position is left as it was.
  void PutRange(int first, const QByteArray& records);

  // The record the next Get() or Put() without a number uses: the one after the last
  // record read or written, 1 at the start.
  void Seek(int recordNumber);
  int Seek() const { return position_; }

  // What was written reaches the disk; false when it could not be made to.
  bool Flush();

  // While held, Put keeps the records in memory and Get reads them back from there, so
  // that an operation's writes can reach the file together (see BulkWrite). Release ends
  // the hold and hands the records over, by record number; none is written.
  void Hold() { holding_ = true; }
  bool Holding() const { return holding_; }
  QMap<int, QByteArray> Release();

  // Of the file on disk: records held are not counted.
  qint64 Lof() const;
  int RecordCount() const;  // partial last record included
  int RecordLength() const { return length_; }
  QString LocalPath() const { return file_.fileName(); }

 private:
  QFile file_;
  qint64 reached_ = 0;  // the file reaches at least here: the size last asked for, or the end of a write
  int length_;
  int position_ = 1;
  bool holding_ = false;
  QMap<int, QByteArray> held_;
};

// A file read and written as a stream of bytes at 1-based byte positions.
// Opening creates a missing file; errors as RecordFile.
class BinaryFile {
 public:
  explicit BinaryFile(const QString& platformPath);
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;

  // Bytes past the end of the file read as zeros.
  QByteArray ReadBytes(qint64 position, int count);
  // Writing past the end zero-fills the gap.
  void WriteBytes(qint64 position, const QByteArray& bytes);
  qint64 Lof() const;

 private:
  QFile file_;
  qint64 reached_ = 0;  // as RecordFile's
};
