// The recycle bin window: its list of deleted articles, the restore into the article file
// (a free code from 100 up when the article's own is taken), the properties of one, the
// emptying of the bin, and the menu command that reloads the lists after a restore.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <utility>

#include "articles/ArticleEditorFixture.h"
#include "articles/FrmRecycle.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "core/VbError.h"
#include "core/VbDate.h"
#include "mainwindow/BulkRecovery.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "support/Keyboard.h"
#include "support/ProcessEnd.h"

using ArticleFixture::Code;
using ArticleFixture::FileBytes;
using ArticleFixture::RecordOf;
using CatalogueFixture::Article;

namespace {

PluRecord binned(int64_t code, const QString& desc, const QDate& deleted) {
  PluRecord rec = Article(code, "ABA", desc, 3);
  rec.FechaBaja = Vb::ToOADate(QDateTime(deleted, QTime(9, 0)));
  return rec;
}

class FrmRecycleTest : public ArticleEditorTest {
 protected:
  // Papelera.dbe holding `records` from record 2.
  static void writeBin(const QList<PluRecord>& records) {
    PluRecord header = PluHeader::NewRecycleBin();
    header.Stock = float(records.size() + 2);
    QByteArray bytes = header.ToBytes();
    for (const PluRecord& rec : records) bytes += rec.ToBytes();
    ArticleFixture::WriteFileBytes("Papelera.dbe", bytes);
  }
  // The window as the menu opens it; `act` works it before it closes.
  void openBin(const std::function<void(FrmRecycle&)>& act) {
    bool shown = false;
    Modal::SetHandler("FrmRecycle", [&](QWidget& form) {
      shown = true;
      act(static_cast<FrmRecycle&>(form));
      static_cast<FrmRecycle&>(form).reject();
    });
    main->mnuPLU_Click(4);
    EXPECT_TRUE(shown);
  }
  static QStringList texts(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
    return lines;
  }
};

TEST_F(FrmRecycleTest, RestoringTakenCodesGivesTheFirstFreeCodesAtTheNextRecords) {
  PluRecord restoredBefore = binned(555, "YA RESTAURADO", QDate(2026, 11, 1));
  restoredBefore.Codigo = Code(-1);
  writeBin({binned(101, "ACEITE VIEJO", QDate(2026, 12, 2)), binned(100, "ARROZ VIEJO", QDate(2026, 12, 1)),
            restoredBefore, binned(777, "OTRO", QDate(2026, 12, 3))});
  const int next = nextFreeRecord();
  openBin([&](FrmRecycle& bin) {
    EXPECT_EQ(bin.Label3->text(), "3");
    const QStringList lines = texts(*bin.List1);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("2026-12-01| ABA | ARROZ VIEJO")) << lines[0].toStdString();
    EXPECT_EQ(lines[0].size(), 73);
    EXPECT_TRUE(lines[0].endsWith("          100"));
    EXPECT_EQ(bin.List1->currentRow(), 2);  // the newest deletion
    bin.List1->item(0)->setSelected(true);
    bin.List1->item(1)->setSelected(true);
    bin.List1->item(2)->setSelected(false);
    prompts().expectMsgBox("Confirma que desea restaurar el(los) artículo(s) seleccionado(s)?", vbYes);
    bin.mnuOp_Click(0);
    EXPECT_EQ(texts(*bin.List1).size(), 1);
    EXPECT_EQ(bin.Label3->text(), "1");
    EXPECT_EQ(FileBytes("Codebar.dbp"), (M1.CodeIndex + "\r\n").toLatin1());
    EXPECT_TRUE(M1.CodeIndex.endsWith("0000000000105,0000000000106,"));
  });
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbQuestion | vbDefaultButton2);
  EXPECT_EQ(nextFreeRecord(), next + 2);
  const PluRecord first = RecordOf("Plu.dbe", next);
  const PluRecord second = RecordOf("Plu.dbe", next + 1);
  EXPECT_EQ(first.DescLarga.str().trimmed(), "ARROZ VIEJO");  // in the order of the list
  EXPECT_EQ(first.Codigo, Code(105));                         // 100 to 104 are taken
  EXPECT_EQ(second.Codigo, Code(106));
  EXPECT_TRUE(first.PrecioModif);
  EXPECT_EQ(first.FechaBaja, Vb::ToOADate(QDateTime(QDate(2026, 12, 1), QTime(9, 0))));
  EXPECT_TRUE(MODULE1::ExistPlu("105") && MODULE1::ExistPlu("106"));
  EXPECT_EQ(RecordOf("Papelera.dbe", 2).Codigo, Code(-1));
  EXPECT_EQ(RecordOf("Papelera.dbe", 3).Codigo, Code(-1));
  EXPECT_EQ(RecordOf("Papelera.dbe", 5).Codigo, Code(777));
  EXPECT_TRUE(sentWords().contains("ReloadCB"));

  // Reopened, only the article left in the bin is listed.
  openBin([](FrmRecycle& bin) { EXPECT_EQ(texts(*bin.List1).size(), 1); });
}

// The process ends once the restored articles and the journal are written, before the
// header counts them: the next start writes the header, the code index and the bin's
// marks, and says so.
TEST_F(FrmRecycleTest, ARestoreEndedPartWayIsWholeAfterTheNextStart) {
  writeBin({binned(4321, "TE", QDate(2026, 12, 2)), binned(4322, "CAFE", QDate(2026, 12, 3))});
  const int next = nextFreeRecord();
  ProcessEnd::InChild([this] {
    openBin([this](FrmRecycle& bin) {
      bin.List1->selectAll();
      prompts().expectMsgBox("Confirma que desea restaurar", vbYes);
      ProcessEnd::AtBulkStep("journal");
      bin.mnuOp_Click(0);
    });
  });
  ASSERT_EQ(RecordOf("Plu.dbe", next).Codigo, Code(4321));
  ASSERT_EQ(nextFreeRecord(), next) << "the child ended part way";
  ASSERT_EQ(RecordOf("Papelera.dbe", 2).Codigo, Code(4321));

  prompts().expectMsgBox("Vendal se cerró durante la restauración de artículos de la papelera de reciclaje.\nLa "
                         "operación se completó al iniciar");
  BulkRecovery::FinishAtStart(*main);
  EXPECT_EQ(nextFreeRecord(), next + 2);
  EXPECT_EQ(RecordOf("Plu.dbe", next).Codigo, Code(4321));
  EXPECT_EQ(RecordOf("Plu.dbe", next + 1).Codigo, Code(4322));
  EXPECT_EQ(RecordOf("Papelera.dbe", 2).Codigo, Code(-1));
  EXPECT_EQ(RecordOf("Papelera.dbe", 3).Codigo, Code(-1));
  EXPECT_TRUE(MODULE1::ExistPlu("4321") && MODULE1::ExistPlu("4322"));
}

// A restore whose write fails once it has begun (a disk error just after the bin's first
// mark, the article file having taken the article) keeps its journal aside and says so, naming the kept
// file: the next restore writes a journal of its own, and no start applies the failed one.
TEST_F(FrmRecycleTest, ARestoreThatFailsPartWayIsToldAndLeavesNoJournalForTheNextOne) {
  writeBin({binned(4321, "TE", QDate(2026, 12, 2)), binned(4322, "CAFE", QDate(2026, 12, 3))});
  const int next = nextFreeRecord();
  BulkJournal::StepHook() = [](const char* step, const QString& file) {
    if (qstrcmp(step, "record") == 0 && PathMapper::Split(file).name == "Papelera.dbe") RaiseError(57);
  };
  openBin([this](FrmRecycle& bin) {
    bin.List1->clearSelection();
    bin.List1->item(0)->setSelected(true);
    prompts().expectMsgBox("Confirma que desea restaurar", vbYes);
    prompts().expectMsgBox("No se pudo completar la restauración de artículos de la papelera de reciclaje "
                           "(Papelera.dbe: ");
    EXPECT_EQ(TestEnvironment::errorNumberOf([&] { bin.mnuOp_Click(0); }), 57);
  });
  BulkJournal::StepHook() = nullptr;
  ASSERT_EQ(prompts().shown().size(), 2);
  const QStringList aside =
      QDir(TestEnvironment::localDataDir()).entryList({"Escritura_Pendiente sin completar *.tmp"});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_TRUE(prompts().shown()[1].text.contains("se guardó aparte como \"" + aside[0] + "\" y no se volverá a aplicar"));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())));
  EXPECT_EQ(RecordOf("Plu.dbe", next).Codigo, Code(4321)) << "the article file was written first";
  const QByteArray kept = FileBytes(aside[0]);

  openBin([this](FrmRecycle& bin) {
    ASSERT_EQ(texts(*bin.List1).size(), 1) << "the first article's mark was written before the failure";
    bin.List1->item(0)->setSelected(true);
    prompts().expectMsgBox("Confirma que desea restaurar", vbYes);
    bin.mnuOp_Click(0);
  });
  EXPECT_EQ(RecordOf("Plu.dbe", next + 1).Codigo, Code(4322));
  EXPECT_EQ(RecordOf("Papelera.dbe", 3).Codigo, Code(-1));
  BulkRecovery::FinishAtStart(*main);  // nothing to finish, nothing told
  EXPECT_EQ(prompts().shown().size(), 3);
  EXPECT_EQ(RecordOf("Plu.dbe", next + 1).Codigo, Code(4322));
  EXPECT_EQ(FileBytes(aside[0]), kept);
}

TEST_F(FrmRecycleTest, AFreeCodeComesBackAsItWas) {
  writeBin({binned(4321, "TE", QDate(2026, 12, 2))});
  openBin([this](FrmRecycle& bin) {
    bin.List1->item(0)->setSelected(true);
    prompts().expectMsgBox("Confirma que desea restaurar", vbYes);
    bin.mnuOp_Click(0);
  });
  EXPECT_EQ(RecordOf("Plu.dbe", nextFreeRecord() - 1).Codigo, Code(4321));
}

TEST_F(FrmRecycleTest, PropertiesOfSeveralLinesOnlyCountsThem) {
  writeBin({binned(1, "A", QDate(2026, 12, 1)), binned(2, "B", QDate(2026, 12, 2)), binned(3, "C", QDate(2026, 12, 3))});
  openBin([this](FrmRecycle& bin) {
    bin.List1->selectAll();
    prompts().expectMsgBox("3 artículos seleccionados", vbOK);
    bin.mnuOp_Click(1);
    EXPECT_TRUE(prompts().allAnswered());
    bin.List1->clearSelection();
    bin.List1->setCurrentRow(1);
    QString shownCode;
    Modal::SetHandler("FrmProperty", [&](QWidget& form) {
      shownCode = MODULE1::CodeText(M1.PluRec.Codigo);
      static_cast<QDialog&>(form).reject();
    });
    bin.mnuOp_Click(1);
    EXPECT_EQ(shownCode, "2");
  });
  EXPECT_FALSE(main->paramRecycle);
  EXPECT_FALSE(sentWords().contains("ReloadCB"));
}

TEST_F(FrmRecycleTest, EmptyingTheBinDeletesItsFile) {
  writeBin({binned(1, "A", QDate(2026, 12, 1))});
  openBin([this](FrmRecycle& bin) {
    prompts().expectMsgBox("Confirma que desea vaciar la Papelera de Reciclaje?", vbYes);
    bin.mnuOp_Click(3);
    EXPECT_EQ(bin.List1->count(), 0);
    EXPECT_EQ(bin.Label3->text(), "0");
  });
  EXPECT_FALSE(QFile::exists(PathMapper::ToLocal(M1.DataPath + "Papelera.dbe")));
}

TEST_F(FrmRecycleTest, AMissingBinIsCreatedEmptyWithItsCommandsOff) {
  openBin([this](FrmRecycle& bin) {
    EXPECT_EQ(bin.Label3->text(), "0");
    bin.popupMenu({0, 0});
    EXPECT_FALSE(bin.mnuOp[0]->isEnabled());
    EXPECT_FALSE(bin.mnuOp[3]->isEnabled());
    bin.mnuMain->hide();
  });
  EXPECT_EQ(FileBytes("Papelera.dbe"), PluHeader::NewRecycleBin().ToBytes());
}

// A till without a mouse opens the list's menu with the menu key or Shift+F10.
TEST_F(FrmRecycleTest, TheMenuKeyAndShiftF10OpenTheListsMenu) {
  writeBin({binned(1001, "ARROZ", QDate(2026, 3, 1))});
  openBin([](FrmRecycle& bin) {
    bin.show();
    ASSERT_TRUE(WaitForKeyboard(&bin));
    ASSERT_EQ(QApplication::focusWidget(), bin.List1);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
      PressKey(key, modifiers);
      EXPECT_TRUE(bin.mnuMain->isVisible()) << key;
      EXPECT_TRUE(bin.mnuOp[0]->isEnabled()) << "Restaurar";
      bin.mnuMain->hide();
    }
  });
}

}  // namespace
