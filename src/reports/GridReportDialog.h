#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <functional>

class FlexGrid;

// A report window that shows its rows in a grid and exports them to a text file opened in
// the desktop's text viewer. It closes on Esc, paints the skin's texture and plays the
// closing sound once. Created with new, deleted when closed.
class GridReportDialog : public QDialog {
  Q_OBJECT

 public:
  FlexGrid* Grd = nullptr;

  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  explicit GridReportDialog(QWidget* parent);

  // The grid's rows below its heading row, as text.
  QList<QStringList> bodyRows() const;
  // Runs `write`, then opens `path`; a failed write is told as this window's export
  // button's failure and opens nothing.
  void exportAndOpen(const std::function<void()>& write, const QString& path);

  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool closed_ = false;
};
