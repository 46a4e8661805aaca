#pragma once
#include <QStringList>

#include "reports/StationsReport.h"

// "Vendal - Informe X Global de Puntos de Venta": the day so far of every station of the
// network side by side, read once at load from each station's Diario.dbe through its
// share, with a total column. Loading it shows it, not modally; closing it unloads it.
class FrmX1Net : public StationsReport {
  Q_OBJECT

 public:
  explicit FrmX1Net(QWidget* parent = nullptr);
  ~FrmX1Net() override;

 private:
  void buildWindow();
  void Form_Load();
  void Load_Machine(const QStringList& names);
};
