// The player hears once, at the top of the screen, when progress stops being saved.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/boot/BootSteps.h"
#include "game/core/AppConst.h"
#include "game/data/GameDataManager.h"
#include "game/localisation/LanguageID.h"
#include "game/ui/UIRoot.h"
#include "tests/game/windows/WindowsFixture.h"

namespace windowstest {
namespace {

class SavingNoticeTest : public WindowsTest {};

TEST_F(SavingNoticeTest, SavingThatStartsFailingIsOneLineAndATopMessage) {
  StartGame();
  game::bootsteps::WatchSaving();
  // A folder with something inside it can neither be opened for writing nor removed like a plain
  // file, so a save that goes through this name fails from here on.
  std::filesystem::create_directories(DataFile("GameGlobal.tmp") / "blocker");
  // The value flips on each pass, so each call has a change to store. Four attempts must still
  // leave one error line, not four.
  for (const char* value : {"True", "False", "True", "False"})
    game::GameDataManager::SetSerializeData(game::AppConst::GameGlobalFile, game::AppConst::KeyShake, value);
  EXPECT_EQ(errors.size(), 1u);
  ASSERT_TRUE(game::UIRoot::Instance() && game::UIRoot::Instance()->m_TopText);
  EXPECT_EQ(game::UIRoot::Instance()->m_TopText->GetText(), game::TextId(game::LanguageID::TxtNoSave) + "-2");
}

}  // namespace
}  // namespace windowstest
