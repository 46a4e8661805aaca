#pragma once
#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;

// One of the daily close's running lists, consignment sales or container deposits, as
// FrmX2::paramFrmVtasComision chooses: the user adds up selected lines and deletes lines;
// closing the window asks whether to keep the deletions and then rewrites the list.
// Created with new and shown modally; closing it unloads it.
class FrmVtasComision : public QDialog {
  Q_OBJECT

 public:
  explicit FrmVtasComision(QWidget* parent = nullptr);
  ~FrmVtasComision() override;

  QListWidget* List1;  // one item per line, in file order
  // "Eliminar Todo", "Eliminar Seleccionados", "Eliminar No Seleccionados", "Sumar Seleccionados"
  std::array<QPushButton*, 4> Command1{};

  void Command1_Click(int Index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void buildWindow();
  void Form_Load();
  void Form_Unload();
  void removeItems(bool selected);

  bool changed_ = false;
  bool unloaded_ = false;
};
