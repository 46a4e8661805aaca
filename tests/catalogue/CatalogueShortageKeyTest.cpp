/*
 * Presses Ctrl+F in the catalogue window and follows an article into the shortage book. The modal
 * handlers set in SetUp answer the two forms, so once ctrlF() returns, `proposed` holds in order
 * what the entry form offered and the DialogResult found when the list form opened. The tests
 * compare that trail and, where an article was selected, the stored rows too.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "books/FrmFalt.h"
#include "books/ShortageBook.h"
#include "core/Module1State.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/CatalogueFixture.h"

namespace {

class CatalogueShortageKey : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)));
    PluRecord milk = CatalogueFixture::Article(3001, "ABL", "LECHE ENTERA LARGA VIDA 1 LITRO");
    milk.Alias = ArticleFixture::Code(55);
    build({"AB,ALMACEN"}, {milk, CatalogueFixture::Article(3002, "ABP", "PAN LACTAL")});
    busq().show();
    Modal::SetHandler("FrmFalt", [this](QWidget& form) {
      auto& entry = static_cast<FrmFalt&>(form);
      proposed << entry.Text2->text() + "|" + entry.Text1->text();
      entry.Aceptar();
    });
    Modal::SetHandler("FrmFalt2", [this](QWidget& form) {
      proposed << "list " + QString::number(M1.DialogResult);
      form.close();
    });
  }
  void ctrlF() {
    int16_t key = 'F';
    busq().Form_KeyDown(key, 2);
  }
  QStringList proposed;
};

TEST_F(CatalogueShortageKey, CtrlFProposesTheSelectedArticleWithItsAlias) {
  int16_t a = 'a';
  busq().Form_KeyPress(a);
  int16_t b = 'b';
  busq().Form_KeyPress(b);
  ASSERT_EQ(M1.ShownList, 1);
  busq().Shown()->SetListIndex(0);
  ctrlF();
  ASSERT_EQ(proposed.size(), 1);
  // The alias goes in front in brackets and the text stops at 34 characters, so LITRO loses its
  // last two letters.
  EXPECT_EQ(proposed[0], "ABL|(55) LECHE ENTERA LARGA VIDA 1 LIT");
  const QList<ShortageBook::Shortage> rows = ShortageBook::Rows(0);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].Guia, "ABL");
  EXPECT_EQ(rows[0].Faltante, "(55) LECHE ENTERA LARGA VIDA 1 LIT");
}

TEST_F(CatalogueShortageKey, OnTheCategoryIndexCtrlFOpensTheBookEmpty) {
  ASSERT_EQ(M1.ShownList, 0);
  // Old text in ParamStr must not reach the entry form, hence the bare separator expected below.
  M1.ParamStr = "ABC leftover";
  ctrlF();
  EXPECT_EQ(proposed, (QStringList{"|", "list 0"}));
}

}  // namespace
