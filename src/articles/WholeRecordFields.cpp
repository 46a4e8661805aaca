#include "articles/WholeRecordFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"

namespace WholeRecordFields {
namespace {

// A text box takes `characters` at most; a box of figures shows that many and takes every
// key typed into it, for its field to take or refuse by name: a figure cut to the box's
// length would be another figure, and a record's own figure loaded into a short box would
// be written back cut.
struct Box {
  const char* caption;
  int characters;
};

constexpr std::array<Box, kCount> kBoxes = {{
    {"PLU #:", 13},
    {"Master #:", 13},
    {"Indice:", 3},
    {"Descripcion Corta:", 20},
    {"Descripcion Completa:", 30},
    {"%", 9},
    {"Costo:", 11},
    {"Precio:", 11},
    {"Departamento #:", 6},
    {"Tipo de Impresion:", 6},
    {"Unidades por Bulto:", 6},
    {"Alias:", 13},
    {"Descuento %:", 13},
    {"Pack:", 13},
    {"Grupo:", 13},
    {"Precio 2:", 13},
    {"Stock:", 13},
    {"Stock Mín.:", 13},
    {"U/P/Stock:", 13},
    {"U/P/Código:", 13},
}};

QString money(float value) { return Vb::Trim(Vb::Format(SingleValue(value), M1.MoneyFormat)); }
QString number(Vb::Currency value) { return Vb::CStr(value.toDouble()); }
// A Single in the general format, which writes no exponent below 1E+15: a stock of a
// million shows as the figure the box takes back.
QString number(float value) { return Vb::CStr(SingleValue(value)); }

enum class Kind { Text, Code, Single, Whole };

Kind kindOf(int box) {
  switch (box) {
    case 2:
    case 3:
    case 4: return Kind::Text;
    case 0:
    case 1:
    case 11:
    case 14: return Kind::Code;
    case 8:
    case 9:
    case 10:
    case 18:
    case 19: return Kind::Whole;
    default: return Kind::Single;
  }
}

// Rounded to the nearest ten-thousandth, ties to even.
Vb::Currency currency(double value) { return Vb::Currency::fromRaw(std::llrint(value * 10000.0)); }

}  // namespace

QString Caption(int box) { return QString::fromUtf8(kBoxes.at(box).caption); }

int Characters(int box) { return box == 3 ? M1.ShortDescLen : kBoxes.at(box).characters; }

bool HoldsFigure(int box) { return kindOf(box) != Kind::Text; }

TypedNumber::Field FieldOf(int box) {
  QString name = box == 5 ? QStringLiteral("Margen") : Caption(box);  // the margin's caption is a bare "%"
  if (name.endsWith(u':')) name.chop(1);
  switch (kindOf(box)) {
    case Kind::Code: return {.name = name, .store = TypedNumber::Store::Currency};
    case Kind::Whole: return {.name = name, .store = TypedNumber::Store::Integer};
    default: return {.name = name, .store = TypedNumber::Store::Single};
  }
}

double SingleValue(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

QString SingleText(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return QString::fromLatin1(text, end - text).toUpper();
}

Texts Show(const PluRecord& rec) {
  return {number(rec.Codigo),
          rec.CodigoMaster.raw == 0 ? QString() : number(rec.CodigoMaster),
          Vb::Trim(rec.Guia),
          Vb::Trim(rec.DescCorta),
          Vb::Trim(rec.DescLarga),
          Vb::Trim(Vb::Format(SingleValue(rec.Margen), QStringLiteral("0.000"))),
          money(rec.Costo),
          money(rec.Precio),
          QString::number(rec.Dpto),
          QString::number(rec.Formato),
          QString::number(rec.UnidPack),
          number(rec.Alias),
          number(rec.Descuento),
          number(rec.Pack),
          number(rec.Grupo),
          money(rec.Precio2),
          number(rec.Stock),
          number(rec.StockMin),
          QString::number(rec.UnidPackStock),
          QString::number(rec.UnidPackCodigo)};
}

void Store(const Texts& t, const Figures& f, PluRecord& rec) {
  rec.Codigo = currency(f[0]);
  rec.CodigoMaster = currency(f[1]);
  rec.Guia = t[2].toUpper();
  rec.DescCorta = MODULE1::FiscalSafeText(t[3]).toUpper();
  rec.DescLarga = t[4];
  rec.Margen = float(f[5]);
  rec.Costo = float(f[6]);
  rec.Precio = float(f[7]);
  rec.Dpto = Vb::CInt(f[8]);
  rec.Formato = Vb::CInt(f[9]);
  rec.UnidPack = Vb::CInt(f[10]);
  rec.Alias = currency(f[11]);
  rec.Descuento = float(f[12]);
  rec.Pack = float(f[13]);
  rec.Grupo = currency(f[14]);
  rec.Precio2 = float(f[15]);
  rec.Stock = float(f[16]);
  rec.StockMin = float(f[17]);
  rec.UnidPackStock = Vb::CInt(f[18]);
  rec.UnidPackCodigo = Vb::CInt(f[19]);
}

}  // namespace WholeRecordFields
