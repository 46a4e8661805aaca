#include "core/Ansi.h"

#include <array>

namespace {

// 0x80-0x9F of Windows-1252. The five unassigned bytes keep their own code point,
// as Windows does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

namespace Ansi {

QChar decodeChar(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  if (b >= 0x80 && b <= 0x9F) return QChar(kHighControls[b - 0x80]);
  return QChar(b);
}

// 0x80-0x9F and every character outside the code page.
char encodeBeyondLatin1(QChar c) {
  const char16_t u = c.unicode();
  for (size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == u) return static_cast<char>(0x80 + i);
  return '?';
}

// Written straight into buffers of the final size: the data files are read and written a
// record at a time, tens of thousands of records at a go.
QByteArray encode(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  char* to = out.data();
  for (const QChar c : text) *to++ = encodeChar(c);
  return out;
}

QString decode(QByteArrayView bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* to = out.data();
  for (const char b : bytes) *to++ = decodeChar(b);
  return out;
}

}  // namespace Ansi
