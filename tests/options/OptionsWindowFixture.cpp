/*
 * Prepares the state an options test starts from and turns a setting key into the steps on the
 * window. accept() works through edit(), which finds the grid line, selects its group and has a
 * Modal handler operate the editor that EditCurrent() opens.
 */
#include "OptionsWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "platform/Modal.h"

void OptionsWindowTest::SetUp() {
  FiscalTest::SetUp();
  TestEnvironment::localDataDir();
  M1.StationName = QStringLiteral("CAJA1");
  M1.MoneyFormat = QStringLiteral("0.00");
  FS.PrinterKind = {1, 1};  // a shared printer unless a test says otherwise
  FS.RemoteServer = QStringLiteral("192.0.2.1");
  main = std::make_unique<FrmMain>();
  ASSERT_TRUE(net.Attach(*main));
}

void OptionsWindowTest::TearDown() {
  // The handlers refer to locals of edit(), so none may stay registered for a later test.
  Modal::ClearHandlers();
  FiscalTest::TearDown();
}

// The position in Rows() also serves as the grid line, so both must keep the same order. Unlike
// the table lookup, the key must match in letter case.
int OptionsWindowTest::lineOf(const FrmOpciones& page, const QString& key) {
  for (int i = 0; i < int(page.Rows().size()); ++i)
    if (page.Rows()[size_t(i)].SettingKey == key) return i;
  ADD_FAILURE() << "no row " << key.toStdString();
  return -1;
}

void OptionsWindowTest::choose(FrmOpciones& page, const QString& group) {
  const QList<QTreeWidgetItem*> nodes = page.Tree->findItems(group, Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(nodes.size(), 1) << group.toStdString();
  page.Tree->setCurrentItem(nodes.front());
  // Setting the current item does not count as a click in Qt, so the click handler is called
  // directly.
  page.Tree_NodeClick(nodes.front());
}

void OptionsWindowTest::edit(FrmOpciones& page, const QString& key, const std::function<void(FrmOpciones2&)>& work) {
  const int line = lineOf(page, key);
  choose(page, page.Rows()[size_t(line)].GroupName);
  page.Grd->setCurrentCell(line, 1);
  bool opened = false;
  Modal::SetHandler(QStringLiteral("FrmOpciones2"), [&](QWidget& form) {
    // Without this flag an editor that never opened would silently skip the checks made inside
    // `work`.
    opened = true;
    work(static_cast<FrmOpciones2&>(form));
  });
  page.EditCurrent();
  EXPECT_TRUE(opened) << key.toStdString();
}

void OptionsWindowTest::accept(FrmOpciones& page, const QString& key, const QString& value) {
  edit(page, key, [&](FrmOpciones2& editor) {
    switch (editor.mode) {
      case OptionEditKind::kText: editor.Text1->setText(value); break;
      case OptionEditKind::kLocation: editor.Text2->setText(value); break;
      case OptionEditKind::kKey: ADD_FAILURE() << "a key row takes keys"; break;
      // The fixed-string match ignores letter case; a value not in the list gives index -1, which
      // clears the selection.
      default: editor.Combo1->setCurrentIndex(editor.Combo1->findText(value, Qt::MatchFixedString)); break;
    }
    editor.Command1[1]->click();
  });
}

QByteArray OptionsWindowTest::shareFile(const QString& station) {
  return TestEnvironment::readFile(TestEnvironment::localShareDir(station) + QStringLiteral("/Settings.dbp"));
}

void OptionsWindowTest::exportSettings(const QString& station, const QByteArray& line) {
  TestEnvironment::writeFile(TestEnvironment::localShareDir(station) + QStringLiteral("/Settings.dbp"), line);
}

QStringList OptionsWindowTest::sentWords() {
  QStringList words;
  for (const NetPeer::Received& command : net.Take()) words << command.word;
  return words;
}
