/*
 * Drives the password window with simulated keys and checks the access it grants, the message it
 * shows, the sound it plays and the activity it logs. The fixture fills a personnel database with
 * one employee for each level from 0 to 2. ask() then passes the function number in
 * M1.DialogResult, sets a handler that answers the window and shows it; the result is read from
 * M1.AccessGranted as "Si" or "No". A test that expects a refusal message must script it before
 * calling ask().
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/Database.h"
#include "windows/FrmCode.h"
#include "core/Module1State.h"
#include "core/Passwords.h"
#include "core/Twips.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

namespace {

class FrmCodeTest : public VendalTest {
 protected:
  void SetUp() override {
    // Called for its side effect: the folder must exist before the database is created in it.
    TestEnvironment::localDataDir();
    Database personnel(M1.DataPath + "Personal.mdb",
                       {"CREATE TABLE Empleados (Nombre TEXT, Pwd TEXT, Level INTEGER)"});
    const struct {
      const char* name;
      const char* password;
      int level;
    } staff[] = {{"Cajera", "clave1", 0}, {"Encargado", "Gerente", 1}, {"Dueño", "jefe", 2}};
    for (const auto& employee : staff)
      personnel.Exec("INSERT INTO Empleados VALUES (?, ?, ?)",
                     {QString::fromUtf8(employee.name), MODULE1::EncodePwd(employee.password), employee.level});
    M1.AccessRoles[4] = "Operador";
    M1.AccessRoles[5] = "Administrador";
    M1.AccessRoles[6] = "Propietario";
    M1.AccessRoles[7] = "Libre";
    for (int i = 0; i < 17; ++i) M1.SoundFiles[i] = QStringLiteral("sonido%1.wav").arg(i);
  }

  // sendEvent() delivers the key before it returns, so the window has handled it when press()
  // ends. The event carries no text, which is why ask() fills the box with setText().
  static void press(QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }

  // Opens the window for the function as the callers do, types `typed` and presses `key`.
  void ask(int function, const QString& typed, int key = Qt::Key_Return) {
    // Set before the window is built, because FrmCode takes the function number from here.
    M1.DialogResult = static_cast<int16_t>(function);
    Modal::SetHandler("FrmCode", [typed, key](QWidget& form) {
      auto& code = static_cast<FrmCode&>(form);
      code.Text1->setText(typed);
      press(code.Text1, key);
    });
    Modal::ShowModal(new FrmCode);
  }

  RecordingSound sound;
};

struct Attempt {
  int function;
  const char* typed;
  const char* granted;
};

// Must stand in the same namespace as Attempt, or GoogleTest does not find it and prints raw
// bytes.
void PrintTo(const Attempt& a, std::ostream* os) { *os << a.function << " \"" << a.typed << "\""; }

class FrmCodeAttempt : public FrmCodeTest, public ::testing::WithParamInterface<Attempt> {};

TEST_P(FrmCodeAttempt, AdmitsOnlyAWholePasswordOfAnEmployeeOfTheRequiredLevel) {
  const Attempt& a = GetParam();
  const bool refused = QString::fromLatin1(a.granted) == "No";
  if (refused) prompts().expectMsgBox("Acceso no Autorizado.", vbOK);
  ask(a.function, QString::fromUtf8(a.typed));
  EXPECT_EQ(M1.AccessGranted.str(), QString::fromLatin1(a.granted));
  EXPECT_EQ(sound.played().contains("c:\\vendal\\sonido1.wav"), refused);
}

// Functions 4, 5 and 6 need at least level 0, 1 and 2: "jefe" (level 2) opens 4, while "gerente"
// (level 1) is refused at 6. Case and outer spaces do not count, but a part such as "clave" is
// refused. Functions 7 and 20 refuse even level 2.
INSTANTIATE_TEST_SUITE_P(
    Attempts, FrmCodeAttempt,
    ::testing::Values(Attempt{4, "clave1", "Si"}, Attempt{4, "  CLAVE1 ", "Si"}, Attempt{4, "clave", "No"},
                      Attempt{4, "jefe", "Si"}, Attempt{5, "clave1", "No"}, Attempt{5, "gerente", "Si"},
                      Attempt{6, "gerente", "No"}, Attempt{6, "jefe", "Si"}, Attempt{6, "", "No"},
                      Attempt{7, "jefe", "No"}, Attempt{20, "jefe", "No"}));

TEST_F(FrmCodeTest, ARefusalIsAStopMessageWithAnOkButton) {
  prompts().expectMsgBox("Acceso no Autorizado.", vbOK);
  ask(4, "nada");
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].text, "Acceso no Autorizado.");
  EXPECT_EQ(prompts().shown()[0].style, vbCritical | vbOKOnly);
  M1.LogActivities = true;
  prompts().expectMsgBox("Acceso no Autorizado.", vbOK);
  ask(4, "nada");
  Database log(M1.DataPath + "Actividades.mdb");
  const auto rows = log.Select("SELECT Actividad FROM Main");
  ASSERT_EQ(rows.size(), 1) << "only the attempt made while activities are logged";
  // The expected text breaks off inside a word, after 56 characters.
  EXPECT_EQ(rows[0].value(0).toString().toStdString(), "PV0-?? Intento de acceso No Autorizado a función restrin");
}

TEST_F(FrmCodeTest, EscRefusesWithoutAMessage) {
  // The password is a right one, so the refusal can come only from the key.
  ask(4, "clave1", Qt::Key_Escape);
  EXPECT_EQ(M1.AccessGranted.str(), "No");
  EXPECT_FALSE(sound.played().contains("c:\\vendal\\sonido1.wav"));
}

TEST_F(FrmCodeTest, AnEmptyPasswordIsAcceptedOnlyWhenAnEmployeeHasOne) {
  // The spaces typed below match this employee's empty password; among the staff of SetUp() nobody
  // has one.
  Database(M1.DataPath + "Personal.mdb").Exec("INSERT INTO Empleados VALUES ('Nuevo', ?, 0)", {MODULE1::EncodePwd("")});
  ask(4, "   ");
  EXPECT_EQ(M1.AccessGranted.str(), "Si");
}

TEST_F(FrmCodeTest, AWindowClosedWithoutAnAnswerLeavesNoEarlierGrantBehind) {
  // Stands for a grant left by an earlier question, which closing the window must not pass on.
  M1.AccessGranted = QStringLiteral("Si");
  M1.DialogResult = 4;
  Modal::SetHandler("FrmCode", [](QWidget& form) { form.close(); });
  Modal::ShowModal(new FrmCode);
  EXPECT_EQ(M1.AccessGranted.str(), "No");
}

TEST_F(FrmCodeTest, OpeningBeepsAndTheBoxHidesUpToNineCharacters) {
  M1.BeepPending = true;
  M1.DialogResult = 4;
  // The window is only constructed, not shown, so the beep has to come from its constructor.
  FrmCode code;
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\sonido0.wav"});
  EXPECT_EQ(code.windowTitle(), "Acceso Restringido");
  EXPECT_EQ(code.size(), QSize(px(4155), px(2790)));
  EXPECT_EQ(code.Label1->text(), "El acceso a esta función está restringido. ");
  EXPECT_EQ(code.Label2->text(), "Introduzca su contraseña:");
  EXPECT_EQ(code.Text1->echoMode(), QLineEdit::Password);
  // Ten characters go in and the box keeps the first nine.
  code.Text1->setText("1234567890");
  EXPECT_EQ(code.Text1->text(), "123456789");
}

TEST_F(FrmCodeTest, WithoutThePersonnelDatabaseNoPasswordIsAccepted) {
  // Removed after SetUp() filled it, so "jefe", otherwise admitted to function 6, is refused. The
  // last check makes sure that looking up a password does not create the file again.
  QFile::remove(TestEnvironment::localDataFile("Personal.mdb"));
  prompts().expectMsgBox("Acceso no Autorizado.", vbOK);
  ask(6, "jefe");
  EXPECT_EQ(M1.AccessGranted.str(), "No");
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Personal.mdb")));
}

}  // namespace
