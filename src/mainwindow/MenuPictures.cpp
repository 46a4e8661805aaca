/*
 * Paints the menu pictures in memory from a table, so no image files are loaded. Each row of the
 * table gives a key, a sign and a colour; draw() turns a row into a rounded tile with the sign in
 * white, and ImageList() collects the tiles under their keys. Adding a picture takes just a new
 * row. QPixmap needs a running GUI application, so the list cannot be built before that exists.
 */
#include "mainwindow/MenuPictures.h"

#include <QFont>
#include <QPainter>

namespace MenuPictures {
namespace {

// One row of the table. The colour is written without alpha, which is harmless because QColor
// built from a QRgb ignores alpha and is opaque.
struct Picture {
  const char* key;
  const char* sign;  // UTF-8
  QRgb colour;
};

// Colours by kind of action: files, sale, books and office, reports, system, folders, look, help.
constexpr QRgb kFile = 0x2e6da4, kSale = 0x3c8d2f, kBook = 0x8a5a2b, kReport = 0x6a3d9a, kSystem = 0x555555,
               kFolder = 0xc8901a, kLook = 0x1f8a8a, kHelp = 0x2a7fd4, kWarn = 0xb03030;

// Keys must be unique: QHash::insert replaces an earlier entry, so the later of two equal keys
// would win. Signs may repeat, as "$" does for "prec" and "money".
constexpr Picture kPictures[] = {
    {"save", "\xe2\x86\x93", kFile},       {"open", "\xe2\x86\x91", kFile},      {"undo", "\xe2\x86\xb6", kFile},
    {"leafs", "\xe2\x89\xa1", kFile},      {"min", "_", kSystem},                 {"close", "\xc3\x97", kWarn},
    {"closesys", "\xe2\x8a\x97", kWarn},   {"plus", "+", kSale},                  {"igual", "=", kSale},
    {"leaf", "\xe2\x86\xb5", kSale},                 {"x", "\xc3\x97", kSale},              {"c", "C", kSale},
    {"back", "\xe2\x86\x90", kSale},       {"void", "\xe2\x88\x85", kWarn},       {"percent", "%", kSale},
    {"suspend", "\xe2\x80\x96", kSale},    {"comb", "\xe2\x88\xaa", kSale},       {"prec", "$", kBook},
    {"calc", "\xc2\xb1", kBook},           {"book", "\xc2\xa7", kBook},           {"tel", "\xe2\x98\x8e", kBook},
    {"cupon", "\xe2\x9c\x82", kBook},      {"calendar", "31", kBook},             {"timer", "\xe2\x97\x94", kBook},
    {"person", "\xe2\x98\xba", kBook},     {"chat", "\xe2\x80\xa6", kBook},       {"clock", "\xe2\x97\xb7", kBook},
    {"money", "$", kSale},                 {"mail", "\xe2\x9c\x89", kBook},       {"3w", "W", kBook},
    {"memo", "\xe2\x9c\x8e", kBook},       {"info2", "i", kReport},               {"tkt", "#", kReport},
    {"print", "\xe2\x96\xa4", kReport},    {"cinta", "\xe2\x89\xa3", kReport},    {"opt", "\xe2\x9a\x99", kSystem},
    {"edit", "\xe2\x9c\x8e", kSystem},     {"reset", "\xe2\x86\xbb", kSystem},    {"net", "\xe2\x87\x84", kSystem},
    {"plug", "\xe2\x86\xaf", kSystem},     {"keyb", "\xe2\x8c\xa8", kSystem},     {"folder", "\xe2\x96\xad", kFolder},
    {"acc", "\xe2\x86\x97", kFolder},      {"reduc", "\xe2\x86\x99", kLook},      {"centrar", "\xe2\x8a\x95", kLook},
    {"float", "\xe2\x97\xb0", kLook},      {"texture", "\xe2\x96\xa6", kLook},    {"color", "\xe2\x97\x90", kLook},
    {"plu", "\xe2\x8c\x82", kLook},        {"bann", "\xe2\x86\x94", kLook},       {"help", "?", kHelp},
    {"inet", "@", kHelp},                  {"lamp", "!", kHelp},                  {"env", "\xe2\x9e\x9c", kSale},
};

QPixmap draw(const Picture& picture) {
  QPixmap tile(kSize, kSize);
  // A new QPixmap holds undefined pixels, so the corners outside the rounded shape must be cleared
  // first.
  tile.fill(Qt::transparent);
  QPainter painter(&tile);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(picture.colour));
  // Runs from 0.5 to 15.5 each way, which keeps the shape centred in the 16 pixels.
  painter.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 3, 3);
  QFont font(QStringLiteral("DejaVu Sans"));
  // Counts UTF-16 units after decoding, not bytes: an arrow of three bytes is one unit and gets 11
  // pixels, while "31" is two and gets 8 so that it fits.
  font.setPixelSize(QString::fromUtf8(picture.sign).size() > 1 ? 8 : 11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromUtf8(picture.sign));
  return tile;
}

}  // namespace

// Paints every tile again on each call, so a caller that needs the pictures often should keep the
// result.
QHash<QString, QPixmap> ImageList() {
  QHash<QString, QPixmap> list;
  for (const Picture& picture : kPictures) list.insert(QString::fromUtf8(picture.key), draw(picture));
  return list;
}

}  // namespace MenuPictures
