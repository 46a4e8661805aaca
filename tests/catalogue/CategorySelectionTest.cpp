/*
 * Tests the window in which categories are picked for a print or an export. Each test sets the
 * purpose in M1.PrintPurpose before building the form, because the form uses it at once to load
 * the last selection or to ask for a file. Items then move between the left list (available) and
 * the right one (chosen). Accept hands the choice back in M1.ParamStr and, for a purpose with a
 * setting of its own, also remembers it by name.
 */
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "catalogue/CategorySelection.h"
#include "catalogue/FrmSelRubr.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "support/TestEnvironment.h"

namespace {

class CategorySelectionTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.DataPath = TestEnvironment::dataPath();
    // ALMACEN appears twice on purpose, as repeated names must be kept apart.
    const QStringList names{"BEBIDAS", "ALMACEN", "LACTEOS", "FIAMBRES", "LIMPIEZA", "PERFUMERIA", "ALMACEN"};
    M1.RubroCount = int16_t(names.size());
    // An empty entry fills index 0, so categories are numbered from 1.
    M1.RubroNames = QStringList{QString()};
    for (const QString& name : names) M1.RubroNames << name.leftJustified(43);
  }
  // The name must still be in the left list, since first() on an empty result is invalid. With a
  // repeated name, the first match is taken.
  static void choose(FrmSelRubr& form, const QString& name) {
    QListWidget* list = form.List1[0];
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).first());
    form.Cmd_Click(FrmSelRubr::Add);
  }
  static QStringList texts(const QListWidget* list) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
    return t;
  }
};

TEST_F(CategorySelectionTest, TheChoiceIsHandedBackInOrderAndRememberedForItsPurpose) {
  M1.PrintPurpose = QStringLiteral("Nota de Pedido");
  {
    FrmSelRubr form;
    EXPECT_EQ(texts(form.List1[0]).first(), "ALMACEN");  // alphabetical
    for (const char* name : {"FIAMBRES", "BEBIDAS", "PERFUMERIA"}) choose(form, name);
    EXPECT_EQ(form.Label1[1]->text(), QStringLiteral("Rubros Seleccionados: (3)"));
    EXPECT_EQ(form.Label1[0]->text(), QStringLiteral("Rubros Seleccionables: (4)"));
    form.Cmd_Click(FrmSelRubr::Accept);
  }
  // The count comes first, then the positions in M1.RubroNames in the order chosen: FIAMBRES 4,
  // BEBIDAS 1, PERFUMERIA 6.
  EXPECT_EQ(M1.ParamStr, "3,4,1,6,");
  EXPECT_EQ(MODULE1::GetSett("RubrosSeleccionadosB", ""), "3|FIAMBRES|BEBIDAS|PERFUMERIA|");

  FrmSelRubr again;
  // Building the form clears the earlier result, so after a Cancel the caller finds an empty text
  // and not an old choice.
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(texts(again.List1[1]), QStringList({"FIAMBRES", "BEBIDAS", "PERFUMERIA"}));
  EXPECT_EQ(again.List1[0]->count(), 4);
  again.Cmd_Click(FrmSelRubr::RemoveAll);
  again.Cmd_Click(FrmSelRubr::Cancel);
  EXPECT_EQ(M1.ParamStr, "");
  // Emptying the list and cancelling leaves the remembered selection alone.
  EXPECT_EQ(MODULE1::GetSett("RubrosSeleccionadosB", ""), "3|FIAMBRES|BEBIDAS|PERFUMERIA|");
  EXPECT_EQ(again.result(), QDialog::Rejected);
}

TEST_F(CategorySelectionTest, EachPurposeHasItsSettingAndPalmExportsShareOne) {
  const std::pair<const char*, const char*> purposes[] = {
      {"Lista de Precios", "RubrosSeleccionados"},     {"Planilla de Costos y Stock", "RubrosSeleccionadosA"},
      {"Nota de Pedido", "RubrosSeleccionadosB"},      {"Planilla de Faltantes", "PlanillaFaltantes"},
      {"Exportar a Casio", "ExportToCasio"},           {"Exportar a Palm DeskTop", "ExportToPalm"},
      {"  Exportar a Palm DeskTop  ", "ExportToPalm"}, {"Etiquetas", ""},
  };
  // Blanks around the purpose are ignored, and a purpose without a setting gives an empty key.
  for (const auto& [purpose, key] : purposes) EXPECT_EQ(CategorySelection::SettingKey(purpose), key) << purpose;
}

TEST_F(CategorySelectionTest, ASavedSelectionDropsUnknownNamesAndRestoresRepeatedOnes) {
  // The leading count is not checked against what is found: the first case says 4 and restores 3.
  // ALMACEN is restored twice because two categories bear that name.
  const std::pair<const char*, QStringList> cases[] = {
      {"4|ALMACEN|VERDURAS|LACTEOS|ALMACEN|", {"ALMACEN", "LACTEOS", "ALMACEN"}},
      {"2|LIMPIEZA|BEBIDAS", {"LIMPIEZA"}},  // no final "|": the last name is lost
      {"1|lacteos|", {}},                     // letter case counts
      {"0", {}},
  };
  for (const auto& [saved, chosen] : cases) {
    MODULE1::SaveSett("RubrosSeleccionados", saved);
    M1.PrintPurpose = QStringLiteral("Lista de Precios");
    FrmSelRubr form;
    EXPECT_EQ(texts(form.List1[1]), chosen) << saved;
    // Whatever is restored leaves the other list, so the two always add up to the seven
    // categories.
    EXPECT_EQ(form.List1[0]->count() + form.List1[1]->count(), 7);
  }
}

TEST_F(CategorySelectionTest, AnEmptyChoiceIsAcceptedAsCountZero) {
  M1.PrintPurpose = QStringLiteral("Exportar a Casio");
  FrmSelRubr form;
  form.Cmd_Click(FrmSelRubr::Accept);
  // "0," is an accepted empty choice, which differs from the empty text left by Cancel.
  EXPECT_EQ(M1.ParamStr, "0,");
  EXPECT_EQ(MODULE1::GetSett("ExportToCasio", ""), "0|");
}

TEST_F(CategorySelectionTest, MovingUpAndDownStopsAtTheEnds) {
  M1.PrintPurpose = QStringLiteral("Lista de Precios");
  FrmSelRubr form;
  form.Cmd_Click(FrmSelRubr::AddAll);
  EXPECT_EQ(form.List1[0]->count(), 0);
  const QStringList all = texts(form.List1[1]);
  form.List1[1]->setCurrentRow(0);
  form.Cmd_Click(FrmSelRubr::Up);
  EXPECT_EQ(texts(form.List1[1]), all);
  form.Cmd_Click(FrmSelRubr::Down);
  EXPECT_EQ(texts(form.List1[1]).mid(0, 2), QStringList({all[1], all[0]}));
  // The selection follows the moved item, so pressing Down again would carry the same one further.
  EXPECT_EQ(form.List1[1]->currentRow(), 1);
  // Row 6 is the last of seven, so Down must do nothing.
  form.List1[1]->setCurrentRow(6);
  form.Cmd_Click(FrmSelRubr::Down);
  EXPECT_EQ(form.List1[1]->currentRow(), 6);
  form.Cmd_Click(FrmSelRubr::Remove);
  EXPECT_EQ(texts(form.List1[0]), QStringList({all[6]}));
}

TEST_F(CategorySelectionTest, TheFocusedListEnablesItsButtons) {
  M1.PrintPurpose = QStringLiteral("Lista de Precios");
  FrmSelRubr form;
  form.show();
  QApplication::setActiveWindow(&form);
  // Focus changes only reach the lists while the window is active, and the buttons depend on those
  // changes.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.List1[1]->setFocus();
  EXPECT_FALSE(form.Cmd[FrmSelRubr::Add]->isEnabled());
  EXPECT_TRUE(form.Cmd[FrmSelRubr::Up]->isEnabled());
  form.List1[0]->setFocus();
  EXPECT_TRUE(form.Cmd[FrmSelRubr::Add]->isEnabled());
  EXPECT_FALSE(form.Cmd[FrmSelRubr::Remove]->isEnabled());
  EXPECT_FALSE(form.Cmd[FrmSelRubr::Down]->isEnabled());
}

TEST_F(CategorySelectionTest, SelectionFilesAreSavedAndOpenedAndAnOtherPurposeOpensOneAtOnce) {
  M1.PrintPurpose = QStringLiteral("Lista de Precios");
  {
    FrmSelRubr form;
    choose(form, "LACTEOS");
    choose(form, "ALMACEN");
    // The name is given without an extension; the form adds ".rbr".
    prompts().expectFileDialog(Prompt::FileDialog::Save, TestEnvironment::dataPath() + "Lista1");
    form.Cmd_Click(FrmSelRubr::SaveFile);
    form.Cmd_Click(FrmSelRubr::Cancel);
  }
  EXPECT_EQ(TestEnvironment::readDataFile("Lista1.rbr"), QByteArray("2|LACTEOS|ALMACEN|\r\n"));
  // Saving to a file is separate from remembering: the form was cancelled, so the setting still
  // gives the default passed here.
  EXPECT_EQ(MODULE1::GetSett("RubrosSeleccionados", "0"), "0");

  // Only the first line of the file counts, so LACTEOS must not appear.
  TestEnvironment::writeDataFile("otra.rbr", "2|PERFUMERIA|BEBIDAS|\r\n1|LACTEOS|\r\n");
  M1.PrintPurpose = QStringLiteral("Etiquetas");
  // Must be queued before the form is built, because a purpose without a setting opens the file
  // dialog while the form is being built.
  prompts().expectFileDialog(Prompt::FileDialog::Open, TestEnvironment::dataPath() + "otra.rbr");
  FrmSelRubr form;
  EXPECT_EQ(texts(form.List1[1]), QStringList({"PERFUMERIA", "BEBIDAS"}));
  // An empty answer stands for a cancelled dialog and keeps the current selection.
  prompts().expectFileDialog(Prompt::FileDialog::Open, {});
  form.Cmd_Click(FrmSelRubr::OpenFile);
  EXPECT_EQ(form.List1[1]->count(), 2);
  form.Cmd_Click(FrmSelRubr::Accept);
  EXPECT_EQ(M1.ParamStr, "2,6,1,");
  EXPECT_EQ(MODULE1::GetSett("RubrosSeleccionados", "0"), "0");
}

}  // namespace
