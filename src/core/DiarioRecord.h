#pragma once
#include <QByteArray>
#include <array>
#include <cstdint>

#include "core/VbFormat.h"

// The day's totals of a station: record 1 of Diario.dbe (1908 bytes, little-endian, no
// gaps), kept open as file number 2 for the whole run. It also carries the number the
// next receipt of the station will take.
struct DiarioRecord {
  static constexpr int kLength = 1908;
  static constexpr int32_t kLastReceiptNumber = 99999999;

  int32_t NumeroComprobante = 0;
  int64_t Reservado1 = 0;  // 8 reserved bytes, carried through unchanged
  std::array<Vb::Currency, 27> DptoImporte{};  // by department 0 to 26
  std::array<int32_t, 27> DptoUnid{};
  std::array<double, 27> DptoCant{};
  Vb::Currency GranTotal;
  Vb::Currency Descuentos;
  Vb::Currency Recargos;
  Vb::Currency TotalReceipts;         // plain fiscal receipts
  Vb::Currency TotalReceiptsFactura;  // receipt-invoices A and B
  Vb::Currency TotalFacturas;
  int16_t Comprobantes = 0;
  int16_t Receipts = 0;
  int16_t ReceiptsFactura = 0;
  int16_t Facturas = 0;
  std::array<Vb::Currency, 24> HoraImporte{};  // by clock hour
  std::array<double, 24> HoraClientes{};
  Vb::Currency Efectivo;
  Vb::Currency TarjetaCredito;
  Vb::Currency Cheque;
  Vb::Currency Cupones;
  Vb::Currency Credito;
  Vb::Currency MonedaExtranjera;
  Vb::Currency Reservado2;
  std::array<Vb::Currency, 100> CajeroImporte{};  // by cashier 0 to 99
  Vb::Currency IvaGeneral;
  Vb::Currency Retenciones;
  Vb::Currency CuentaCorrienteVenta;
  Vb::Currency CuentaCorrienteRecibido;
  Vb::Currency RetiroEfectivo;
  Vb::Currency IngresoEfectivo;
  Vb::Currency PagoProveedores;
  int32_t Migrado = 0;

  QByteArray ToBytes() const;
  // A short image (a new, empty file) reads as zeros.
  static DiarioRecord FromBytes(const QByteArray& bytes);

  // The receipt number after n: 99999999 is followed by 0.
  static int32_t NextReceiptNumber(int32_t n);
  // Cash in the drawer: sales less what went to accounts, plus the day's movements.
  Vb::Currency CashInDrawer() const;
  // The daily close starts the next day from nothing: every total and counter becomes 0;
  // the receipt number, department entry 0 and the reserved and migration fields stay.
  void ZeroDay();
};

// The day's sales of one scale employee: a 10-byte record of Personal2.dbe (record n
// for employee n - 1), kept open as file number 4.
struct Personal2Record {
  static constexpr int kLength = 10;

  int16_t Items = 0;
  float Importe = 0;

  QByteArray ToBytes() const;
  static Personal2Record FromBytes(const QByteArray& bytes);
};
