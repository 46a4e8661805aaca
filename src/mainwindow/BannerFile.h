#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// The scrolling banner of the sales window as Banner.dbe keeps it: one record of 556
// bytes, the same on every station (a slave reads the master's file).
struct BannerRecord {
  static constexpr int kLength = 556;
  static constexpr int kTextLength = 550;

  QString Text;          // blank-padded on file; trimmed when read
  int32_t BackColor = 0;  // the strip's colour number
  int16_t Speed = 0;      // the speed slider's position, 3 to 9

  QByteArray ToBytes() const;
  static BannerRecord FromBytes(const QByteArray& bytes);
};

namespace BannerFile {

// Record 1 of Banner.dbe; an absent file is created empty and reads as an empty banner.
BannerRecord Read();
// Stores the banner as record 1. Failures reach the caller.
void Write(const BannerRecord& banner);

}  // namespace BannerFile
