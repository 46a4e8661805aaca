#pragma once
#include <QByteArray>
#include <cstdint>

#include "core/FixedText.h"
#include "core/VbFormat.h"

// The article record of Plu.dbe and Papelera.dbe: 53 fields back to back in 289 bytes,
// little-endian. Dates are days since 30 December 1899 (0 for none), codes and groups
// are Currency holding whole numbers. Record 1 of both files is a header in this same
// layout (see PluHeader.h).
struct PluRecord {
  static constexpr int kLength = 289;
  // The records of a version 3.3 file hold the first 39 fields only.
  static constexpr int kLength33 = 235;

  float Margen = 0;              // margin factor; version in the header
  float Stock = 0;               // units in stock; next free record in the header
  double FechaPrecio = 0;        // last price change; last upgrade in the header
  FixedText<3> Guia;             // guide letters; "^^^" deleted, "@@@" slave code
  FixedText<20> DescCorta;       // receipt text
  float Precio = 0;
  float Precio2 = 0;             // 0 = none
  FixedText<30> DescLarga;
  int16_t Formato = 0;           // label format 0 to 9
  float Costo = 0;               // cost of a pack of UnidPack units
  float Costo2 = 0;
  float StockMin = 0;
  int16_t Dpto = 0;
  Vb::Currency Codigo;           // -1 in a deleted record
  Vb::Currency CodigoMaster;     // the master's code in a slave code record
  bool PrecioModif = false;      // the price-changed mark
  int16_t UnidPack = 0;
  double FechaStock = 0;         // Codebar.dbp's file time in the header
  float Pack = 0;
  int16_t UnidPackCodigo = 0;    // master units sold by one reading of a slave code
  Vb::Currency Alias;
  Vb::Currency Grupo;            // price group, 0 none
  double FechaCreacion = 0;
  double FechaUltVenta = 0;
  FixedText<20> Proveedor;
  float Descuento = 0;
  float VendidasPeriodo = 0;
  double FechaPrecioAnt = 0;
  int16_t UnidPackStock = 0;
  float PrecioAnt = 0;
  float CostoPedido = 0;         // a 32-bit integer in version 3.3 files
  int16_t VendidasHoy = 0;
  float MemoPrecio = 0;
  float MemoPrecio2 = 0;
  float MemoDescuento = 0;
  double FechaMemo = 0;
  float CostoDescAnt = 0;
  int16_t UnidPackAnt = 0;
  int16_t Seleccion = 0;         // -1 in the selection list
  int16_t ModoStockMin = 0;      // first field of version 3.4
  double FechaStockMin = 0;
  int16_t Reservado1 = 0;
  uint8_t Reservado2 = 0;
  uint8_t Reservado3 = 0;
  int16_t UnidBulto = 0;
  double FechaVendidas = 0;
  double FechaLectura = 0;       // last sale by a slave code
  int16_t VariacionCosto = 0;
  int16_t VariacionPrecio = 0;
  int32_t Reservado4 = 0;        // four reserved bytes, carried as they are
  float Vendidas = 0;
  int16_t Historial = 0;
  double FechaBaja = 0;          // set in the recycle bin's copy

  QByteArray ToBytes() const;
  // A short image reads as if padded with zeros, as a record past the end of a file does.
  static PluRecord FromBytes(const QByteArray& bytes);
  // The code field alone of the whole record image at `record` (kLength bytes).
  static Vb::Currency CodeOf(const char* record);
};
