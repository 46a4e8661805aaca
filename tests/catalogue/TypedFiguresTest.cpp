// Figures typed in the catalogue's questions and editors: a comma or a point is the decimal
// point, a text that is no number is refused with a message naming the field and writes
// nothing.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QtTest/QTest>

#include "catalogue/FrmBusq.h"
#include "catalogue/FrmDepts.h"
#include "core/ArticleFile.h"
#include "core/Departments.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "support/CatalogueFixture.h"
#include "support/TypedFigures.h"

using ArticleFixture::FileBytes;
using ArticleFixture::RecordOf;
using CatalogueFixture::Article;
using TypedFigures::Box;

namespace {

// Drives the catalogue's menus, its spreadsheet import and the department editor with typed
// figures, then reads the data files to see what was kept. Each question or edit box becomes a Box
// of callbacks that reset the data, enter the figure and fetch the stored value, and
// TypedFigures::Check runs the list. Separate tests cover figures a Single cannot keep and a
// refused save. Expected prompts are queued before the action that raises them, because the
// answers are needed while that action is still running.
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 20, 30));

class TypedFiguresInTheCatalogue : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    Clock::Fix(kNow);
    main->TmrKey->stop();
    M1.ReceiptWidth = 40;
  }
  // The drinks' category on show: AGUA at 5.00 (record 2) and SODA at 10.00 (record 3).
  void drinks() {
    PluRecord water = Article(101, "BEA", "AGUA", 5);
    PluRecord soda = Article(102, "BES", "SODA", 10);
    soda.Costo = 8;
    soda.Margen = 1.5f;
    OpenFiles::Close(MODULE1::kPluFile);  // opened anew with the records
    build({"AB,ALMACEN", "BE,BEBIDAS"}, {water, soda});
    // Typing b and e puts the category on show, which the menu items then act on.
    for (QChar c : QStringLiteral("be")) {
      int16_t ascii = int16_t(c.unicode());
      busq().Form_KeyPress(ascii);
    }
  }
  static PluRecord water() { return RecordOf("Plu.dbe", 2); }
  static PluRecord soda() { return RecordOf("Plu.dbe", 3); }
  // A stored figure in its shortest text (a Single's 1.3 is "1.3").
  static QString figure(double value) { return QString::number(value); }

  // An item of the category's menus that asks one question of every article.
  Box item(const QString& field, const QString& prompt, std::function<void()> choose,
           std::function<QString()> stored, std::optional<QString> taken, QString typed = QStringLiteral("12,50")) {
    // The type callback drops its text argument: choose only opens the menu item, and the figure
    // goes in as the answer to the input box that prompt identifies.
    return {.window = QStringLiteral("Catálogo, rubro"),
            .field = field,
            .prompt = prompt,
            .reset = [this] { drinks(); },
            .type = [choose](const QString&) { choose(); },
            .stored = std::move(stored),
            .taken = std::move(taken),
            .figure = std::move(typed)};
  }

  // The import's four questions answered, the one of the row with the typed text.
  Box importQuestion(const QString& field, int question, std::function<QString()> stored, std::optional<QString> taken,
                     QString typed) {
    // Both lists are indexed by the question's place, 0 to 3, and must stay in step. A row tests
    // one question and uses the stock answers for the others: for question 2, "le" and "300" go in
    // before it and "3" after it.
    static const QStringList kPrompts = {"Introduzca DOS letras", "Introduzca el primer número de código",
                                         "Introduzca el margen", "Introduzca el Departamento"};
    static const QStringList kAnswers = {"le", "300", "1.3", "3"};
    return {.window = QStringLiteral("Importar desde Excel"),
            .field = field,
            .prompt = kPrompts[question],
            .reset =
                [this] {
                  // The import starts from a file without articles, so record 2, which the import
                  // rows read back, can only come from the pasted text.
                  OpenFiles::Close(MODULE1::kPluFile);
                  build({"AB,ALMACEN"}, {});
                  QGuiApplication::clipboard()->setText(
                      "Leche\t1.5\t1.1\r\nYerba\t3\t2\r\nSal\t1\t1\r\nArroz\t2\t1\r\n");
                },
            .type = [this](const QString&) { busq().mnuExport_Click(1); },
            .stored = std::move(stored),
            .taken = std::move(taken),
            .figure = std::move(typed),
            .before =
                [this, question](const QString&) {
                  for (int q = 0; q < question; ++q) prompts().expectInputBox(kPrompts[q], kAnswers[q]);
                },
            // An empty answer ends the questions.
            .after =
                [this, question](const QString& typed) {
                  // Answers queued for questions that never come would be left over, so nothing is
                  // added here when the tested question got an empty text.
                  for (int q = question + 1; q < 4 && !typed.isEmpty(); ++q)
                    prompts().expectInputBox(kPrompts[q], kAnswers[q]);
                }};
  }
};

TEST_F(TypedFiguresInTheCatalogue, EveryQuestionOfTheCategoryAndTheImportReadsACommaAndRefusesALetter) {
  // These return a callback instead of clicking at once, so that the menu item runs only after the
  // row's reset has rebuilt the articles.
  const auto menu = [this](int16_t index) { return [this, index] { busq().MnuModif_Click(index); }; };
  const auto stockMenu = [this](int16_t index) { return [this, index] { busq().mnuStockOp_Click(index); }; };
  // The expected texts follow from the starting records: 5.00 plus 0,10 is 5.10, and 10.00 raised
  // by 12,50 percent is 11.25, by 7,5 percent 10.75. Fields that keep whole numbers turn 2,5 into
  // 2 and 6,5 into 6, which both cutting off and rounding half to even would give. The first row
  // also reads the UtilityDef setting, so 1,30 must reach the record as 1.3 and the setting as
  // 1.30.
  QList<Box> boxes = {
      item("Porcentaje de Utilidad", "Porcentaje de Utilidad", menu(3),
           [] { return figure(water().Margen) + u' ' + MODULE1::GetSett("UtilityDef", "none"); }, "1.3 1.30",
           "1,30"),
      item("Cantidad fija", "cantidad fija", menu(11), [] { return Vb::Format(water().Precio2, "0.00"); }, "5.10",
           "0,10"),
      item("Porcentaje", "porcentaje en que se incrementará", menu(11),
           [] { return Vb::Format(soda().Precio2, "0.00"); }, "11.25"),
      item("Porcentaje", "Precios de todos los artículos", menu(1), [] { return Vb::Format(soda().Precio, "0.00"); },
           "10.75", "7,5"),
      item("Departamento", "siguiente Departamento", menu(6), [] { return figure(soda().Dpto); }, "2", "2,5"),
      item("Formato de Impresión", "Formato de Impresión", menu(7), [] { return figure(soda().Formato); }, "2",
           "2,5"),
      item("Unidades por Bulto", "Unidades por Bulto", menu(9), [] { return figure(soda().UnidPack); }, "6", "6,5"),
      item("Grupo", "número de Grupo", menu(12), [] { return figure(soda().Grupo.toDouble()); }, "12.5"),
      item("Descuento", "Descuento (%)", menu(13), [] { return figure(soda().Descuento); }, "12.5"),
      item("Stock", "siguiente Stock:", stockMenu(0), [] { return figure(soda().Stock); }, "2.5", "2,5"),
      item("Stock Mínimo", "Stock Mínimo:", stockMenu(1), [] { return figure(soda().StockMin); }, "2.5", "2,5"),
      item("Modo de Stock Mínimo", "Modo de Stock Mínimo", stockMenu(2), [] { return figure(soda().ModoStockMin); },
           "2", "2,5"),
      item("Unidades por Caja", "Unidades por Caja", stockMenu(3), [] { return figure(soda().UnidPackStock); }, "12"),
      importQuestion("Primer código", 1, [] { return figure(RecordOf("Plu.dbe", 2).Codigo.toDouble()); }, {},
                     "300,5"),
      importQuestion("Margen de utilidad", 2, [] { return figure(RecordOf("Plu.dbe", 2).Margen); }, "1.3", "1,30"),
      importQuestion("Departamento", 3, [] { return figure(RecordOf("Plu.dbe", 2).Dpto); }, "2", "2,5"),
  };
  // These positions refer to the list above, so a row added or moved near its start must be
  // matched here. Rows 1 and 2 open the same menu item 11, and the answer to this message decides
  // between a fixed amount (Yes) and a percentage (No).
  boxes[1].before = [this](const QString&) { prompts().expectMsgBox("Desea Ud. establecer como Precio 2", vbYes); };
  boxes[2].before = [this](const QString&) { prompts().expectMsgBox("Desea Ud. establecer como Precio 2", vbNo); };
  // The confirmation repeats the figure with its comma, so this text has to change along with the
  // row's 7,5.
  boxes[3].confirm = "Confirma que desea Incrementar en 7,5 por ciento el Precio de Venta";
  TypedFigures::Check(prompts(), boxes);
}

// A figure for a Single of every article of the category is refused by name when the
// record would keep another (999999,99 as 1000000,00), and no article is written.
TEST_F(TypedFiguresInTheCatalogue, AFigureNoSingleKeepsToTheCentIsRefusedForTheCategory) {
  // Just under 1000000 neighbouring Singles lie 0.0625 apart, so 999999,99 falls between
  // 999999.9375 and 1000000 and would be kept as the nearer one, 1000000.
  const struct {
    QString prompt;
    QString field;
    std::function<void()> choose;
  } cases[] = {
      {"Descuento (%)", "Descuento", [this] { busq().MnuModif_Click(13); }},
      {"siguiente Stock:", "Stock", [this] { busq().mnuStockOp_Click(0); }},
      {"Stock Mínimo:", "Stock Mínimo", [this] { busq().mnuStockOp_Click(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field.toStdString());
    drinks();
    // Taken after drinks() has rebuilt the file, and compared whole, so a change to either article
    // would show.
    const QByteArray before = FileBytes("Plu.dbe");
    prompts().expectInputBox(c.prompt, "999999,99");
    prompts().expectMsgBox(c.field + ": \"999999,99\" no se puede guardar exacto: se guardaría como 1000000,00.");
    c.choose();
    EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
    EXPECT_EQ(FileBytes("Plu.dbe"), before);
  }
}

// The department editor keeps every edit when an amount is refused.
class TypedFiguresInTheDepartmentEditor : public VendalTest {
 protected:
  void SetUp() override {
    M1.DataPath = TestEnvironment::dataPath();
    M1.MoneyFormat = QStringLiteral("0.00");
  }
  // Departments are numbered from 1 and take 52 bytes each, so number 4 starts at byte 156 and
  // number 21 at byte 1040. Within a record the tests read the preset at offset 0, the caption at
  // 4 and the highest amount at 26.
  static RecordBuffer department(int number) {
    return RecordBuffer(TestEnvironment::readDataFile(QStringLiteral("Dpt.dbe")).mid((number - 1) * 52, 52));
  }
  // Types into a box as the user does: the focus on it, its text selected, the keys.
  static void typeInto(QLineEdit* box, const QString& typed) {
    box->setFocus();
    box->selectAll();
    // The Delete key matters when typed is empty: no other key is sent then, and the old text
    // would stay.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
  }
  void closeSaving(FrmDepts& form) {
    prompts().expectMsgBox(QStringLiteral("Las propiedades de Departamentos han cambiado."), vbYes);
    QTest::keyClick(&form, Qt::Key_Escape);
  }
};

TEST_F(TypedFiguresInTheDepartmentEditor, ThePresetAndTheHighestAmountReadACommaAndRefuseALetter) {
  std::unique_ptr<FrmDepts> form;
  // The box is passed as a function because each reset destroys the form and builds another, so a
  // pointer to its edit box taken here would dangle. The edit boxes count from 0, so index 3
  // belongs to department 4.
  const auto row = [&](const QString& field, int offset, std::function<QLineEdit*()> box) {
    return Box{.window = QStringLiteral("Departamentos"),
               .field = field + QStringLiteral(" del departamento 4"),
               .reset =
                   [&] {
                     // The old window goes first, so that none is open while the file is removed
                     // and the departments are loaded again. The new form is built only after that
                     // load.
                     form.reset();
                     QFile::remove(M1.DataPath + QStringLiteral("Dpt.dbe"));
                     MODULE1::Load_Dpts();
                     form = std::make_unique<FrmDepts>();
                   },
               .type =
                   [&, box](const QString& typed) {
                     typeInto(box(), typed);
                     QTest::keyClick(form.get(), Qt::Key_Escape);
                   },
               .stored =
                   [offset] {
                     const QByteArray file = TestEnvironment::readDataFile(QStringLiteral("Dpt.dbe"));
                     // An empty file reads as "none", which keeps the case of nothing written
                     // apart from a stored 0, the value expected for an empty box.
                     return file.isEmpty() ? QStringLiteral("none") : Vb::CStr(department(4).Single(offset));
                   },
               .taken = QStringLiteral("12.5"),
               .empty = QStringLiteral("0"),
               .before =
                   [this](const QString&) {
                     prompts().expectMsgBox(QStringLiteral("Las propiedades de Departamentos han cambiado."), vbYes);
                   }};
  };
  TypedFigures::Check(prompts(), {row(QStringLiteral("Preset"), 0, [&] { return form->txtPreset[3]; }),
                                  row(QStringLiteral("Máximo"), 26, [&] { return form->txtHalo[3]; })});
}

// A figure no Single holds, or an exponent, typed in the preset and left with Tab stays as
// typed (the focus change raises nothing); the save refuses it by name and writes nothing.
TEST_F(TypedFiguresInTheDepartmentEditor, AnUnfitPresetLeftWithTabIsKeptAndRefusedAtTheSave) {
  MODULE1::Load_Dpts();
  const QByteArray before = TestEnvironment::readDataFile(QStringLiteral("Dpt.dbe"));
  FrmDepts form;
  form.show();
  // Qt sends focus events only within the active window, and leaving the box must raise them for
  // this test to prove anything.
  QApplication::setActiveWindow(&form);
  // 1e39 is past the largest Single, about 3.4e38. Twenty nines are within range, but no Single
  // equals them. One form serves all three figures, so each refusal must leave it ready for
  // another attempt.
  for (const QString typed : {"1e39", "99999999999999999999", "-1e39"}) {
    SCOPED_TRACE(typed.toStdString());
    typeInto(form.txtPreset[3], typed);
    QTest::keyClick(form.txtPreset[3], Qt::Key_Tab);
    EXPECT_NE(form.focusWidget(), form.txtPreset[3]);
    EXPECT_EQ(form.txtPreset[3]->text(), typed);
    prompts().expectMsgBox(QStringLiteral("Las propiedades de Departamentos han cambiado."), vbYes);
    prompts().expectMsgBox(QStringLiteral("Preset del departamento 4: \"") + typed + u'"');
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(prompts().allAnswered());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(TestEnvironment::readDataFile(QStringLiteral("Dpt.dbe")), before);
  }
}

// A refused amount leaves the window open with every edit, the refused box selected; the
// edits are saved with the amount corrected.
TEST_F(TypedFiguresInTheDepartmentEditor, ARefusedAmountKeepsEveryEditOfTheWindow) {
  MODULE1::Load_Dpts();
  const QByteArray before = TestEnvironment::readDataFile(QStringLiteral("Dpt.dbe"));
  FrmDepts form;
  form.show();
  QApplication::setActiveWindow(&form);
  // A valid edit is made beside the bad one: the refused save must leave it unwritten too, and
  // still show it in its box.
  typeInto(form.txtCaption[2], QStringLiteral("@"));
  typeInto(form.txtPreset[20], QStringLiteral("12.5x"));
  // Focus moves away on purpose, so that finding it on txtPreset[20] afterwards shows that the
  // refused save put it there.
  form.txtCaption[4]->setFocus();
  prompts().expectMsgBox(QStringLiteral("Las propiedades de Departamentos han cambiado."), vbYes);
  prompts().expectMsgBox(QStringLiteral("Preset del departamento 21: \"12.5x\" no es un número válido."));
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(TestEnvironment::readDataFile(QStringLiteral("Dpt.dbe")), before);
  EXPECT_EQ(form.txtCaption[2]->text(), "@");
  EXPECT_EQ(form.txtPreset[20]->text(), "12.5x");
  EXPECT_EQ(form.focusWidget(), form.txtPreset[20]);
  EXPECT_EQ(form.txtPreset[20]->selectedText(), "12.5x");
  EXPECT_FALSE(form.txtPreset[20]->visibleRegion().isEmpty()) << "the refused box is scrolled into view";

  typeInto(form.txtPreset[20], QStringLiteral("12,5"));
  prompts().expectMsgBox(QStringLiteral("Las propiedades de Departamentos han cambiado."), vbYes);
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  // The @ typed in the box is stored as the byte A0, at offset 4 of department 3's record.
  EXPECT_EQ(department(3).bytes().mid(4, 1), QByteArray("\xA0"));
  EXPECT_EQ(department(21).Single(0), 12.5f);
}

}  // namespace
