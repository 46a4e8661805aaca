#pragma once
#include <QDialog>
#include <QList>
#include <array>

#include "articles/PluMap.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
namespace Vendal {
class Bar;
}

// "  Base de Datos PLU.dbe": the article file as a map of coloured cells, one per record
// (blue normal, white deleted, red orphan slave code, teal slave code, gray outside the
// articles), the counts of each kind and the size the file would have without its dead
// records. "Compactar" blocks the other stations, keeps a copy of the file, rewrites it
// without its dead records, deletes the code index and restarts the whole network.
// Shown without being modal; it unloads itself.
class FrmCompactPlu : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCompactPlu(QWidget* parent = nullptr);

  QTableWidget* Grd;                     // 51 columns: the row labels, then 50 records a row
  QLabel* Label1;                        // details of the pressed cell
  QFrame* SSPanel1;                      // the legend
  std::array<QFrame*, 4> Shape1{};       // swatches: normal, deleted, orphan, slave
  std::array<QLabel*, 4> SSPanel2{};     // the counts beside them
  QLabel* Label2;                        // the size line
  QLabel* Label3;                        // the progress word
  Vendal::Bar* Bar1;
  std::array<QPushButton*, 2> Command1{};  // 0 "Compactar", 1 "Cancelar"

  // 0 compacts (and restarts), 1 closes the window.
  void Command1_Click(int Index);
  // Shows the details of the grid's current cell.
  void Grd_MouseDown();
  // Ends in a restart of the system, unless the safety copy could not be made.
  void Compact_Plu();

  // Whether this station may compact: only one that owns its article file, that is any
  // but a slave that reads the master's (its CentralFiles(0) "Si"), since that slave would
  // compact the master's file into its own folder.
  static bool Offered();
  // How long the other stations get to close the article file after "BlockSlv" (tests
  // shorten it).
  static void SetSlaveWait(int milliseconds);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void buildLegend();
  void Form_Load();
  void paintMap(int nextFree);
  void showSizeLine(const QString& text);
  void setButtons(bool enabled);
  void unload();

  QList<PluMap::Cell> cells_;  // by record number - 1, every cell of the map
  bool busy_ = true;           // loading or compacting: the window cannot be closed
  bool unloading_ = false;
};
