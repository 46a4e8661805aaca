// The catalogue at the till: opened by letters typed on the sales window, selling from
// its lists into the sale, the short-code search, and its keys kept from the sales
// window's menus.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "catalogue/FrmBusq.h"
#include "catalogue/FrmSearch.h"
#include "controls/ComboAuto.h"
#include "core/Module1State.h"
#include "platform/Modal.h"
#include "platform/SettingsStore.h"
#include "sale/FrmBloq.h"
#include "support/ArticleFixture.h"
#include "support/CatalogueFixture.h"
#include "support/Keyboard.h"
#include "support/RecordingSound.h"
#include "support/SaleWindow.h"
#include "support/WindowFit.h"

using CatalogueFixture::Article;

namespace {

QList<PluRecord> shelf() {
  QList<PluRecord> records = {Article(1234, "AAG", "GALLETITAS", 2.5f), Article(12, "BBA", "AGUA", 1),
                              Article(7790001230012, "BBS", "SODA", 1.5f), Article(1200, "BBT", "TONICA", 3),
                              Article(4321, "BBU", "UNICA", 4)};
  for (int i = 1; i <= 8; ++i) records << Article(100 + i, "AAA", QStringLiteral("ACEITE %1").arg(i), float(i));
  return records;
}

class CatalogueSaleTest : public SaleWindowTest {
 public:
  void SetUp() override {
    SaleWindowTest::SetUp();
    CatalogueFixture::WriteCategoryFile({"AA,ALMACEN", "BB,BEBIDAS"});
    Modal::SetHandler("FrmBloq", [this](QWidget& form) {
      notices << static_cast<FrmBloq&>(form).Label1->text();
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(&form, &esc);
    });
  }

  FrmBusq& busq() { return FrmBusq::Instance(); }
  // The window in front, its activation handled. (A tool window counts as active while its
  // owner is, so the application's active window is what tells.)
  void waitActive(QWidget& window) {
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
        << window.objectName().toStdString();
  }
  // A key as the cashier presses it: to the control with the focus.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  }
  void type(const QString& letters) {
    for (QChar c : letters) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      QTest::keyClick(focus, c.toLatin1());
    }
  }
  // The catalogue on show and active, on list `letters`.
  void openList(const QString& letters) {
    busq().Show();
    waitActive(busq());
    type(letters);
  }
  void shortCode(const QString& digits) {
    keypad(digits);
    press(Qt::Key_exclamdown, Qt::NoModifier, QStringLiteral("¡"));
  }
  QString selectedLine() { return busq().Shown()->List(busq().Shown()->ListIndex()); }

  QStringList notices;
  RecordingSound sound;
};

}  // namespace

TEST_F(CatalogueSaleTest, GuideLettersOnTheSalesWindowSelectAndEnterSells) {
  load(shelf());
  waitActive(main);
  press(Qt::Key_A, Qt::NoModifier, "a");
  waitActive(busq());
  EXPECT_EQ(busq().Label1->text(), "A");  // the letter typed on the sales window
  type("ag");
  EXPECT_EQ(M1.ShownList, 1);
  EXPECT_EQ(selectedLine().left(3), "AAG");
  key(Qt::Key_Return);
  EXPECT_EQ(row(1).mid(0, 3), (QStringList{"1234", "1", "GALLETITAS          "}));
  EXPECT_TRUE(recoveryFile().contains("1234,1,GALLETITAS"));
  waitActive(main);  // the sale is back in front
}

// A letter typed on the sales window opens the catalogue with it as its guide letter; a scan
// typed after it, once the catalogue is up or in the same burst of keys (the keyboard's keys
// queued for the sales window that had the keyboard), is the sale's, every digit of it: the
// catalogue hands its first digit to the sales window, which takes the rest.
TEST_F(CatalogueSaleTest, AScanTypedAfterALetterSellsWhole) {
  const struct {
    bool burst;
    QString code;
    QString description;
  } cases[] = {{false, "7790001230012", "SODA"}, {true, "7790001230029", "LIMONADA"}};
  load(shelf() << Article(7790001230029, "BBL", "LIMONADA", 2));
  main.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burst ? "in one burst" : "once the catalogue is up");
    waitActive(main);
    const int line = main.Linea;
    if (c.burst) {
      QueueKeyThroughTheWindowSystem(main.windowHandle(), Qt::Key_B, {}, "b");
      QueueKeysThroughTheWindowSystem(main.windowHandle(), c.code + "\r");
    } else {
      press(Qt::Key_B, Qt::NoModifier, "b");
      waitActive(busq());
      type(c.code);
      key(Qt::Key_Return);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.Linea > line || !notices.isEmpty(); }));
    EXPECT_EQ(notices, QStringList());
    EXPECT_EQ(row(line).mid(0, 3), (QStringList{c.code, "1", c.description.leftJustified(20)}));
  }
}

// A letter typed in the second after the start, before the start's one-shot work has built
// the lists: the catalogue opens on them and stays up. The build a second later took it away
// again, and the letters typed after went to the sales window.
TEST_F(CatalogueSaleTest, ALetterTypedAsTheTillStartsOpensTheCatalogueOnItsListsAndItStaysUp) {
  deferredStartupWork = false;
  load(shelf());
  main.show();
  waitActive(main);
  ASSERT_TRUE(main.TmrKey->isActive()) << "the start's one-shot work is still to come";
  QueueKeyThroughTheWindowSystem(main.windowHandle(), Qt::Key_A, {}, "a");
  ASSERT_TRUE(QTest::qWaitFor([this] { return !main.TmrKey->isActive(); })) << "the one-shot work has run";
  waitActive(busq());
  EXPECT_EQ(busq().Label1->text(), "A");
  type("ag");
  EXPECT_EQ(selectedLine().left(3), "AAG");
  key(Qt::Key_Return);
  EXPECT_EQ(row(1).mid(0, 3), (QStringList{"1234", "1", "GALLETITAS          "}));
}

// The catalogue window on show: its toolbar with its pictures, and the list opened with
// its lines where the cashier sees them.
TEST_F(CatalogueSaleTest, TheWindowOnShowHasItsPicturesAndItsListsLines) {
  load(shelf());
  waitActive(main);
  press(Qt::Key_A, Qt::NoModifier, "a");
  waitActive(busq());
  type("aa");
  CatalogueList* list = busq().Shown();
  ASSERT_EQ(list->ListCount(), 9);
  for (QAction* button : busq().Toolbar1->actions()) EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
  QCoreApplication::processEvents();
  SaveScreenshot(&busq(), "FrmBusq");
  for (int line = 0; line < 3; ++line)
    EXPECT_EQ(list->indexAt(list->visualItemRect(list->item(line)).center()).data().toString(), list->List(line));
}

TEST_F(CatalogueSaleTest, LettersDoNothingWhileTheListsLoad) {
  load(shelf());
  sound.clear();
  M1.ListsLoading = true;
  press(Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_FALSE(busq().isVisible());
  EXPECT_TRUE(sound.played().isEmpty());
  main.Form_KeyDown('B', 2);  // nor the search dialog (none is expected)
  main.mnuVer_Click(0);
  EXPECT_FALSE(busq().isVisible());
}

TEST_F(CatalogueSaleTest, TakingALineBindsThePendingShortCodeAndSellsWithAnySellKey) {
  set("KeyAsign1", "187");  // the sell key is no longer keypad +
  load(shelf());
  const struct {
    const char* how;
    int line;
    std::function<void(CatalogueSaleTest&)> take;
  } ways[] = {
      {"Enter", 7, [](CatalogueSaleTest& t) { t.key(Qt::Key_Return); }},
      {"Shift+Enter", 6, [](CatalogueSaleTest& t) { t.key(Qt::Key_Return, Qt::ShiftModifier); }},
      {"double click", 5,
       [](CatalogueSaleTest& t) {
         CatalogueList* list = t.busq().Shown();
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(5)).center());
       }},
  };
  int row = 1;
  for (const auto& way : ways) {
    openList("aa");
    busq().Shown()->SetListIndex(way.line);
    M1.PendingShortCode = 25;
    way.take(*this);
    EXPECT_EQ(SettingsStore::Get("CodeBrev", "0025"), QString::number(way.line)) << way.how;
    EXPECT_EQ(M1.PendingShortCode, 0) << way.how;
    EXPECT_EQ(cell(row, 2).trimmed(), QStringLiteral("ACEITE %1").arg(way.line + 1)) << way.how;
    ++row;
  }
}

TEST_F(CatalogueSaleTest, SecondPriceKeyFromTheCatalogue) {
  load(shelf());
  openList("aa");
  const bool before = main.OptPrecio2->isChecked();
  int16_t keyCode = 47;
  busq().Form_KeyDown(keyCode, 2);  // KeyAsign5 559: Ctrl + key 47
  EXPECT_NE(main.OptPrecio2->isChecked(), before);
  waitActive(main);
}

TEST_F(CatalogueSaleTest, EscReturnsToTheSaleAndForgetsThePendingCode) {
  load(shelf());
  openList("aa");
  M1.PendingShortCode = 12;
  key(Qt::Key_Escape);
  EXPECT_EQ(M1.PendingShortCode, 0);
  EXPECT_FALSE(busq().isVisible());
  waitActive(main);
}

TEST_F(CatalogueSaleTest, CatalogueKeyOpensItAsItWasAndCtrlAtTheLastArticle) {
  load(shelf());
  openList("bb");
  key(Qt::Key_Escape);
  waitActive(main);
  press(Qt::Key_Ccedilla, Qt::NoModifier, "ç");  // KeyAsign7
  waitActive(busq());
  EXPECT_EQ(M1.ShownList, 2);  // as it was
  key(Qt::Key_Escape);
  waitActive(main);
  sell("4321");
  press(Qt::Key_Ccedilla, Qt::ControlModifier);
  waitActive(busq());
  EXPECT_EQ(selectedLine().mid(6, 5), "UNICA");  // the article last sold
  EXPECT_EQ(M1.ParamStr, "");
}

TEST_F(CatalogueSaleTest, PriceListItemOpensTheCatalogue) {
  load(shelf());
  main.mnuVer[0]->trigger();
  waitActive(busq());
  EXPECT_EQ(main.mnuVer[0]->text(), "Lista de &Precios");
  EXPECT_EQ(main.mnuVer[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
}

// The catalogue's Ctrl keys are its own: the sales window's menu shortcuts on the same
// keys (Ctrl+L, Ctrl+P, Ctrl+T, ...) never fire while it is active.
TEST_F(CatalogueSaleTest, CatalogueKeysNeverReachTheSalesMenus) {
  load(shelf());
  openList("bb");
  Modal::SetHandler("FrmTotal", [](QWidget& form) { form.close(); });  // Ctrl+T's own window
  int fired = 0;
  QObject scope;
  for (QAction* item : main.findChildren<QAction*>())
    if (!item->shortcut().isEmpty()) QObject::connect(item, &QAction::triggered, &scope, [&fired] { ++fired; });
  // Ctrl+E opens the description editor of the selected article, which is left at once.
  Modal::SetHandler("FrmChangeDesc", [](QWidget& form) { static_cast<QDialog&>(form).reject(); });
  int priceWindows = 0;  // Ctrl+P is the catalogue's own price window
  Modal::SetHandler("FrmPrec", [&priceWindows](QWidget&) { ++priceWindows; });
  for (Qt::Key letter : {Qt::Key_E, Qt::Key_P, Qt::Key_T, Qt::Key_Y, Qt::Key_D, Qt::Key_L}) key(letter, Qt::ControlModifier);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(priceWindows, 1);
  EXPECT_EQ(M1.ShownList, 0);  // Ctrl+L showed the category index
  EXPECT_EQ(busq().lstrubr->item(0)->text(), "       ============= INDICE GENERAL DE RUBROS ==========");
}

TEST_F(CatalogueSaleTest, ShortCodeListsTheCodesEndingInTheDigits) {
  load(shelf());
  shortCode("12");
  waitActive(busq());
  const int16_t found = M1.RubroCount + 2;
  EXPECT_EQ(M1.ShownList, found);
  ASSERT_EQ(busq().Shown()->ListCount(), 2);  // 12 and 7790001230012, not 1200
  EXPECT_EQ(busq().Shown()->List(0).mid(6, 4), "AGUA");
  EXPECT_EQ(busq().Shown()->List(1).mid(6, 4), "SODA");
  EXPECT_EQ(busq().Shown()->ListIndex(), 0);
  EXPECT_EQ(M1.PendingShortCode, 12);
  EXPECT_EQ(main.LblIntro->text(), "");
  EXPECT_EQ(busq().lstrubr->item(0)->text(),
            ("    | --- RESULTADOS DE LA BÚSQUEDA: " + QString("-").repeated(49)).left(63));
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  EXPECT_EQ(SettingsStore::Get("CodeBrev", "0012"), "1");
  EXPECT_EQ(cell(1, 0), "7790001230012");
  waitActive(main);

  shortCode("0012");
  waitActive(busq());
  EXPECT_EQ(busq().Shown()->ListIndex(), 1);  // the line chosen last time
}

TEST_F(CatalogueSaleTest, ShortCodeOfOneArticleSellsIt) {
  load(shelf());
  shortCode("4321");
  EXPECT_EQ(cell(1, 0), "4321");
  EXPECT_EQ(M1.PendingShortCode, 0);
  EXPECT_EQ(main.LblIntro->text(), "");
  EXPECT_TRUE(notices.isEmpty());
}

TEST_F(CatalogueSaleTest, ShortCodeWithoutMatchIsNotEnabled) {
  load(shelf());
  shortCode("9999");
  EXPECT_EQ(notices, QStringList{"Este artículo no está habilitado"});
  EXPECT_EQ(main.LblIntro->text(), "");
  EXPECT_EQ(M1.EntryBuffer, "");
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(CatalogueSaleTest, SearchDialogFromTheSalesWindow) {
  load(shelf());
  Modal::SetHandler("FrmSearch", [](QWidget& form) {
    auto& search = static_cast<FrmSearch&>(form);
    search.CboFText->setCurrentIndex(1);  // "Descripción Corta"
    search.Text1->setText("ace?te");
    search.Command1_Click(0);
  });
  main.Form_KeyDown('B', 2);
  waitActive(busq());
  EXPECT_EQ(M1.ShownList, M1.RubroCount + 2);
  EXPECT_EQ(busq().Shown()->ListCount(), 8);
}
