/*
 * Stores a phone entry, a note and a to-do file, then opens the phone, organizer, notes and to-do
 * windows in turn and expects no caption or value to be cut short. cutIn shows a window, collects
 * its cut texts and closes it, so an empty list is a pass. The data goes in before the windows are
 * made, because empty boxes would have little to cut.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <functional>

#include "OfficeFixture.h"
#include "core/Module1State.h"
#include "office/FrmNotas.h"
#include "office/FrmNotas2.h"
#include "office/FrmPhone.h"
#include "office/FrmToDo.h"
#include "office/NotesBook.h"
#include "office/OrgTel.h"
#include "office/OrgTel2.h"
#include "office/PhoneBook.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"

namespace {

class OfficeWindowsFit : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    load();
  }
  // The window shown at its design size, its cut captions and values; then closed.
  static QStringList cutIn(QWidget* window) {
    // Turns null by itself if the window is destroyed meanwhile, so close is not called on a dead
    // object.
    const QPointer<QWidget> shown = window;
    window->show();
    const QStringList cut = CutTexts(*window);
    if (const char* folder = getenv("VENDAL_SCREENSHOTS"))
      window->grab().save(QString::fromLocal8Bit(folder) + "/" + window->objectName() + ".png");
    if (shown) shown->close();
    return cut;
  }
};

TEST_F(OfficeWindowsFit, EveryCaptionAndValueShowsWhole) {
  PhoneBook::Entry entry;
  entry.Nombre = "Juan Perez";
  entry.Direccion = "Av. De Mayo 1100 Piso 3";
  entry.Telefono1 = "0-114-555-1234";
  entry.Telefono2 = "4999-1111";
  PhoneBook::Add(entry, Clock::Now());
  NotesBook::Add("Llamar al proveedor de bebidas", Clock::Today());
  TestEnvironment::writeDataFile("To_Do.dbe", "0\r\nPedir pan\r\n6\r\nLlamar al contador\r\n");
  M1.ParamStr = "4555-1234";
  auto* phone = new FrmPhone;
  EXPECT_EQ(phone->key[15]->text(), "C") << "the narrow clear key says what it does";
  EXPECT_EQ(cutIn(phone), QStringList());
  auto* organizer = new OrgTel;
  organizer->Form_Activate();
  M1.DialogResult = 2;
  // The editor is measured while the organizer is still open.
  EXPECT_EQ(cutIn(new OrgTel2), QStringList());
  EXPECT_EQ(cutIn(organizer), QStringList());
  EXPECT_EQ(cutIn(new FrmNotas), QStringList());
  EXPECT_EQ(cutIn(new FrmNotas2), QStringList());
  EXPECT_EQ(cutIn(new FrmToDo), QStringList());
}

}  // namespace
