// The register window of identified customers: its keys, its file and a barcode sold
// from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/Module1State.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "sale/FrmRegCli.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"

namespace {

// The event is handled before sendEvent returns, so a test can check the result on the next line.
// It goes straight to `target`, whichever widget has the focus.
void pressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &event);
}

class IdentifiedCustomersWindow : public SaleWindowTest {
 protected:
  // Shown and active, as the modal register is: the sales window's menu keys are not
  // in force while it is.
  FrmRegCli& open() {
    window = new FrmRegCli(&main);
    window->show();
    QApplication::setActiveWindow(window);
    return *window;
  }
  // Reads the window opened last, so open() must come first.
  QStringList listed() const {
    QStringList names;
    for (int i = 0; i < window->List1->count(); ++i) names << window->List1->item(i)->text();
    return names;
  }
  // Raw bytes, so that the tests see the encoding and the line ends as they are on disk.
  static QByteArray stored() { return ArticleFixture::FileBytes("Clientes Identificados.dbe"); }
  static void store(const QByteArray& bytes) { ArticleFixture::WriteFileBytes("Clientes Identificados.dbe", bytes); }
  FrmRegCli* window = nullptr;
};

TEST_F(IdentifiedCustomersWindow, ANewNameTakesCapitalsAndItsAlphabeticalPlaceAndIsStoredAtTheClose) {
  // Out of order and with blank lines on purpose: the window must sort the two names on opening
  // and leave the blanks out of its count.
  store("Luis P\xe9rez\r\n\r\nAbel Ruiz\r\n\r\n");
  load();
  open();
  EXPECT_EQ(window->windowTitle(), "Pago con Cupones y Tarjetas de Crédito");
  EXPECT_EQ(window->Label3->text(), "2");
  EXPECT_EQ(listed(), QStringList({"Abel Ruiz", "Luis Pérez"}));
  // The answer is queued first, because the key press asks for the name before it returns.
  prompts().expectInputBox("Registrar Nuevo cliente con Identidad verificada:", "ana GÓMEZ");
  pressOn(window->Combo1, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(listed(), QStringList({"Abel Ruiz", "Ana Gómez", "Luis Pérez"}));
  EXPECT_EQ(window->List1->currentRow(), 1);
  // Three names are listed now, but the label keeps the count from the opening.
  EXPECT_EQ(window->Label3->text(), "2");
  // An empty answer adds no name.
  prompts().expectInputBox("Registrar Nuevo cliente con Identidad verificada:", "");
  pressOn(window->Combo1, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(window->List1->count(), 3);
  pressOn(window->Combo1, Qt::Key_Escape);
  // Escape writes the names in the order listed, with the blank lines gone.
  EXPECT_EQ(stored(), QByteArray("Abel Ruiz\r\nAna G\xf3mez\r\nLuis P\xe9rez\r\n"));
}

TEST_F(IdentifiedCustomersWindow, AnEditedNameKeepsItsPlaceUntilTheNextOpeningAndADeletionAsksFirst) {
  store("Abel Ruiz\r\nBeto Sosa\r\nCarla Vega\r\n");
  load();
  open();
  // Nothing is selected: edit and delete do nothing.
  pressOn(window->Combo1, Qt::Key_E, Qt::ControlModifier);
  pressOn(window->Combo1, Qt::Key_Delete, Qt::ControlModifier);
  // Down, pressed in the text box, moves the choice in the list from none to the first name and
  // copies it into the box.
  pressOn(window->Combo1, Qt::Key_Down);
  EXPECT_EQ(window->Combo1->text(), "Abel Ruiz");
  prompts().expectInputBox("Edición de nombre de Cliente", "ZULEMA díaz");
  pressOn(window->Combo1, Qt::Key_E, Qt::ControlModifier);
  // The new name stays in row 0 although Z sorts last, so the next Down reaches Beto Sosa in row
  // 1.
  EXPECT_EQ(listed(), QStringList({"Zulema Díaz", "Beto Sosa", "Carla Vega"}));
  pressOn(window->Combo1, Qt::Key_Down);
  prompts().expectMsgBox("Confirma que desea eliminar el nombre de este cliente?\n\nBeto Sosa", vbNo);
  pressOn(window->Combo1, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(window->List1->count(), 3);
  // The same question is answered no and then yes: the first answer must leave all three names,
  // the second takes out only Beto Sosa.
  prompts().expectMsgBox("Confirma que desea eliminar el nombre de este cliente?\n\nBeto Sosa", vbYes);
  pressOn(window->Combo1, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(listed(), QStringList({"Zulema Díaz", "Carla Vega"}));
  pressOn(window->Combo1, Qt::Key_Escape);
  // The literal is split after \xed because "a" is a hexadecimal digit too and would be read as
  // part of the escape.
  EXPECT_EQ(stored(), QByteArray("Zulema D\xed" "az\r\nCarla Vega\r\n"));
  // A second opening reads the file just written and sorts it, which moves Carla Vega ahead of
  // Zulema Díaz.
  open();
  EXPECT_EQ(listed(), QStringList({"Carla Vega", "Zulema Díaz"}));
}

TEST_F(IdentifiedCustomersWindow, ABarcodeSellsItsArticleAndTheRegisterIsStillWritten) {
  load();
  open();
  // The box also takes barcodes: Enter sells the article on the receipt behind, and no Escape is
  // needed for the register to be written.
  window->Combo1->setText("7790001000016");
  pressOn(window->Combo1, Qt::Key_Return);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_TRUE(cell(1, 2).contains("GASEOSA LIMA")) << cell(1, 2).toStdString();
  // The register has no names, so its file is empty, and its existence has to be checked apart
  // from its contents.
  EXPECT_TRUE(QFile::exists(PathMapper::ToLocal(M1.DataPath + "Clientes Identificados.dbe")));
  EXPECT_EQ(stored(), QByteArray());
}

TEST_F(IdentifiedCustomersWindow, TheViewMenuOpensTheRegister) {
  load();
  int shown = 0;
  Modal::SetHandler("FrmRegCli", [&shown](QWidget& form) {
    ++shown;
    // The Escape closes the register from within the handler.
    pressOn(static_cast<FrmRegCli&>(form).Combo1, Qt::Key_Escape);
  });
  main.mnuVer[8]->trigger();
  EXPECT_EQ(shown, 1);
  // Only the shortcut set on the menu entry is checked here, the entry itself being triggered
  // directly.
  EXPECT_EQ(main.mnuVer[8]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

}  // namespace
