/*
 * Exercises the shortage list window: its tabs by date and by guide, the stock control tab, and
 * the editing, export, balance and printing reached from them. A test first fills ShortageBook or
 * the article file, then opens the window, which takes its list number and name from M1. Commands
 * are mostly sent straight to the key and click handlers, and their effect is read from the list
 * widgets, the book, the clipboard or the recorded printers. Prompts and modal forms need their
 * answers queued before the command that raises them.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "ShortageFixture.h"
#include "books/FrmFalt2.h"
#include "books/ShortageBook.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/RecordingPrinter.h"
#include "platform/Shell.h"
#include "printing/FrmPrint.h"
#include "support/TestEnvironment.h"

namespace {

class ShortageList : public ShortageTest {
 protected:
  void TearDown() override {
    // The recorder is global and a test may install one that refers to its own local variables, so
    // it is removed before the windows are unloaded.
    Shell::SetRecorder(nullptr);
    ShortageTest::TearDown();
  }
  // The list window on list `list`, as the quick entry hands it over.
  static FrmFalt2* open(int16_t list = 0, const QString& name = {}) {
    // Both values must be in M1 before the window is built. Form_Activate is called by hand
    // because the window is not shown here.
    M1.DialogResult = list;
    M1.ParamStr = name;
    auto* window = new FrmFalt2;
    window->Form_Activate();
    return window;
  }
  static QStringList lines(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  // The stock tab has a list and handler of its own; the other tabs share one handler that is told
  // the tab.
  static void ctrl(FrmFalt2& window, int tab, int16_t code) {
    if (tab == FrmFalt2::kStock) window.List2_KeyDown(code, KeyCodes::kCtrlMask);
    else window.List1_KeyDown(tab, code, KeyCodes::kCtrlMask);
  }
  static void add(const QString& guide, const QString& text, int list = 0) {
    ShortageBook::Add(guide, text, list, Clock::Today());
  }
  // A stock-control line: the description part filled up to 43 characters.
  static QString stockLine(const QString& description, const QString& packs) {
    return description.leftJustified(43) + packs;
  }
  static QString today() { return ShortageBook::Fecha(Clock::Today()); }
  // The print dialog answers "&Imprimir" with `copies` copies to `destination` (0 the
  // page printer, 1 the receipt printer).
  static void printTo(int destination, const QString& copies = "1") {
    // The handler runs later, when the print command opens the dialog, so it keeps its own copies
    // of both arguments.
    Modal::SetHandler("FrmPrint", [destination, copies](QWidget& form) {
      auto& print = static_cast<FrmPrint&>(form);
      print.Text1->setText(copies);
      print.Combo1->setCurrentIndex(destination);
      print.Command1_Click(0);
    });
  }
};

TEST_F(ShortageList, TheTabsShowTheListByDateAndByGuideWithItsName) {
  // This row belongs to the general list and must not appear when list 2 is opened.
  add("PAN", "Pan lactal");
  add("ACE", "Aceite de girasol", 2);
  add("ACE", "Aceitunas verdes", 2);
  add("LEC", "Leche entera", 2);
  FrmFalt2* window = open(2, "Lácteos");
  const QString d = today() + " ";
  EXPECT_EQ(lines(window->List1[0]),
            (QStringList{d + "ACE Aceite de girasol", d + "ACE Aceitunas verdes", d + "LEC Leche entera"}));
  EXPECT_EQ(lines(window->List1[1]), (QStringList{"ACE Aceite de girasol", "ACE Aceitunas verdes", "LEC Leche entera"}));
  EXPECT_EQ(window->Label3->text(), "Lácteos");
  EXPECT_EQ(window->SSTab1->currentIndex(), 0);
  EXPECT_EQ(window->List1[0]->currentRow(), 2);  // the last line
}

// Two rows with the same guide and text can be told apart only by the row Id that each list item
// carries in Qt::UserRole. Deleting in one tab must remove the item with that Id from the other
// tab too.
TEST_F(ShortageList, DeletingPairsTheTabsByRowEvenForIdenticalLines) {
  add("ZAN", "Zanahoria");
  add("ACE", "Aceite");
  add("ACE", "Aceite");
  FrmFalt2* window = open();
  const QList<ShortageBook::Shortage> before = ShortageBook::Rows(0);
  window->List1[1]->setCurrentRow(1);  // the second "Aceite" of the sorted tab
  const qint64 gone = window->List1[1]->item(1)->data(Qt::UserRole).toLongLong();
  ctrl(*window, 1, KeyCodes::vbKeyDelete);
  const QList<ShortageBook::Shortage> after = ShortageBook::Rows(0);
  ASSERT_EQ(after.size(), 2);
  for (const ShortageBook::Shortage& row : after) EXPECT_NE(row.Id, gone);
  QList<qint64> ids;
  for (QListWidget* list : window->List1)
    for (int i = 0; i < list->count(); ++i) ids << list->item(i)->data(Qt::UserRole).toLongLong();
  EXPECT_FALSE(ids.contains(gone));
  // Two rows are left, each shown once in both tabs.
  EXPECT_EQ(ids.size(), 4);
  EXPECT_EQ(window->List1[1]->currentRow(), 1);  // the new last line
  EXPECT_TRUE(window->List1[1]->item(1)->isSelected());
  Q_UNUSED(before);
}

TEST_F(ShortageList, EditingStoresTheGuideAndTextAsTyped) {
  add("AZU", "Azucar");
  add("ARR", "Arroz");
  FrmFalt2* window = open();
  window->List1[0]->setCurrentRow(0);
  prompts().expectInputBox("Editar el contenido de este ítem de la hoja de Faltantes", "XYZ Azúcar 1 kg");
  ctrl(*window, 0, 'E');
  // The edited row keeps its place in the book, so it is still the first.
  const ShortageBook::Shortage row = ShortageBook::Rows(0).first();
  EXPECT_EQ(row.Guia, "XYZ");
  EXPECT_EQ(row.Faltante, "Azúcar 1 kg");
  EXPECT_EQ(window->List1[0]->item(0)->text(), today() + " XYZ Azúcar 1 kg");
  EXPECT_EQ(lines(window->List1[1]), (QStringList{"ARR Arroz", "XYZ Azúcar 1 kg"}));
  EXPECT_EQ(prompts().shown().last().title, "Vendal");
  // An empty answer to the prompt leaves the row as it was.
  prompts().expectInputBox("Editar el contenido", "");
  ctrl(*window, 0, 'E');
  EXPECT_EQ(ShortageBook::Rows(0).first().Faltante, "Azúcar 1 kg");
}

TEST_F(ShortageList, TheTabsFollowTheSelectedRow) {
  add("ZAN", "Zanahoria");
  add("ACE", "Aceite");
  add("MAN", "Manteca");
  FrmFalt2* window = open();
  // Zanahoria is row 0 by date but row 2 by guide, so the selection has to follow the entry and
  // not the row number.
  window->List1[0]->setCurrentRow(0);  // Zanahoria, the last by guide
  window->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(window->List1[1]->currentItem()->text(), "ZAN Zanahoria");
  window->List1[1]->setCurrentRow(0);
  window->SSTab1->setCurrentIndex(0);
  EXPECT_EQ(window->List1[0]->currentItem()->text(), today() + " ACE Aceite");
}

TEST_F(ShortageList, TheStockControlListsTheArticlesBelowTheirMinimumWithThePacksToOrder) {
  FrmFalt2* window = open();
  window->SSTab1->setCurrentIndex(FrmFalt2::kStock);
  const QStringList stock = lines(window->List2);
  // Three of the fixture's six records qualify. Fideos has exactly its minimum of 10, Galletitas
  // has no minimum although its stock is negative, and the deleted record is passed over despite
  // its minimum of 5.
  ASSERT_EQ(stock.size(), 3);
  EXPECT_EQ(stock[0], stockLine("ARR ARROZ LARGO FINO", "[3x1u.] (7x1u.)"));
  EXPECT_EQ(stock[1], stockLine("AZU AZUCAR 1KG", "[0x6u.] (1x6u.)"));
  EXPECT_EQ(stock[2], stockLine("LEC (55) LECHE ENTERA 1L", "[0x6u.] (2x6u.)"));
  for (const QString& line : stock) EXPECT_EQ(line.indexOf('['), 43);
}

// Cost is per pack, so the oil adds 12 × 120 / 12 = 120.00. The flour's negative stock is reported
// but still counted, -2 × 12.37 = -24.74, and the total is 95.26.
TEST_F(ShortageList, TheBalanceTellsANegativeStockFirstAndThenTheValueAtCost) {
  PluRecord flour = stocked(7790000000607, "HAR", "HARINA 000", -2, 5, 1);
  flour.Costo = 12.37f;
  flour.UnidPack = 1;
  PluRecord oil = stocked(7790000000706, "ACE", "ACEITE", 12, 6, 12);
  oil.Costo = 120.00f;
  oil.UnidPack = 12;
  replaceArticles({flour, oil, stocked(7790000000805, "SAL", "SAL", 3, 0, 1)});
  // The amount in the message is written with this format, so it is fixed before the balance runs.
  M1.MoneyFormat = "0.00";
  FrmFalt2* window = open();
  prompts().expectMsgBox("Plu: (7790000000607) HARINA 000 registra un stock negativo. El resultado del balance "
                         "resultará inexacto debido a esta irregularidad");
  prompts().expectMsgBox("El valor al costo de las mercaderías en existencia a la fecha es de $95.26");
  window->Label1_Click(7);
  ASSERT_GE(prompts().shown().size(), 2);
  EXPECT_EQ(prompts().shown()[0].title, "Error");
  EXPECT_EQ(prompts().shown()[1].title, "Vendal");
}

TEST_F(ShortageList, ABalanceOverNoArticleIsZero) {
  replaceArticles({});
  M1.MoneyFormat = "0.00";
  FrmFalt2* window = open();
  prompts().expectMsgBox("El valor al costo de las mercaderías en existencia a la fecha es de $0.00");
  // The menu item starts the same balance as the link numbered 7.
  window->mnuStock_Click(3);
}

TEST_F(ShortageList, ChosenStockLinesAreCopiedToTheEndOfTheList) {
  add("PAN", "Pan", 3);
  FrmFalt2* window = open(3, "Almacén");
  window->SSTab1->setCurrentIndex(FrmFalt2::kStock);
  // The stock lines are sorted by guide, so rows 0 and 2 are the rice and the milk, and the sugar
  // between them is left out.
  window->List2->item(0)->setSelected(true);
  window->List2->item(2)->setSelected(true);
  window->Label1_Click(9);
  const QList<ShortageBook::Shortage> rows = ShortageBook::Rows(3);
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[1].Guia, "ARR");
  // The copy moves the first three characters into the guide and drops the blank after them, hence
  // the text from position 4 on.
  EXPECT_EQ(rows[1].Faltante, stockLine("ARR ARROZ LARGO FINO", "[3x1u.] (7x1u.)").mid(4));
  EXPECT_EQ(rows[2].Guia, "LEC");
  EXPECT_EQ(window->SSTab1->currentIndex(), 0);
  EXPECT_EQ(window->List1[0]->count(), 3);
  EXPECT_EQ(window->List1[0]->currentRow(), 2);
  // Guide and text joined again give back the whole stock line, now behind the date.
  EXPECT_EQ(window->List1[0]->item(2)->text(), today() + " " + stockLine("LEC (55) LECHE ENTERA 1L", "[0x6u.] (2x6u.)"));
  EXPECT_TRUE(ShortageBook::Rows(0).isEmpty());
}

TEST_F(ShortageList, TheExportPutsRealColumnsOnTheClipboardAndOpensTheTemplate) {
  add("PAN", "Pan lactal");
  // Stored the way the stock control copies a line, without the guide, which is kept in its own
  // field.
  add("LEC", stockLine("LEC (55) LECHE ENTERA 1L", "[0x6u.] (2x6u.)").mid(4));
  add("AZU", stockLine("AZU AZUCAR 1KG", "[0x6u.] (1x6u.)").mid(4));
  FrmFalt2* window = open();
  prompts().expectMsgBox("Los datos han sido copiados al portapapeles.");
  ctrl(*window, 0, 'X');
  // Each row ends in a carriage return and one more closes the text. A row without packs still has
  // its last tab, so the columns stay aligned.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "\tPan lactal\t\r55\tLECHE ENTERA 1L\t2x6u.\r\tAZUCAR 1KG\t1x6u.\r\r");

  QStringList opened;
  Shell::SetRecorder([&opened](const QString& path) {
    opened << path;
    return true;
  });
  // An empty file will do, because the recorder only notes the path and nothing really opens the
  // template.
  QFile sheet(TestEnvironment::localDataFile("Faltantes.xlt"));
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  sheet.close();
  ctrl(*window, 1, 'X');
  EXPECT_EQ(opened, QStringList{M1.DataPath + "Faltantes.xlt"});
  // The export follows the order of the tab it was called from, here by guide: AZU, LEC, PAN.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "\tAZUCAR 1KG\t1x6u.\r55\tLECHE ENTERA 1L\t2x6u.\r\tPan lactal\t\r\r");

  // A desktop that cannot open the template says so; the rows are on the clipboard still.
  Shell::SetRecorder([](const QString&) { return false; });
  prompts().expectMsgBox("Los datos han sido copiados al portapapeles, pero no se pudo abrir");
  ctrl(*window, 0, 'X');
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("\tPan lactal\t\r"));
}

TEST_F(ShortageList, TheListPrintsOnTheReceiptPrinterWithTickBoxes) {
  add("PAN", "Pan lactal");
  FrmFalt2* window = open();
  printTo(1);
  ctrl(*window, 0, 'I');
  const QString tape = this->tape();
  EXPECT_TRUE(tape.contains("-LISTADO DE FALTANTES-"));
  // The number of blanks before the tick box depends on the receipt width, so the pattern accepts
  // one or more.
  EXPECT_TRUE(tape.contains(QRegularExpression("Pan lactal +\\[  \\]")));
  EXPECT_EQ(QString(M1.PrintPurpose).trimmed(), "Listado de Artículos Faltantes.");
}

TEST_F(ShortageList, EscSavesTheTabShownForTheNextOpening) {
  FrmFalt2* window = open();
  window->SSTab1->setCurrentIndex(1);
  int16_t esc = KeyCodes::vbKeyEscape;
  window->Form_KeyDown(esc, 0);
  // The default "9" would come back if nothing had been saved, so it cannot be mistaken for the
  // stored tab.
  EXPECT_EQ(MODULE1::GetSett("TabStartFalt", "9"), "1");
  FrmFalt2* again = open();
  EXPECT_EQ(again->SSTab1->currentIndex(), 1);
}

}  // namespace

namespace {

// Covers the path from a real key event to the handler, which the direct calls in the other tests
// skip.
TEST_F(ShortageList, KeysPressedInTheShownWindowReachTheirList) {
  add("PAN", "Pan");
  add("SAL", "Sal");
  FrmFalt2* window = open();
  window->show();
  QListWidget* byDate = window->List1[0];
  byDate->setFocus();
  // Opening selects the last line, so Ctrl+Del removes Sal and leaves Pan.
  QTest::keyClick(byDate, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(lines(byDate), QStringList{today() + " PAN Pan"});
  EXPECT_EQ(ShortageBook::Rows(0).size(), 1);
  QTest::keyClick(byDate, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace

namespace {

TEST_F(ShortageList, ThePagePrinterPrintsEveryLineAndTheDateOncePerCopy) {
  add("PAN", "Pan lactal");
  add("ACE", "Aceite");
  QImage letterhead(100, 50, QImage::Format_RGB32);
  letterhead.fill(Qt::blue);
  letterhead.save(TestEnvironment::localDataFile("Membrete.bmp"), "BMP");
  FrmFalt2* window = open();
  RecordingPrinter paper;
  printTo(0, "2");
  ctrl(*window, 1, 'I');
  // Two copies are printed as two separate documents, so each line and the date turn up twice in
  // the recorded text.
  EXPECT_EQ(paper.endedDocuments, 2);
  const QStringList texts = paper.textStrings();
  const QString date = Clock::Today().toString("dd/MM/yyyy");
  EXPECT_EQ(texts.count("ACE Aceite"), 2);
  EXPECT_EQ(texts.count("PAN Pan lactal"), 2);
  EXPECT_EQ(texts.count(date), 2);
  // indexOf finds the first occurrence, so these two checks compare positions within the first
  // copy: the lines by guide, then the date.
  EXPECT_LT(texts.indexOf("ACE Aceite"), texts.indexOf("PAN Pan lactal"));
  EXPECT_LT(texts.indexOf("PAN Pan lactal"), texts.indexOf(date));
}

}  // namespace

namespace {

TEST_F(ShortageList, CtrlOOpensThePhoneOrganizerAfterItsAccessCheck) {
  QStringList shown;
  Modal::SetHandler("OrgTel", [&shown](QWidget& form) {
    shown << "OrgTel " + QString::number(M1.DialogResult);
    form.close();
  });
  FrmFalt2* window = open();
  // With "Libre" in every slot the organizer opens without asking for a code.
  M1.AccessRoles.fill("Libre");
  int16_t o = 'O';
  window->Form_KeyDown(o, KeyCodes::kCtrlMask);
  EXPECT_EQ(shown, QStringList{"OrgTel 0"});
  // Slot 2 now names a role, so the code form comes up first. Its answer "No" keeps the organizer
  // closed and the count at 1.
  M1.AccessRoles[2] = "Encargado";
  Modal::SetHandler("FrmCode", [](QWidget& form) {
    M1.AccessGranted = QStringLiteral("No");
    form.close();
  });
  // Set again so that the second call does not depend on what the first one left in the variable.
  o = 'O';
  window->Form_KeyDown(o, KeyCodes::kCtrlMask);
  EXPECT_EQ(shown.size(), 1);
}

}  // namespace

namespace {

TEST_F(ShortageList, TheLinkUnderThePointerTurnsWhiteAndTheTabControlTurnsThemBlack) {
  FrmFalt2* window = open();
  QEvent enter(QEvent::Enter);
  // The event is sent by hand, so the test needs neither a shown window nor a real pointer.
  QCoreApplication::sendEvent(window->Label1[7], &enter);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(window->Label1[i]->styleSheet(), i == 7 ? "color: white;" : "color: black;") << i;
  // Entering the tab control is what resets the links, including the one that was white.
  QCoreApplication::sendEvent(window->SSTab1, &enter);
  for (QLabel* link : window->Label1) EXPECT_EQ(link->styleSheet(), "color: black;");
}

TEST_F(ShortageList, TheListMenusPopUpWithTheirHiddenItems) {
  FrmFalt2* window = open();
  window->show();
  int16_t m = 'M';
  window->List1_KeyDown(0, m, 0);
  // The menu pops up without blocking, so the handler has returned while it is still open and the
  // test can look at it and close it.
  EXPECT_TRUE(window->mnuEditMenu->isVisible());
  window->mnuEditMenu->close();
  // Visibility here is a property of the menu item itself, so it can be read after the menu has
  // closed.
  EXPECT_FALSE(window->mnuEdit[1]->isVisible());
  EXPECT_EQ(window->mnuEdit[4]->text(), "E&xportar a MS Excel\tControl+X");
  int16_t ctrlM = 'M';
  window->List2_KeyDown(ctrlM, KeyCodes::kCtrlMask);
  EXPECT_TRUE(window->mnuStockMenu->isVisible());
  window->mnuStockMenu->close();
  EXPECT_FALSE(window->mnuStock[2]->isVisible());
  EXPECT_TRUE(window->mnuStock[4]->isSeparator());
  EXPECT_EQ(window->mnuStock[9]->text(), "Imprimir");
}

}  // namespace
