/*
 * Turns the sales window's banner into one fixed-length record and back, and keeps it as record 1
 * of its file. Read and Write make their RecordFile anew at each call and hold nothing between
 * them.
 */
#include "mainwindow/BannerFile.h"

#include "core/DataFiles.h"
#include "core/RecordCodec.h"
#include "core/RecordFile.h"
#include "core/VbFormat.h"

namespace {
enum Offset { kText = 0, kBackColor = 550, kSpeed = 554 };
}  // namespace

QByteArray BannerRecord::ToBytes() const {
  RecordBuffer r(kLength);
  r.SetText(kText, kTextLength, Text);
  r.SetLong(kBackColor, BackColor);
  r.SetInteger(kSpeed, Speed);
  return r.bytes();
}

BannerRecord BannerRecord::FromBytes(const QByteArray& bytes) {
  // Cut or zero-filled to exactly 556 bytes, so that a short or empty record still has bytes at
  // each offset read below.
  const RecordBuffer r(bytes.leftJustified(kLength, '\0', true));
  BannerRecord banner;
  // An empty file reads as zeros: they pad the text as blanks do.
  QString text = r.Text(kText, kTextLength);
  while (text.endsWith(QChar(0))) text.chop(1);
  banner.Text = Vb::Trim(text);
  banner.BackColor = r.Long(kBackColor);
  banner.Speed = r.Integer(kSpeed);
  return banner;
}

namespace BannerFile {

BannerRecord Read() { return BannerRecord::FromBytes(RecordFile(MODULE1::DataFile2(7), BannerRecord::kLength).Get(1)); }

void Write(const BannerRecord& banner) { RecordFile(MODULE1::DataFile2(7), BannerRecord::kLength).Put(1, banner.ToBytes()); }

}  // namespace BannerFile
