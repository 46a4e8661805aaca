// The keys follow the key table as it stands: read once at the load, and again when
// the table is rewritten afterwards (a keyboard profile chosen).
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "sale/KeyTableCodes.h"
#include "support/SaleWindow.h"

namespace {

class KeyTableChange : public SaleWindowTest {};

TEST_F(KeyTableChange, AKeyTableRewrittenAfterTheLoadIsTheOneTheKeysFollow) {
  load();
  EXPECT_EQ(KeyTableCodes::Code(1), 107);
  sell("5678");
  ASSERT_EQ(main.Linea, 2);
  M1.KeyAsign[1] = QStringLiteral("187");  // the sell key moves to the main keyboard's "+"
  sell("1234");
  EXPECT_EQ(main.Linea, 2) << "keypad + no longer sells";
  press(Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(cell(2, 0), "1234");
  M1.KeyAsign[1] = QStringLiteral("mas");
  EXPECT_EQ(KeyTableCodes::Code(1), std::nullopt) << "a setting that is no number matches no key";
}

}  // namespace
