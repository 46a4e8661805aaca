// What a Spanish keyboard types into the office windows' boxes is stored whole: accented
// letters composed with a dead key, capitals, "ñ", "¿" and "¡".
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "OfficeFixture.h"
#include "core/Database.h"
#include "office/FrmPersonAdmin.h"
#include "office/FrmReminder.h"
#include "office/FrmReminder2.h"
#include "office/OrgTel.h"
#include "office/OrgTel2.h"
#include "office/PhoneBook.h"
#include "office/Personnel.h"
#include "office/Reminders.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "support/Keyboard.h"

namespace {

// Each test runs once per text. typed() is static, so the dialog handlers can call it without
// capturing anything.
class SpanishLetters : public OfficeTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    load();
  }
  static QString typed() { return QString::fromUtf8(GetParam()); }
};

TEST_P(SpanishLetters, TheOrganizerStoresThemWhole) {
  M1.DialogResult = 0;
  auto* organizer = new OrgTel;
  organizer->Form_Activate();
  Modal::SetHandler("OrgTel2", [](QWidget& form) {
    auto& editor = static_cast<OrgTel2&>(form);
    for (QLineEdit* box : {editor.Txt[0], editor.Txt[1]}) {
      TypeAsSpanishKeyboard(box, typed());
      QTest::keyClick(box, Qt::Key_Return);
    }
    // Saving happens inside the dialog, which the key below opens and waits for. The entry is
    // therefore already stored when LastSaved() is asked for it.
    editor.CMDok_Click();
  });
  int16_t ctrlN = 'N';
  organizer->Form_KeyDown(ctrlN, KeyCodes::kCtrlMask);
  const PhoneBook::Entry saved = *PhoneBook::Find(PhoneBook::LastSaved());
  EXPECT_EQ(saved.Nombre, typed());
  EXPECT_EQ(saved.Direccion, typed());
}

TEST_P(SpanishLetters, TheStaffRecordsStoreThemWhole) {
  auto& admin = *new FrmPersonAdmin;
  admin.Command1[0]->click();  // "&Nuevo"
  // The three boxes come back as Nombre, Dir and Cargo. "Nuevo" is pressed before typing and
  // "Guardar" after, and exactly one employee must result.
  for (int box : {0, 2, 5}) TypeAsSpanishKeyboard(admin.Text1[box], typed());  // name, address, post
  admin.Command1[1]->click();  // "&Guardar"
  ASSERT_EQ(Personnel::Listed().size(), 1);
  const Personnel::Employee stored = Personnel::Listed().at(0);
  EXPECT_EQ(stored.Nombre, typed());
  EXPECT_EQ(stored.Dir, typed());
  EXPECT_EQ(stored.Cargo, typed());
}

TEST_P(SpanishLetters, TheReminderStoresThemWhole) {
  // Set before the window is built, because a new reminder is made for the day the window shows.
  M1.CalendarDate = QDateTime(Clock::Today(), QTime(0, 0));
  auto& window = *new FrmReminder;
  Modal::SetHandler("FrmReminder2", [](QWidget& form) {
    auto& dialog = static_cast<FrmReminder2&>(form);
    TypeAsSpanishKeyboard(dialog.Text1, typed());
    QTest::keyClick(dialog.Text1, Qt::Key_Return);
    // No row is chosen first, so Return has to accept the sentence the list stands on by itself.
    QTest::keyClick(dialog.List1, Qt::Key_Return);  // the first way of repeating it
  });
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  Database reminders(Reminders::DatabasePath(), Reminders::kSchema);
  // Temporal = 0 leaves out generated occurrences, so one reminder gives one row.
  const QList<QSqlRecord> rows = reminders.Select("SELECT Texto FROM Main WHERE Temporal = 0");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("Texto").toString(), typed());
}

// None of the texts starts with a digit or a small letter, so the blank and the capital that
// reminders add do not come into play and the stored text can be compared directly. Test names
// take the index, 0 to 3, because GoogleTest allows no spaces, accents or punctuation in them.
INSTANTIATE_TEST_SUITE_P(Texts, SpanishLetters, ::testing::Values("José Gómez", "Av. Córdoba", "Ñandú", "¿Güemes?"),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
