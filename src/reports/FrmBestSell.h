#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QWidget;

// The best sellers of the last statistics period, by category, for the whole catalogue
// or one category (the scope the catalogue sets in its paramFrmBestSell before opening
// it), printed on the page printer in one or two columns. It reads the statistics when it
// loads and writes nothing. Created with new and shown without being modal.
class FrmBestSell : public QDialog {
  Q_OBJECT

 public:
  explicit FrmBestSell(const QString& scope, QWidget* parent = nullptr);

  QWidget* Picture1;  // the print bar
  QPushButton* Command1;
  std::array<QRadioButton*, 2> Option1{};  // "1 Col.", "2 Col."
  QListView* List1;  // the display list; its lines are in List1->model()
  std::array<QLabel*, 2> Label1{};  // "Espere por favor..." and its shadow

  // False when the statistics file does not exist.
  bool Load_BestSellers(const QString& path);
  void Print_BestSellers();
  void List1_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  QStringListModel* lines_;
  QString scope_;
  QString category_;  // the last category listed, named in the print
};
