#include "core/RecordFile.h"

#include <QFileInfo>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <cerrno>

#include "core/VbError.h"
#include "platform/PathMapper.h"

void RaiseOpenError(const QString& localPath, bool forReading) {
  const QFileInfo info(localPath);
  if (!QFileInfo(info.absolutePath()).isDir()) RaiseError(76);
  if (forReading && !info.exists()) RaiseError(53);
  RaiseError(75);
}

void RaiseWriteError(const QFileDevice& file) {
  if (file.error() == QFileDevice::ResourceError) throw DiskFull(file.fileName());  // Qt's report of a full disk
  RaiseError(57);
}

void RaiseWriteError(const QString& localPath, int error) {
  if (error == ENOSPC || error == EDQUOT) throw DiskFull(localPath);
  RaiseError(57);
}

namespace {

// Read and write when allowed, else read only (a shared file the station may only
// read still opens; writing it is then error 75). A missing file is created.
void openShared(QFile& file, const QString& platformPath) {
  file.setFileName(PathMapper::ToLocal(platformPath));
  if (file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return;
  if (QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
  RaiseOpenError(file.fileName(), false);
}

// One positioned read: no seek, no size query.
QByteArray readAt(QFile& file, qint64 offset, int count) {
  QByteArray bytes(count, Qt::Uninitialized);
  qint64 done = 0;
  while (done < count) {
    const ssize_t n = ::pread(file.handle(), bytes.data() + done, size_t(count - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseError(57);
    if (n == 0) break;
    done += n;
  }
  std::fill(bytes.begin() + done, bytes.end(), '\0');  // what lies past the end reads as zeros
  return bytes;
}

// One positioned write: no seek (an operation writes thousands of records). `reached` is
// where the file is known to reach, moved on by the write: only a write that starts past it
// asks the system for the file's size, a call that costs as much as the write itself.
void writeAt(QFile& file, qint64 offset, const QByteArray& bytes, qint64& reached) {
  if (!file.isWritable()) RaiseError(75);
  if (offset > reached) {
    reached = file.size();
    // Zero-fill explicitly: the system leaves a gap past the end undefined on some file systems.
    if (offset > reached && !file.resize(offset)) RaiseWriteError(file);
  }
  for (qint64 done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(file.handle(), bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // A write that puts down nothing has found the disk full.
    if (n <= 0) RaiseWriteError(file.fileName(), n < 0 ? errno : ENOSPC);
    done += n;
  }
  reached = qMax(reached, offset + bytes.size());
}

qint64 checkedPosition(qint64 position) {
  if (position < 1) RaiseError(63);
  return position;
}

}  // namespace

RecordFile::RecordFile(const QString& platformPath, int recordLength) : length_(recordLength) {
  if (recordLength <= 0) RaiseError(5);
  openShared(file_, platformPath);
}

QByteArray RecordFile::Get(int recordNumber) {
  const qint64 offset = (checkedPosition(recordNumber) - 1) * length_;
  const auto held = held_.constFind(recordNumber);
  QByteArray record = held != held_.constEnd() ? *held : readAt(file_, offset, length_);
  position_ = recordNumber + 1;
  return record;
}

QByteArray RecordFile::GetRange(int first, int count) {
  QByteArray records = readAt(file_, (checkedPosition(first) - 1) * length_, qMax(count, 0) * length_);
  for (auto held = std::as_const(held_).lowerBound(first); held != held_.constEnd() && held.key() < first + count; ++held)
    records.replace(qsizetype(held.key() - first) * length_, length_, *held);
  return records;
}

void RecordFile::Put(int recordNumber, const QByteArray& record) {
  const qint64 offset = (checkedPosition(recordNumber) - 1) * length_;
  if (record.size() > length_) RaiseError(59);
  if (holding_) {
    if (!file_.isWritable()) RaiseError(75);  // told now, not when the operation commits
    held_.insert(recordNumber, record.leftJustified(length_, '\0'));
  } else {
    writeAt(file_, offset, record.leftJustified(length_, '\0'), reached_);
  }
  position_ = recordNumber + 1;
}

void RecordFile::PutRange(int first, const QByteArray& records) {
  const qint64 offset = (checkedPosition(first) - 1) * length_;
  if (records.size() % length_ != 0) RaiseError(59);
  if (!holding_) return writeAt(file_, offset, records, reached_);
  if (!file_.isWritable()) RaiseError(75);
  for (qsizetype i = 0; i < records.size() / length_; ++i) held_.insert(first + int(i), records.mid(i * length_, length_));
}

QMap<int, QByteArray> RecordFile::Release() {
  holding_ = false;
  return std::exchange(held_, {});
}

void RecordFile::Seek(int recordNumber) { position_ = static_cast<int>(checkedPosition(recordNumber)); }

bool RecordFile::Flush() { return file_.isOpen() && ::fdatasync(file_.handle()) == 0; }

qint64 RecordFile::Lof() const { return file_.size(); }

int RecordFile::RecordCount() const { return static_cast<int>((Lof() + length_ - 1) / length_); }

BinaryFile::BinaryFile(const QString& platformPath) { openShared(file_, platformPath); }

QByteArray BinaryFile::ReadBytes(qint64 position, int count) {
  return readAt(file_, checkedPosition(position) - 1, qMax(count, 0));
}

void BinaryFile::WriteBytes(qint64 position, const QByteArray& bytes) {
  writeAt(file_, checkedPosition(position) - 1, bytes, reached_);
}

qint64 BinaryFile::Lof() const { return file_.size(); }
