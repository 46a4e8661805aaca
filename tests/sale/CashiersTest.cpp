// The cashiers of the station: Cajeros.dbe, the cashier window and its log-in, and the
// close that asks for a cashier when the free one may not close receipts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/Module1State.h"
#include "core/Passwords.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "sale/CajerosRecord.h"
#include "sale/FrmCajeros.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

// Covers the cashiers from the layout of their record up to the receipt that one of them closes.
// create, choose and typePassword act on the window opened last: List1 takes the selection and the
// shortcuts, Text1 the password. Prompts have to be queued before the key that raises them.
// Results are read from the raw bytes of Cajeros.dbe, the saved settings, the activity log and the
// cashier held by the main window.
void pressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(target, &event);
}

// Gives the texts in display order, with the free cashier's item included.
QStringList listed(const FrmCajeros& window) {
  QStringList names;
  for (int i = 0; i < window.List1->count(); ++i) names << window.List1->item(i)->text();
  return names;
}

TEST(CajerosRecord, ANewFileHasEveryCashierSlotFreeAndKeepsItsReservedBytes) {
  const CajerosRecord empty = CajerosRecord::FromBytes({});
  for (int slot = 0; slot < CajerosRecord::kSlots; ++slot) EXPECT_TRUE(empty.IsFree(slot));
  QByteArray bytes = empty.ToBytes();
  ASSERT_EQ(bytes.size(), CajerosRecord::kLength);
  // A value that changes with the position reveals a shifted or partly lost block, which one
  // constant byte would not.
  for (int i = 4400; i < CajerosRecord::kLength; ++i) bytes[i] = static_cast<char>(i % 251);
  CajerosRecord record = CajerosRecord::FromBytes(bytes);
  record.CajeroNombre[3] = QStringLiteral("Beatriz");
  record.CajeroComision[3] = 2.5f;
  const QByteArray written = record.ToBytes();
  EXPECT_EQ(written.mid(4400), bytes.mid(4400));
  // Names take 20 bytes per slot from offset 0, padded with blanks, so slot 3 starts at 60.
  EXPECT_EQ(written.mid(60, 20), QByteArray("Beatriz").leftJustified(20, ' '));
  // Commissions are four-byte singles from offset 4000: 4000 + 3 * 4 = 4012.
  EXPECT_EQ(RecordBuffer(written).Single(4012), 2.5f);
}

class Cashiers : public SaleCloseTest {
 protected:
  FrmCajeros& open() {
    window = new FrmCajeros(&main);
    return *window;
  }
  // A new cashier through Ctrl+N and its input boxes.
  void create(const QString& name, const QString& password, const QString& commission = "0") {
    // The answers are queued in the order in which the boxes appear: name, password, its
    // repetition, commission.
    prompts().expectInputBox("Introduzca el nombre del nuevo Cajero", name);
    prompts().expectInputBox("Introduzca una contraseña", password);
    prompts().expectInputBox("Repita la contraseña", password);
    prompts().expectInputBox("Introduzca el porcentaje", commission);
    pressOn(window->List1, Qt::Key_N, Qt::ControlModifier);
  }
  void choose(const QString& name) {
    // An exact match suits a name typed in this session. Names read from the file can carry their
    // padding to 20 characters, so tests that start from a stored file match the beginning
    // instead.
    window->List1->setCurrentItem(window->List1->findItems(name, Qt::MatchExactly).value(0));
    pressOn(window->List1, Qt::Key_Return);
  }
  void typePassword(const QString& password) {
    window->Text1->setText(password);
    pressOn(window->Text1, Qt::Key_Return);
  }
  FrmCajeros* window = nullptr;
};

TEST_F(Cashiers, ANewCashierIsStoredAtOnceAndLogsInWithItsPasswordInLowerCase) {
  loadFiscal();
  open();
  EXPECT_EQ(window->LblActual->text(), "Cajero Libre");
  create("Ana", "Clave1", "5");
  EXPECT_EQ(listed(*window), QStringList({FrmCajeros::kFreeCashierItem, "Ana"}));
  // Read while the window is still open, which shows that the record does not wait for it to
  // close.
  const QByteArray stored = ArticleFixture::FileBytes("Cajeros.dbe");
  ASSERT_EQ(stored.size(), CajerosRecord::kLength);
  EXPECT_EQ(stored.mid(20, 20), QByteArray("Ana").leftJustified(20, ' '));
  // Passwords take 20 bytes per slot from offset 2000, so slot 1 starts at 2020. Decoded, the
  // password is in lower case although it was typed with a capital.
  EXPECT_EQ(MODULE1::DecodePwd(QString::fromLatin1(stored.mid(2020, 20))), "clave1");
  EXPECT_EQ(RecordBuffer(stored).Single(4004), 5.0f);

  choose("Ana");
  EXPECT_FALSE(window->List1->isEnabled());
  // The typed password is not lowered before the comparison, so even the spelling used at creation
  // is refused.
  prompts().expectMsgBox("Contraseña incorrecta.");
  typePassword("Clave1");
  // The field is cleared for the next attempt, and the cashier on duty stays the same.
  EXPECT_EQ(window->Text1->text(), "");
  EXPECT_EQ(main.NumeroCajeroActual, 0);
  typePassword("clave1");
  EXPECT_EQ(main.NumeroCajeroActual, 1);
  EXPECT_EQ(main.NombreCajeroActual, "Ana");
  EXPECT_EQ(MODULE1::GetSett("NumeroCajeroActual", ""), "1");
  EXPECT_EQ(MODULE1::GetSett("NombreCajeroActual", ""), "Ana");
  EXPECT_TRUE(SaleRecordRows::Activities().last().endsWith("Cambio de cajero. Cajero Actual: Ana"));
  // A completed log-in may already have destroyed the window, so the registry is asked before the
  // pointer is used.
  EXPECT_TRUE(WindowRegistry::Find("FrmCajeros") == nullptr || !window->isVisible());
}

TEST_F(Cashiers, TheFreeCashierTakesAnEmptyPassword) {
  loadFiscal();
  // Starts from another cashier number, so that the change to 0 can be seen.
  main.NumeroCajeroActual = 4;
  open();
  // Return on the list as it opens picks the free cashier; no row has to be chosen first.
  pressOn(window->List1, Qt::Key_Return);
  typePassword("");
  EXPECT_EQ(main.NumeroCajeroActual, 0);
  EXPECT_EQ(main.NombreCajeroActual, "Cajero Libre");
  EXPECT_TRUE(SaleRecordRows::Activities().last().endsWith("Cambio de cajero. Cajero Actual: Cajero Libre"));
}

TEST_F(Cashiers, ACancelledOrMistypedNewCashierWritesNothing) {
  loadFiscal();
  open();
  prompts().expectInputBox("Introduzca el nombre del nuevo Cajero", "Luis");
  prompts().expectInputBox("Introduzca una contraseña", "abc");
  prompts().expectInputBox("Repita la contraseña", "abd");
  // The mismatch ends the dialogue here: no answer is queued for the commission.
  prompts().expectMsgBox("Las contraseñas no coinciden. Operación cancelada.");
  pressOn(window->List1, Qt::Key_N, Qt::ControlModifier);
  // An empty name cancels at the first box, before a password is asked for.
  prompts().expectInputBox("Introduzca el nombre del nuevo Cajero", "");
  prompts().expectMsgBox("Operación cancelada.");
  pressOn(window->List1, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(listed(*window), QStringList{FrmCajeros::kFreeCashierItem});
  EXPECT_TRUE(ArticleFixture::FileBytes("Cajeros.dbe").isEmpty());
}

TEST_F(Cashiers, AFullFileRefusesANewCashierUntilOneIsDeleted) {
  CajerosRecord full;
  // Slot 0 belongs to the free cashier, so the names C01 to C99 fill the 99 slots that a new
  // cashier could take.
  for (int slot = 1; slot < CajerosRecord::kSlots; ++slot)
    full.CajeroNombre[slot] = QStringLiteral("C%1").arg(slot, 2, 10, QChar('0'));
  ArticleFixture::WriteFileBytes("Cajeros.dbe", full.ToBytes());
  loadFiscal();
  open();
  // 99 stored names and the free cashier's item.
  EXPECT_EQ(window->List1->count(), 100);
  prompts().expectMsgBox("El número máximo cajeros (99) ha sido exedido.");
  pressOn(window->List1, Qt::Key_N, Qt::ControlModifier);
  window->List1->setCurrentItem(window->List1->findItems("C07", Qt::MatchStartsWith).value(0));
  prompts().expectMsgBox("Eliminar el nombre de Cajero actualmente seleccionado.", vbOK);
  pressOn(window->List1, Qt::Key_Delete, Qt::ControlModifier);
  // After a deletion the selection returns to the free cashier.
  EXPECT_EQ(window->List1->currentRow(), 0);
  create("Nuevo", "x");
  pressOn(window->List1, Qt::Key_Escape);
  const CajerosRecord stored = CajerosRecord::FromBytes(ArticleFixture::FileBytes("Cajeros.dbe"));
  EXPECT_EQ(stored.CajeroNombre[7], QStringLiteral("Nuevo").leftJustified(20, ' ')) << "the lowest free slot";
}

TEST_F(Cashiers, EscapeLeavesTheCashierOnDutyAndWritesTheRecordBack) {
  CajerosRecord record;
  record.CajeroNombre[2] = QStringLiteral("Marta");
  // Fills the reserved bytes with a recognisable value, to show that they survive the rewrite on
  // closing.
  record.Reservado = QByteArray(1000, '\x5a');
  ArticleFixture::WriteFileBytes("Cajeros.dbe", record.ToBytes());
  loadFiscal();
  open();
  prompts().expectMsgBox("Eliminar el nombre", vbOK);
  // Row 1 is the cashier of slot 2: the list leaves out the free slot 1, so rows and slots do not
  // match.
  window->List1->setCurrentRow(1);
  pressOn(window->List1, Qt::Key_Delete, Qt::ControlModifier);
  pressOn(window->List1, Qt::Key_Escape);
  const QByteArray stored = ArticleFixture::FileBytes("Cajeros.dbe");
  // Slot 2 starts at 2 * 20 = 40; a deleted name is stored as blanks.
  EXPECT_EQ(stored.mid(40, 20), QByteArray(20, ' ')) << "the deleted name, written as the window closes";
  EXPECT_EQ(stored.mid(4400), QByteArray(1000, '\x5a'));
  EXPECT_EQ(main.NombreCajeroActual, "Cajero Libre");
}

TEST_F(Cashiers, AReceiptNeedsACashierWhenTheFreeOneMayNotCloseIt) {
  CajerosRecord record;
  record.CajeroNombre[3] = QStringLiteral("Pedro");
  // The password is stored with trailing blanks, yet the plain 123 typed below is accepted.
  record.CajeroClave[3] = MODULE1::EncodePwd(QStringLiteral("123      "));
  ArticleFixture::WriteFileBytes("Cajeros.dbe", record.ToBytes());
  set("PermitirCajeroLibre", "No");
  loadFiscal();
  sellOnDepartment("500");

  prompts().expectMsgBox("Es obligatorio establecer un Nombre de Cajero");
  // On the first attempt the user leaves the cashier window without logging in.
  Modal::SetHandler("FrmCajeros", [](QWidget& form) { pressOn(static_cast<FrmCajeros&>(form).List1, Qt::Key_Escape); });
  closeWith();
  EXPECT_EQ(main.Linea, 2) << "no cashier, no close";

  prompts().expectMsgBox("Es obligatorio establecer un Nombre de Cajero");
  // Replaces the first handler, so the second attempt logs in and the close can go on.
  Modal::SetHandler("FrmCajeros", [](QWidget& form) {
    auto& cashiers = static_cast<FrmCajeros&>(form);
    cashiers.List1->setCurrentItem(cashiers.List1->findItems("Pedro", Qt::MatchStartsWith).value(0));
    pressOn(cashiers.List1, Qt::Key_Return);
    cashiers.Text1->setText("123");
    pressOn(cashiers.Text1, Qt::Key_Return);
  });
  tenderWith(0);
  closeWith();
  // Back at 1, the receipt is closed and a new one can begin.
  EXPECT_EQ(main.Linea, 1);
  // Each cashier number has an eight-byte Currency from offset 1048, and 5.00 is stored as 50000.
  EXPECT_EQ(RecordBuffer(diarioBytes()).Currency(1048 + 3 * 8), 50000) << "the sale of cashier 3";
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Cajero FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value(0).toString(), "Pedro");
}

}  // namespace
