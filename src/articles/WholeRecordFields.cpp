#include "articles/WholeRecordFields.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "core/VbFormat.h"

namespace WholeRecordFields {
namespace {

struct Box {
  const char* caption;
  int maxLength;
};

constexpr std::array<Box, kCount> kBoxes = {{
    {"PLU #:", 13},
    {"Master #:", 13},
    {"Indice:", 3},
    {"Descripcion Corta:", 20},
    {"Descripcion Completa:", 30},
    {"%", 5},
    {"Costo:", 7},
    {"Precio:", 7},
    {"Departamento #:", 2},
    {"Tipo de Impresion:", 1},
    {"Unidades por Bulto:", 2},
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

// The largest value a Currency field holds, in whole units.
constexpr double kCurrencyLimit = 922337203685477.0;

QString money(float value) { return Vb::Trim(Vb::Format(SingleValue(value), M1.MoneyFormat)); }
QString number(Vb::Currency value) { return Vb::CStr(value.toDouble()); }

// The value of a box, or nothing when the text's number is beyond every range.
std::optional<double> valueOf(const QString& text) {
  try {
    return Value(text);
  } catch (const VbError&) {
    return std::nullopt;
  }
}

std::optional<float> single(const QString& text) {
  const auto v = valueOf(text);
  if (!v || std::fabs(*v) > double(FLT_MAX)) return std::nullopt;
  return float(*v);
}

std::optional<int16_t> integer(const QString& text) {
  const auto v = valueOf(text);
  if (!v || std::fabs(*v) > 32768.0) return std::nullopt;
  try {
    return Vb::CInt(*v);
  } catch (const VbError&) {
    return std::nullopt;
  }
}

// Rounded to the nearest ten-thousandth, ties to even.
std::optional<Vb::Currency> currency(const QString& text) {
  const auto v = valueOf(text);
  if (!v || std::fabs(*v) > kCurrencyLimit) return std::nullopt;
  return Vb::Currency::fromRaw(std::llrint(*v * 10000.0));
}

}  // namespace

QString Caption(int box) { return QString::fromUtf8(kBoxes.at(box).caption); }

int MaxLength(int box) { return box == 3 ? M1.ShortDescLen : kBoxes.at(box).maxLength; }

double Value(const QString& text) { return Vb::Val(TypedNumber::WithDecimalPoint(text)); }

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
          SingleText(rec.Descuento),
          SingleText(rec.Pack),
          number(rec.Grupo),
          money(rec.Precio2),
          SingleText(rec.Stock),
          SingleText(rec.StockMin),
          QString::number(rec.UnidPackStock),
          QString::number(rec.UnidPackCodigo)};
}

std::optional<int> Store(const Texts& t, PluRecord& rec) {
  // Every box is read before any field changes, so a refused box leaves `rec` whole.
  const auto code = currency(t[0]);
  const auto master = currency(Vb::Right(t[1], 13));
  const auto margin = single(t[5]);
  const auto cost = single(t[6]);
  const auto price = single(t[7]);
  const auto dpto = integer(t[8]);
  const auto format = integer(t[9]);
  const auto units = integer(t[10]);
  const auto alias = currency(t[11]);
  const auto discount = single(t[12]);
  const auto pack = single(t[13]);
  const auto group = currency(t[14]);
  const auto price2 = single(t[15]);
  const auto stock = single(t[16]);
  const auto stockMin = single(t[17]);
  const auto unitsStock = integer(t[18]);
  const auto unitsCode = integer(t[19]);
  const std::array<bool, kCount> valid = {bool(code),     bool(master),     true,          true,
                                          true,           bool(margin),     bool(cost),    bool(price),
                                          bool(dpto),     bool(format),     bool(units),   bool(alias),
                                          bool(discount), bool(pack),       bool(group),   bool(price2),
                                          bool(stock),    bool(stockMin),   bool(unitsStock), bool(unitsCode)};
  for (int box = 0; box < kCount; ++box)
    if (!valid[box]) return box;

  rec.Codigo = *code;
  rec.CodigoMaster = *master;
  rec.Guia = t[2].toUpper();
  rec.DescCorta = MODULE1::FiscalSafeText(t[3]).toUpper();
  rec.DescLarga = t[4];
  rec.Margen = *margin;
  rec.Costo = *cost;
  rec.Precio = *price;
  rec.Dpto = *dpto;
  rec.Formato = *format;
  rec.UnidPack = *units;
  rec.Alias = *alias;
  rec.Descuento = *discount;
  rec.Pack = *pack;
  rec.Grupo = *group;
  rec.Precio2 = *price2;
  rec.Stock = *stock;
  rec.StockMin = *stockMin;
  rec.UnidPackStock = *unitsStock;
  rec.UnidPackCodigo = *unitsCode;
  return std::nullopt;
}

}  // namespace WholeRecordFields
