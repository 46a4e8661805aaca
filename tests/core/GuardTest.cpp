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

TEST(VbError, TheMessageIsTheDescriptionFollowedByThePlace) {
  const VbError e(53);
  EXPECT_EQ(e.message("en Get_Plu"), "No se ha encontrado el archivoen Get_Plu");
  EXPECT_EQ(VbError(5, "Propia").description(), "Propia");
  EXPECT_EQ(StandardErrorText(0), "");
}
