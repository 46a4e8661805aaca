#pragma once
#include <QList>
#include <QMainWindow>
#include <QString>

#include "options/OptionFile.h"

class FrmOpciones;
class QAction;
class QMdiArea;
class QMenu;

// "Editor de Opciones de Vorantek Vendal": one options page for every other station of
// the network (each asked to export its settings first) and one for this station, shown
// last, on top. Its menus save a page as a settings configuration file (".cfg") and read
// one into a page, copy a group or a whole page and paste it by caption into another, and
// arrange the pages. When this station's page stored its values, closing the window
// restarts the program so that they take effect.
class MdiOptions : public QMainWindow {
  Q_OBJECT

 public:
  explicit MdiOptions(QWidget* parent = nullptr);

  bool FlagRestartVdl = false;  // restart the program when the window closes

  QMdiArea* Area;
  QAction* MnuFileOpen;
  QAction* MnuFileSave;
  QAction* MnuCopyGrupo;
  QAction* MnuCopyTodo;
  QAction* MnuCopyPegar;
  QAction* MnuWindow[3];  // Cascada, Arreglo horizontal, Arreglo vertical
  QMenu* MnuVentana;

  // The open pages, in creation order; the one the menus work on.
  QList<FrmOpciones*> Pages() const;
  FrmOpciones* ActivePage() const;
  // Makes a page the active one.
  void Activate(FrmOpciones* page);

  // Warns once of another station bearing this station's name (on activation).
  void Form_Activate();
  void MnuFileOpen_Click();
  void MnuFileSave_Click();
  void MnuCopyGrupo_Click();
  void MnuCopyTodo_Click();
  void MnuCopyPegar_Click();
  void MnuWindow_Click(int Index);
  // Closes every page, each asking its own question; false when one of them stays open.
  bool ClosePages();
  // After the pages closed: the window goes, and the program restarts when this station's
  // page stored its values.
  void Form_Unload();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void openPages();
  void addPage(const QString& station);
  void listPages();

  // What "Pegar" puts back: a group (its caption and node key) or, with the marker "*",
  // a whole page.
  struct CopyBuffer {
    QString marker;
    QString key;
    QList<OptionFile::CaptionValue> pairs;
  };
  CopyBuffer buffer_;
  bool duplicateName_ = false;
  bool closed_ = false;
};
