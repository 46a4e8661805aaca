/*
 * Runs the automatic copy to disk against a temporary folder and checks the files and the note it
 * leaves there. The fixture fixes the clock, saves the destination setting and writes two source
 * files; each copy test then saves a selection string before calling AutoCopyToDisk, which reads
 * its choices from those settings. The last test covers the folder picker alone, with a scripted
 * answer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/AutoCopy.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/FolderBrowser.h"
#include "support/TestEnvironment.h"

namespace {

// Copies to a folder standing for a removable disk, on Wednesday 6 March 2024 at 09:05.
class AutoCopy : public VendalTest {
 protected:
  void SetUp() override {
    Clock::Fix(QDateTime(QDate(2024, 3, 6), QTime(9, 5)));
    disk = TestEnvironment::root() + "/usb/";
    QDir().mkpath(disk);
    MODULE1::SaveSett("CopyToDiskSelectedDest", disk);
    TestEnvironment::writeDataFile("To_Do.dbe", "tareas");
    TestEnvironment::writeDataFile("Diario.dbe", "totales");
  }
  // A missing file and an empty one both read back as empty bytes, so absence has to be checked
  // with QFile::exists.
  QByteArray onDisk(const QString& name) const {
    QFile file(disk + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QByteArray note() const { return onDisk(QString::fromUtf8("Archivos Guardados.txt")); }

  QString disk;
};

// Matches the time fixed in SetUp; a different date there breaks every note comparison.
const QByteArray kHeader = "[Modo: AUTOM.]  Mi 06-Mar-24 09:05\r\n";

struct SelectionCase {
  const char* selection;
  QByteArray listed;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.selection; }

class AutoCopySelection : public AutoCopy, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(AutoCopySelection, TheNoteListsTheChosenFilesInOrder) {
  MODULE1::SaveSett("CopyToDiskSelected", GetParam().selection);
  MODULE1::AutoCopyToDisk(false);
  EXPECT_EQ(note(), kHeader + GetParam().listed);
}

// A file is chosen by the position of a "1": the first character selects To_Do.dbe, the
// seventeenth Diario.dbe. Another character, such as "x", selects nothing but still holds its
// place, a short string is accepted, and a "1" in the nineteenth place lists no file.
INSTANTIATE_TEST_SUITE_P(
    Selections, AutoCopySelection,
    ::testing::Values(SelectionCase{"0000000000000000000", ""},
                      SelectionCase{"1", "To_Do.dbe\r\n"},
                      SelectionCase{"1000000000000000100", "To_Do.dbe\r\nDiario.dbe\r\n"},
                      SelectionCase{"1x0000000000000010", "To_Do.dbe\r\nDiario.dbe\r\n"},
                      SelectionCase{"0000000000000000001", ""}));

TEST_F(AutoCopy, TheChosenFilesAreCopiedWhole) {
  MODULE1::SaveSett("CopyToDiskSelected", "1000000000000000100");
  QFile::remove(disk + "To_Do.dbe");
  MODULE1::AutoCopyToDisk(true);
  EXPECT_EQ(onDisk("To_Do.dbe"), "tareas");
  EXPECT_EQ(onDisk("Diario.dbe"), "totales");
}

TEST_F(AutoCopy, AFileThatWasNotCopiedIsMarkedSo) {
  MODULE1::SaveSett("CopyToDiskSelected", "100000000001");  // Plu.dbe is missing
  MODULE1::AutoCopyToDisk(false);
  EXPECT_EQ(note(), kHeader + "To_Do.dbe\r\nPlu.dbe - NO COPIADO\r\n");
  EXPECT_FALSE(QFile::exists(disk + "Plu.dbe"));
}

TEST_F(AutoCopy, TheNoteReplacesTheLastOne) {
  // The old note is longer than the new one, so a write that did not truncate would leave its tail
  // behind.
  QFile old(disk + QString::fromUtf8("Archivos Guardados.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("a much longer note of an earlier copy\r\n");
  old.close();
  MODULE1::SaveSett("CopyToDiskSelected", "1");
  MODULE1::AutoCopyToDisk(false);
  EXPECT_EQ(note(), kHeader + "To_Do.dbe\r\n");
}

TEST_F(AutoCopy, ADiskThatIsNotThereIsTheCallersFailure) {
  MODULE1::SaveSett("CopyToDiskSelectedDest", TestEnvironment::root() + "/gone/");
  MODULE1::SaveSett("CopyToDiskSelected", "1");
  // 76 is Visual Basic's "Path not found".
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { MODULE1::AutoCopyToDisk(false); }), 76);
}

TEST_F(AutoCopy, TheFolderPickerGivesTheChosenFolderOrNothing) {
  QString asked;
  QString answer = "/media/usb";
  // Captures by reference, so clearing answer below changes what the second call returns.
  FolderBrowser::SetResponder([&](QWidget*, const QString& title) {
    asked = title;
    return answer;
  });
  EXPECT_EQ(MODULE1::BrowseFolder(nullptr), "/media/usb");
  EXPECT_EQ(asked, QString::fromUtf8("Seleccione la ubicación de las imágenes."));
  answer.clear();
  EXPECT_EQ(MODULE1::BrowseFolder(nullptr), "");
  // The responder refers to this test's locals and must not outlive them.
  FolderBrowser::SetResponder(nullptr);
}

}  // namespace
