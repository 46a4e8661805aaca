/*
 * Pins down how a guarded statement behaves: ResumeNext runs a callable, returns true when it
 * finished and false when an error was skipped, but lets the end of the program through. The tests
 * also cover how an error's message is put together and the debug line logged for a skipped
 * statement, which a temporary Qt message handler collects in a shared list.
 */
#include "core/Guard.h"
#include "support/TestEnvironment.h"

TEST(ResumeNext, ASkippedStatementLetsTheNextOneRun) {
  QStringList ran;
  EXPECT_FALSE(ResumeNext([&] { RaiseError(53); }));
  EXPECT_FALSE(ResumeNext([&] { throw std::runtime_error("disk"); }));
  EXPECT_TRUE(ResumeNext([&] { ran << "next"; }));
  EXPECT_EQ(ran, QStringList{"next"});
}

TEST(ResumeNext, NeverSwallowsTheEndOfTheProgram) {
  EXPECT_THROW(ResumeNext([] { Process::End(0); }), Process::ProcessEnded);
}

TEST(VbError, TheMessageIsTheDescriptionAndThePlaceWithOneBlankBetween) {
  const VbError e(53);
  EXPECT_EQ(e.message("en Get_Plu"), "No se ha encontrado el archivo en Get_Plu");
  // A place that already begins with a blank gets no second one.
  EXPECT_EQ(e.message(" en frmmain.mnuVer_Click"), "No se ha encontrado el archivo en frmmain.mnuVer_Click");
  EXPECT_EQ(VbError(3044, "No se puede abrir c:\\vendal\\Actividades.mdb").message("en frmmain.form_load"),
            "No se puede abrir c:\\vendal\\Actividades.mdb en frmmain.form_load");
  EXPECT_EQ(VbError(0).message("en Get_Plu"), "en Get_Plu");
  EXPECT_EQ(VbError(5, "Propia").description(), "Propia");
  EXPECT_EQ(StandardErrorText(0), "");
}

namespace {

QStringList g_logged;
void keepMessage(QtMsgType, const QMessageLogContext& context, const QString& text) {
  // The handler sees the messages of other categories too; dropping them keeps the count of one
  // exact.
  if (QLatin1String(context.category) == QLatin1String("vendal.guard")) g_logged << text;
}

}  // namespace

TEST(ResumeNext, TheSkippedStatementsLogIsOffByDefault) { EXPECT_FALSE(lcGuard().isDebugEnabled()); }

TEST(ResumeNext, TheLogSaysWhereTheStatementWasSkipped) {
  QLoggingCategory::setFilterRules(QStringLiteral("vendal.guard.debug=true"));
  g_logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
  // The guarded call must stay on the very next line, because the logged place is compared with
  // this number.
  const int line = __LINE__ + 1;
  ResumeNext([] { RaiseError(53); });
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules({});
  ASSERT_EQ(g_logged.size(), 1);
  EXPECT_TRUE(g_logged[0].startsWith(QStringLiteral("GuardTest.cpp:%1 ").arg(line))) << g_logged[0].toStdString();
  EXPECT_TRUE(g_logged[0].endsWith(QStringLiteral("skipped after error 53 No se ha encontrado el archivo")))
      << g_logged[0].toStdString();
}
