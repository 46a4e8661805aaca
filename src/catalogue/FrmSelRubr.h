#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Seleccionar Lista de Rubros": the categories in two lists, the selectable ones in
// alphabetical order and the chosen ones in the chosen order. The caller names its
// purpose in M1.PrintPurpose; "Aceptar" leaves the selection string in M1.ParamStr and
// remembers the choice under the purpose's setting, anything else leaves "".
class FrmSelRubr : public QDialog {
  Q_OBJECT

 public:
  enum Button { Add, Remove, Accept, Cancel, Up, Down, AddAll, RemoveAll, SaveFile, OpenFile };

  explicit FrmSelRubr(QWidget* parent = nullptr);

  std::array<QListWidget*, 2> List1{};  // 0 selectable, 1 chosen
  std::array<QLabel*, 2> Label1{};
  std::array<QPushButton*, 10> Cmd{};

  void Cmd_Click(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildButtons();
  void fillSelectable();
  void applySaved(const QString& saved);
  void moveItem(QListWidgetItem* item, int toList);
  void moveAll(int fromList);
  bool moveChosen(int step);  // false when refused
  void listFocused(int list);
  void showCounts();
  QStringList chosenNames() const;
  void accept() override;
  void openFile();
  void saveFile();

  QString settingKey_;
};
