/*
 * Checks employee handling from the bottom up: first the plain rules for nicks, passwords, shifts,
 * hours and pay, then the records window, then the time control window. The window tests store
 * employees with hire, drive the form by clicks and key events, and read the outcome back from
 * Personnel or straight from the Control table. Expected messages are queued in prompts() before
 * the click or key that raises them. In the time control tests the clock is fixed before an
 * employee's form is opened, so the stored times are known.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "OfficeFixture.h"
#include "core/Database.h"
#include "core/Passwords.h"
#include "office/FrmPersonAdmin.h"
#include "office/FrmPersonal.h"
#include "office/PasswordChange.h"
#include "office/Personnel.h"
#include "office/TimeSheet.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "support/Keyboard.h"
#include "windows/FrmCode.h"

namespace {

// ---- Rules --------------------------------------------------------------------------

struct NickCase {
  const char* name;
  const char* nick;
};

class Nick : public ::testing::TestWithParam<NickCase> {};

// "Juan Carlos Perez" gives J plus Carlos, and the third word plays no part. A single word is kept
// whole. Words are split at each blank, so two blanks in a row leave nothing to put after the
// initial.
TEST_P(Nick, TheFirstLetterOfTheFirstWordAndTheSecondWord) {
  EXPECT_EQ(Personnel::Make_Nick(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().nick));
}

INSTANTIATE_TEST_SUITE_P(Cases, Nick,
                         ::testing::Values(NickCase{"Juan Carlos Perez", "JCarlos"}, NickCase{"Marta Gómez", "MGómez"},
                                           NickCase{"Roberto", "Roberto"}, NickCase{"", ""},
                                           NickCase{"Ana  Paula", "A"}));  // two blanks: an empty second word

struct PasswordCase {
  const char* first;
  const char* second;
  PasswordChange::Outcome outcome;
};

class NewPassword : public ::testing::TestWithParam<PasswordCase> {};

// The cases fix the order of the checks. An empty repetition is Abandoned, not Mismatch. Ten
// letters against nine is Mismatch although the first text is too long, so the comparison comes
// before the length. Nine letters is the longest password accepted.
TEST_P(NewPassword, IsCheckedTwiceAndForItsLength) {
  EXPECT_EQ(PasswordChange::Check(GetParam().first, GetParam().second), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(Cases, NewPassword,
                         ::testing::Values(PasswordCase{"", "", PasswordChange::Outcome::Abandoned},
                                           PasswordCase{"clave", "", PasswordChange::Outcome::Abandoned},
                                           PasswordCase{"abcdefghij", "abcdefghij", PasswordChange::Outcome::TooLong},
                                           PasswordCase{"abcdefghij", "abcdefghi", PasswordChange::Outcome::Mismatch},
                                           PasswordCase{"abcdefghi", "abcdefghi", PasswordChange::Outcome::Changed}));

// Twelve letters go in and the first nine come back, in small letters. The stored text has 20
// digits here and also for a seven-letter password, so its size does not tell the password's
// length.
TEST(Scrambled, NineCharactersAndTwentyDigitsDecodingInSmallLetters) {
  const QString stored = Personnel::Scrambled("JCarlosPerez");
  EXPECT_EQ(stored.size(), 20);
  EXPECT_EQ(MODULE1::DecodePwd(stored), "jcarlospe");
}

// All the events fall in April 2024, so a test gives just the day and the time.
QDateTime at(int day, int hour, int minute) { return QDateTime(QDate(2024, 4, day), QTime(hour, minute)); }

// An event is a key, a time and true for an entry. Entry 1 takes exit 2. Entry 3 meets another
// entry before any exit, so it is closed without one. Entry 4 takes exit 5, exit 6 finds nothing
// open, and entry 7 stays open. Seven events therefore make four shifts.
TEST(Shifts, PairEntriesWithTheExitsThatFollowThem) {
  const QList<Personnel::Event> events = {{1, at(15, 8, 0), true},   {2, at(15, 12, 0), false},
                                          {3, at(15, 13, 0), true},  {4, at(16, 8, 0), true},
                                          {5, at(16, 17, 0), false}, {6, at(16, 18, 0), false},
                                          {7, at(17, 9, 0), true}};
  const QList<TimeSheet::Shift> shifts = TimeSheet::Pair(events);
  ASSERT_EQ(shifts.size(), 4);
  EXPECT_EQ(shifts[0].Fecha(), "Lu 15-Abr-24");
  EXPECT_EQ(shifts[0].Entrada(), "08:00");
  EXPECT_EQ(shifts[0].Salida(), "12:00");
  EXPECT_EQ(shifts[0].ExitKey, 2);
  EXPECT_EQ(shifts[1].Salida(), "13:00") << "closed by the next entry, at its own time";
  // Key 0 means that no stored exit stands behind the time shown, which is just the entry's own
  // 13:00 repeated, so the shift counts no hours.
  EXPECT_EQ(shifts[1].ExitKey, 0);
  EXPECT_EQ(shifts[2].Salida(), "17:00") << "the exit without an open entry is left out";
  EXPECT_EQ(shifts[3].Salida(), "");
}

struct HoursCase {
  const char* entrada;
  const char* salida;
  const char* hours;
};

class Hours : public ::testing::TestWithParam<HoursCase> {};

// An exit that is empty or earlier than the entry gives 00:00. The result is neither negative nor
// carried over to the next day.
TEST_P(Hours, ExitLessEntry) {
  EXPECT_EQ(TimeSheet::Hours(GetParam().entrada, GetParam().salida), GetParam().hours);
}

INSTANTIATE_TEST_SUITE_P(Cases, Hours,
                         ::testing::Values(HoursCase{"08:00", "12:00", "04:00"}, HoursCase{"13:00", "17:30", "04:30"},
                                           HoursCase{"13:00", "13:00", "00:00"}, HoursCase{"08:00", "", "00:00"},
                                           HoursCase{"08:00", "00:00", "00:00"},
                                           HoursCase{"22:00", "02:00", "00:00"}));  // past midnight counts nothing

// 04:00 and 04:30 are 240 + 270 = 510 minutes, or 8.5 hours, and 8.5 times 50 is 425. The last
// case shows that pay is worked out from the minutes: 33.33 * 100 / 60 is 55.55, while the hours
// rounded to 1.67 would give 55.66.
TEST(Pay, HoursTimesThePayPerHourToTheCent) {
  EXPECT_EQ(TimeSheet::TotalMinutes({"04:00", "04:30"}), 510);
  EXPECT_EQ(TimeSheet::HoursText(510), "8.50");
  EXPECT_DOUBLE_EQ(TimeSheet::Pay(50, 510), 425.0);
  EXPECT_DOUBLE_EQ(TimeSheet::Pay(33.33, 100), 55.55);
}

// ---- The employee records window ----------------------------------------------------

class PersonnelWindows : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    load();
  }

  // Asks Personnel and not the window, so a test sees what was saved and not what the boxes show.
  // The position must exist, as QList::at does not accept one out of range.
  static Personnel::Employee stored(int listed = 0) { return Personnel::Listed().at(listed); }

  // Stores an employee without going through the window. The password is a second step because it
  // needs the id that Add returns.
  static qint64 hire(const QString& name, const QString& nick, int level, const QString& password, double pay = 0) {
    Personnel::Employee e;
    e.Nombre = name;
    e.Nick = nick;
    e.Level = level;
    e.SxH = pay;
    const qint64 id = Personnel::Add(e);
    Personnel::SetPassword(id, password);
    return id;
  }

  // Delivers the key straight to the widget, whether or not it has the focus, and returns once the
  // widget has handled it. The checks after a call can therefore look at the result at once.
  static void press(QWidget* target, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }

  // Types the name in a new entry of the window and stores it.
  static void addEmployee(FrmPersonAdmin& admin, const QString& name, const QString& nick = {}) {
    // The new entry has to be opened before the boxes are filled. Otherwise the texts would be
    // typed over the employee selected in the list.
    admin.Command1[0]->click();
    admin.Text1[0]->setText(name);
    admin.Text1[1]->setText(nick);
    admin.Command1[1]->click();
  }
};

TEST_F(PersonnelWindows, ANewEmployeeWithoutNickGetsOneAndItIsTheFirstPassword) {
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  addEmployee(admin, "Juan Carlos Perez");
  const Personnel::Employee juan = stored();
  EXPECT_EQ(juan.Nick, "JCarlos");
  // The nick "JCarlos" serves as the password too, and it decodes to small letters like any other.
  EXPECT_EQ(juan.Pwd.size(), 20);
  EXPECT_EQ(MODULE1::DecodePwd(juan.Pwd), "jcarlos");
  EXPECT_EQ(admin.List1->currentItem()->text(), "JCarlos");

  M1.AccessRoles[4] = QStringLiteral("Operador");
  M1.DialogResult = 4;
  // The handler plays the user while the code window is modal: it types the new password and
  // presses Enter. It has to be set before ShowModal, and the verdict is read from
  // M1.AccessGranted afterwards.
  Modal::SetHandler("FrmCode", [](QWidget& form) {
    auto& code = static_cast<FrmCode&>(form);
    code.Text1->setText("jcarlos");
    press(code.Text1, Qt::Key_Return);
  });
  Modal::ShowModal(new FrmCode);
  EXPECT_EQ(M1.AccessGranted.str(), "Si");
}

TEST_F(PersonnelWindows, SavingWithoutNameOrNickAsksForANick) {
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  // With both boxes empty there is no name to make a nick from, so the save is refused and nothing
  // is stored.
  prompts().expectMsgBox("Debe especificar al menos un Nick");
  addEmployee(admin, "");
  EXPECT_TRUE(Personnel::Listed().isEmpty());
  EXPECT_FALSE(admin.Command1[0]->isEnabled()) << "the new entry stays open";
  // Esc is what ends the open entry: the button for a new one and the list become usable again.
  press(admin.Text1[2], Qt::Key_Escape);
  EXPECT_TRUE(admin.Command1[0]->isEnabled());
  EXPECT_TRUE(admin.List1->isEnabled());
}

TEST_F(PersonnelWindows, EnterInTheNameProposesTheNickAndEscDropsTheNewEntry) {
  hire("Juan Carlos Perez", "JCarlos", 0, "secreto");
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  admin.Command1[0]->click();
  // While a new entry is open the list is locked, so the selection cannot move away under the
  // half-typed employee.
  EXPECT_FALSE(admin.List1->isEnabled());
  EXPECT_FALSE(admin.Command1[3]->isEnabled());
  EXPECT_EQ(admin.Text1[0]->text(), "");
  EXPECT_EQ(admin.Combo1->currentText(), "Operador");
  admin.Text1[0]->setText("Marta Gomez");
  // Enter fills the empty nick box from the name, M plus Gomez, but saves nothing. The entry can
  // still be dropped with Esc from the next box.
  press(admin.Text1[0], Qt::Key_Return);
  EXPECT_EQ(admin.Text1[1]->text(), "MGomez");
  press(admin.Text1[1], Qt::Key_Escape);
  EXPECT_EQ(Personnel::Listed().size(), 1) << "nothing stored";
  EXPECT_EQ(admin.Text1[0]->text(), "Juan Carlos Perez") << "the selected employee shows again";
  EXPECT_TRUE(admin.List1->isEnabled());
}

TEST_F(PersonnelWindows, EditingAnEmployeeKeepsThePassword) {
  hire("Juan Carlos Perez", "JCarlos", 0, "secreto");
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  EXPECT_EQ(admin.Text1[0]->text(), "Juan Carlos Perez");
  // The save button stays off until a box is changed, and typing an address turns it on.
  EXPECT_FALSE(admin.Command1[1]->isEnabled());
  admin.Text1[2]->setText("Belgrano 123");
  EXPECT_TRUE(admin.Command1[1]->isEnabled());
  admin.Command1[1]->click();
  EXPECT_EQ(stored().Dir, "Belgrano 123");
  // The window has no box for the password in this save, so the stored one must come through
  // unchanged.
  EXPECT_EQ(MODULE1::DecodePwd(stored().Pwd), "secreto");
}

// After the first save the window must hold on to the new record. If it still pointed to Juan, who
// was selected before, or opened another new entry, the address "Mitre 45" would end up in the
// wrong place.
TEST_F(PersonnelWindows, AStoredNewEmployeeIsTheOneASecondSaveEdits) {
  hire("Juan Carlos Perez", "JCarlos", 0, "secreto");
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  addEmployee(admin, "Ana Lopez");
  admin.Text1[2]->setText("Mitre 45");
  admin.Command1[1]->click();
  EXPECT_EQ(stored(0).Nombre, "Juan Carlos Perez");
  EXPECT_EQ(stored(0).Dir, "");
  EXPECT_EQ(stored(1).Nombre, "Ana Lopez");
  EXPECT_EQ(stored(1).Dir, "Mitre 45");
}

// The salary box takes every key typed: a salary is stored as typed, and one no record
// holds is refused by the field's name with nothing stored, never cut to the box's length.
TEST_F(PersonnelWindows, TheSalaryIsStoredAsTypedOrRefusedByName) {
  const struct {
    QString typed;
    QString refusal;  // empty: stored
    // In the refused case this is the 250 the employee was hired with. The order of the cases
    // matters, since the second one overwrites that salary.
    double stored;
  } cases[] = {
      {"99999999999999999999", "Salario: \"99999999999999999999\" está fuera de lo permitido", 250},
      {"1234567,89", {}, 1234567.89},
  };
  hire("Juan Carlos Perez", "JCarlos", 0, "secreto", 250);
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QLineEdit* salary = admin.Text1[6];
    // The refused text is still in the box on the second round, so it is selected for the new keys
    // to replace it.
    salary->selectAll();
    QTest::keyClicks(salary, c.typed);
    // Compared before saving, so that a digit dropped by the box is not mistaken for a fault of
    // the save.
    EXPECT_EQ(salary->text(), c.typed);
    if (!c.refusal.isEmpty()) prompts().expectMsgBox(c.refusal);
    admin.Command1[1]->click();
    EXPECT_TRUE(prompts().allAnswered());
    EXPECT_EQ(stored().SxH, c.stored);
  }
}

TEST_F(PersonnelWindows, ThePasswordChangeChecksLengthAndRepetition) {
  hire("Juan Carlos Perez", "JCarlos", 0, "secreto");
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  // Each round queues two answers and then the message that ends it. Ten letters repeated
  // correctly pass the comparison and fail on the length, and the old password stays.
  prompts().expectInputBox("Introduzca la nueva contraseña (Máx. 9 caracteres.)", "abcdefghij");
  prompts().expectInputBox("Repita la nueva contraseña", "abcdefghij");
  prompts().expectMsgBox("La contraseña no debe superar los 9 caracteres de longitud. La contraseña anterior seguirá "
                         "en vigencia.");
  admin.Command1[4]->click();
  EXPECT_EQ(prompts().shown().last().style, vbOKOnly);
  EXPECT_EQ(MODULE1::DecodePwd(stored().Pwd), "secreto");

  // Both texts have eight characters, so here the difference in the last one is the sole reason
  // for the refusal.
  prompts().expectInputBox("Introduzca", "nueva123");
  prompts().expectInputBox("Repita", "nueva124");
  prompts().expectMsgBox("La nueva contraseña no coincide. La contraseña anterior seguirá en vigencia.");
  admin.Command1[4]->click();
  EXPECT_EQ(MODULE1::DecodePwd(stored().Pwd), "secreto");

  // Nine characters are just within the limit. The capital N is lost, as the stored password
  // decodes in small letters.
  prompts().expectInputBox("Introduzca", "Nueva1234");
  prompts().expectInputBox("Repita", "Nueva1234");
  prompts().expectMsgBox("La contraseña ha sido cambiada");
  admin.Command1[4]->click();
  EXPECT_EQ(MODULE1::DecodePwd(stored().Pwd), "nueva1234");
}

TEST_F(PersonnelWindows, TheBuiltInAdministratorIsNeverListedAndDeletingKeepsTheHistory) {
  hire("Administrador", "admin", 2, "dueño");
  const qint64 juan = hire("Juan Carlos Perez", "JCarlos", 0, "secreto");
  hire("Ana Lopez", "ALopez", 0, "ana");
  Personnel::ClockInOut(juan, Clock::Now());
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  // Three employees are stored and two are listed, so the row numbers in the list start at Juan.
  ASSERT_EQ(admin.List1->count(), 2);
  EXPECT_EQ(admin.List1->item(0)->text(), "JCarlos");
  admin.Command1[2]->click();
  EXPECT_EQ(admin.List1->count(), 1);
  // Deleting removes the employee but not the clock events, which can still be read by the old id.
  EXPECT_EQ(Personnel::Events(juan).size(), 1);
  EXPECT_FALSE(Personnel::Find(juan));
}

TEST_F(PersonnelWindows, AfterADeletionTheBoxesShowTheEmployeeSelected) {
  hire("Juan Carlos Perez", "JCarlos", 0, "secreto");
  hire("Ana Lopez", "ALopez", 0, "ana");
  FrmPersonAdmin& admin = *new FrmPersonAdmin;
  admin.List1->setCurrentRow(1);
  EXPECT_EQ(admin.Text1[0]->text(), "Ana Lopez");
  // Ana is in the last row, so her deletion moves the selection to row 0. The boxes must be filled
  // again at that moment, or the save below would write Ana's data over Juan's.
  admin.Command1[2]->click();
  EXPECT_EQ(admin.List1->currentRow(), 0);
  EXPECT_EQ(admin.Text1[0]->text(), "Juan Carlos Perez");
  admin.Text1[3]->setText("4444-5555");
  admin.Command1[1]->click();
  ASSERT_EQ(Personnel::Listed().size(), 1);
  EXPECT_EQ(stored().Nombre, "Juan Carlos Perez");
  EXPECT_EQ(stored().Tel, "4444-5555");
}

// ---- The time control window ----------------------------------------------------------

// The windows made here are unloaded by the fixture, or unload themselves.
class TimeControl : public PersonnelWindows {
 protected:
  void SetUp() override {
    PersonnelWindows::SetUp();
    // The administrator is stored first, yet the tests reach Juan by pressing Enter on the list as
    // it opens, so he is the one selected there.
    hire("Administrador", "admin", 1, "jefe");
    juan = hire("Juan Carlos Perez", "JCarlos", 0, "jcarlos", 50);
  }

  // Juan picks his nick and types the password at `time` on `day`.
  QString clock(const QString& password, const QTime& time, const QDate& day = QDate(2024, 4, 15)) {
    // The clock is set first, so that the form works with this moment both for the stored time and
    // for deciding between entry and exit.
    Clock::Fix(QDateTime(day, time));
    FrmPersonal& personal = *new FrmPersonal;
    press(personal.List1, Qt::Key_Return);
    personal.Text1->setText(password);
    press(personal.Text1, Qt::Key_Return);
    // An empty result means that no confirmation was shown, which is how a test recognises a
    // refused password.
    return personal.Label1->isHidden() ? QString() : personal.Label1->text();
  }

  // The administration view of Juan, opened with the administrator's password.
  void administer(FrmPersonal& personal) {
    press(personal.List1, Qt::Key_Return);
    // Stored as "jefe" and typed in capitals: the case of a password does not matter.
    personal.Text1->setText("JEFE");
    press(personal.Text1, Qt::Key_Return);
    // A failed ASSERT leaves this helper only, and the calling test carries on with the form as it
    // is.
    ASSERT_FALSE(personal.Command1[2]->isHidden());
    personal.Command1[2]->click();
  }

  // The four columns are the date, the entry, the exit and the hours between them. The row must
  // exist, since item returns null for a cell that was not filled.
  static QStringList row(const FrmPersonal& personal, int r) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << personal.Grd->item(r, c)->text();
    return cells;
  }

  // Reads the table itself and not the paired shifts. The rowid lets a test tell a row that was
  // changed in place from one that was deleted and written again.
  static QList<QSqlRecord> controlRows() {
    Database book(Personnel::DatabasePath(), Personnel::kSchema);
    return book.Select("SELECT rowid, Id, Hora, InOut FROM Control ORDER BY rowid");
  }

  qint64 juan = 0;
};

TEST_F(TimeControl, TheOwnPasswordClocksInAndOut) {
  EXPECT_EQ(clock("jcarlos", QTime(8, 0)), "INGRESO REGISTRADO");
  EXPECT_EQ(Personnel::Find(juan)->Working, "Si");
  // The blank at the end and the capitals are ignored, and as Juan is already in, the same
  // password now records an exit.
  EXPECT_EQ(clock("JCarlos ", QTime(12, 0)), "SALIDA REGISTRADA");
  EXPECT_EQ(Personnel::Find(juan)->Working, "No");
  const QList<QSqlRecord> rows = controlRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value("InOut").toString(), "In");
  EXPECT_EQ(rows[0].value("Hora").toString(), "2024-04-15T08:00:00");
  EXPECT_EQ(rows[1].value("InOut").toString(), "Out");
  EXPECT_EQ(rows[1].value("Id").toLongLong(), juan);
}

TEST_F(TimeControl, ANewDayBeginsWithAClockInEvenAYearLaterOnTheSameDay) {
  // This entry is left open. A comparison by day and month alone would take the same date in 2024
  // for the same day and record an exit.
  clock("jcarlos", QTime(8, 0), QDate(2023, 4, 15));
  EXPECT_EQ(clock("jcarlos", QTime(8, 0), QDate(2024, 4, 15)), "INGRESO REGISTRADO");
  EXPECT_EQ(clock("jcarlos", QTime(9, 0), QDate(2024, 4, 16)), "INGRESO REGISTRADO") << "yesterday's exit was missed";
}

TEST_F(TimeControl, AWrongPasswordClosesTheWindow) {
  prompts().expectMsgBox("La contraseña no corresponde.");
  EXPECT_EQ(clock("otra", QTime(8, 0)), "");
  EXPECT_TRUE(controlRows().isEmpty());
}

// Four events make two shifts of 4 and 4.5 hours, so 8.50 hours at 50 per hour give 425.
TEST_F(TimeControl, TheAdministrationViewShowsHoursAndPay) {
  clock("jcarlos", QTime(8, 0));
  clock("jcarlos", QTime(12, 0));
  clock("jcarlos", QTime(13, 0));
  clock("jcarlos", QTime(17, 30));
  FrmPersonal& personal = *new FrmPersonal;
  administer(personal);
  EXPECT_EQ(personal.windowTitle(), "Administración de Personal");
  EXPECT_FALSE(personal.SSTab1->isEnabled());
  ASSERT_EQ(personal.Grd->rowCount(), 2);
  EXPECT_EQ(row(personal, 0), (QStringList{"Lu 15-Abr-24", "08:00", "12:00", "04:00"}));
  EXPECT_EQ(row(personal, 1), (QStringList{"Lu 15-Abr-24", "13:00", "17:30", "04:30"}));
  EXPECT_EQ(personal.Label2[0]->text(), "8.50");
  EXPECT_EQ(personal.Label2[1]->text(), Vb::Format(425.0, M1.MoneyFormat));
  EXPECT_EQ(personal.Label3[0]->text(), "Juan Carlos Perez");
}

TEST_F(TimeControl, ACorrectionMovesOnlyTheEventBehindTheCell) {
  clock("jcarlos", QTime(8, 0));
  clock("jcarlos", QTime(12, 0));
  clock("jcarlos", QTime(13, 0));
  clock("jcarlos", QTime(17, 30));
  const QList<QSqlRecord> before = controlRows();
  FrmPersonal& personal = *new FrmPersonal;
  administer(personal);
  // Row 0, column 2 is the exit of the first shift, which is the second event stored. Clicking it
  // opens an edit box with the present time, and the button that deletes the history is locked
  // meanwhile.
  personal.Grd_Click(0, 2);
  EXPECT_FALSE(personal.Text3->isHidden());
  EXPECT_EQ(personal.Text3->text(), "12:00");
  EXPECT_FALSE(personal.Command2[0]->isEnabled());
  personal.Text3->setText("12:30");
  press(personal.Text3, Qt::Key_Return);
  EXPECT_TRUE(personal.Text3->isHidden());
  EXPECT_TRUE(personal.Command2[0]->isEnabled());
  // From 08:00 to 12:30 is 04:30, and with the other 04:30 the total rises from 8.50 to 9.00. Both
  // figures must be worked out again after the correction.
  EXPECT_EQ(row(personal, 0), (QStringList{"Lu 15-Abr-24", "08:00", "12:30", "04:30"}));
  EXPECT_EQ(personal.Label2[0]->text(), "9.00");

  const QList<QSqlRecord> after = controlRows();
  ASSERT_EQ(after.size(), before.size());
  // The rows must keep their rowids and their times, apart from the second row, whose time moves
  // to 12:30 on the same date.
  for (int i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].value("rowid"), before[i].value("rowid"));
    if (i == 1)
      EXPECT_EQ(after[i].value("Hora").toString(), "2024-04-15T12:30:00");
    else
      EXPECT_EQ(after[i].value("Hora"), before[i].value("Hora")) << i;
  }
}

TEST_F(TimeControl, AMissedExitCanBeAddedAndAnExitBeforeTheEntryIsRefused) {
  clock("jcarlos", QTime(8, 0));
  // The entry of the 16th closes the shift of the 15th without an exit, so there are two rows but
  // no exit event to move in the first.
  clock("jcarlos", QTime(9, 0), QDate(2024, 4, 16));
  FrmPersonal& personal = *new FrmPersonal;
  administer(personal);
  ASSERT_EQ(personal.Grd->rowCount(), 2);
  personal.Grd_Click(0, 2);
  // Earlier than the 08:00 entry, so the correction is dropped and the table keeps its two events.
  personal.Text3->setText("07:00");
  press(personal.Text3, Qt::Key_Return);
  EXPECT_EQ(controlRows().size(), 2) << "nothing changed";
  personal.Grd_Click(0, 2);
  personal.Text3->setText("16:00");
  press(personal.Text3, Qt::Key_Return);
  EXPECT_EQ(row(personal, 0), (QStringList{"Lu 15-Abr-24", "08:00", "16:00", "08:00"}));
  // As no exit was stored, the correction adds one. It comes last by rowid although its time lies
  // before the entry of the 16th.
  EXPECT_EQ(controlRows().size(), 3);
  EXPECT_EQ(controlRows().last().value("InOut").toString(), "Out");
}

TEST_F(TimeControl, ThePayPerHourAndDeletingTheHistory) {
  clock("jcarlos", QTime(8, 0));
  clock("jcarlos", QTime(10, 0));
  FrmPersonal& personal = *new FrmPersonal;
  administer(personal);
  personal.Text2->setText("60");
  press(personal.Text2, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(Personnel::Find(juan)->SxH, 60.0);
  // Two hours at the new 60 make 120, so changing the pay refreshes the amount without opening the
  // form again.
  EXPECT_EQ(personal.Label2[1]->text(), Vb::Format(120.0, M1.MoneyFormat));
  personal.Command2[0]->click();
  EXPECT_EQ(personal.Grd->rowCount(), 0);
  EXPECT_EQ(personal.Label2[0]->text(), "0.00");
  EXPECT_TRUE(controlRows().isEmpty());
}

TEST_F(TimeControl, OpenedByItsKeysTheListHasTheKeyboardAndEnterAsksForThePassword) {
  // Stays false if the handler does not run, or if an ASSERT inside it returns early, so the check
  // at the end covers both.
  bool asked = false;
  Modal::SetHandler("FrmPersonal", [&asked](QWidget& form) {
    const auto& personal = static_cast<FrmPersonal&>(form);
    form.show();
    ASSERT_TRUE(WaitForKeyboard(&form));
    PressKey(Qt::Key_Return);
    asked = personal.Text1->isEnabled() && QApplication::focusWidget() == personal.Text1;
  });
  // The main window must have the keyboard before Ctrl+H is pressed, as PressKey names no target
  // widget.
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  PressKey(Qt::Key_H, Qt::ControlModifier);
  EXPECT_TRUE(asked) << "Enter did not reach the employee list";
}

TEST_F(TimeControl, TheViewAndSystemMenusOpenTheTwoWindows) {
  QStringList opened;
  // The handlers just note the title and return, which is enough to show which form each menu item
  // opens.
  Modal::SetHandler("FrmPersonal", [&opened](QWidget& form) { opened << form.windowTitle(); });
  Modal::SetHandler("FrmPersonAdmin", [&opened](QWidget& form) { opened << form.windowTitle(); });
  main.mnuVer[11]->trigger();
  main.mnuSistema[3]->trigger();
  EXPECT_EQ(opened, (QStringList{"  Control de Horario", "Administración de Personal"}));
}

}  // namespace
