// The engine's side of the host renderer: paths, the scripted clock.
#include <gtest/gtest.h>

#include "engine/EngineRenderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/sched/Clock.h"
#include "tests/support/TestSupport.h"

namespace {

// The saved fields are initialised while the fixture is constructed, before the test body can call
// setPaths, so TearDown can give the shared FileUtils its former paths back.
class EngineRendererTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::EngineRenderer::reset();
        eng::FileUtils::getInstance()->setWritablePath(savedWritable_);
        eng::FileUtils::getInstance()->setSearchPaths(savedSearch_);
        // Drops settings loaded from a temporary directory, so the next getInstance() builds them
        // anew instead of carrying one test's values into another.
        eng::UserDefault::destroyInstance();
    }
    std::string savedWritable_ = eng::FileUtils::getInstance()->getWritablePath();
    std::vector<std::string> savedSearch_ = eng::FileUtils::getInstance()->getSearchPaths();
};

TEST_F(EngineRendererTest, PathsNameTheWritableAndAssetDirectoriesAndAnEmptyOneIsRefused) {
    eng_test::TempDir first, second;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    eng::EngineRenderer::setPaths(first.path(), "/assets");
    EXPECT_EQ(files->getWritablePath(), first.path());
    // A trailing slash is added: "/assets" becomes "/assets/".
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"/assets/"}));
    eng::UserDefault::getInstance()->setBoolForKey("Settings-Autofill", true);
    // Writes the value into the first directory before the switch.
    eng::UserDefault::getInstance()->flush();

    // The settings of another writable directory are that directory's.
    eng::EngineRenderer::setPaths(second.path(), "");
    // The fallback is false, so a true here could only have leaked over from the first directory's
    // settings.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("Settings-Autofill", false));
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"/assets/"})) << "kept";

    eng::LogCapture log;
    eng::EngineRenderer::setPaths("", "");
    EXPECT_EQ(files->getWritablePath(), second.path()) << "documents never land in the working directory";
    EXPECT_FALSE(log.matching("empty writable path refused").empty());
}

TEST_F(EngineRendererTest, TheManualClockMovesOnlyWhenTold) {
    eng::LogCapture log;
    // With no manual clock installed, advancing changes nothing and leaves a log line.
    eng::EngineRenderer::advanceClock(5);
    EXPECT_FALSE(eng::EngineRenderer::isClockManual());
    EXPECT_FALSE(log.matching("advanceClock ignored").empty());

    eng::EngineRenderer::useManualClock(1000.25);
    EXPECT_TRUE(eng::EngineRenderer::isClockManual());
    EXPECT_DOUBLE_EQ(eng::Clock::current().nowSeconds(), 1000.25);
    eng::EngineRenderer::advanceClock(2.5);
    // 1000.25 + 2.5 = 1002.75; time moves by exactly the step given.
    EXPECT_DOUBLE_EQ(eng::Clock::current().nowSeconds(), 1002.75);
    eng::EngineRenderer::reset();
    EXPECT_FALSE(eng::EngineRenderer::isClockManual());
}

}  // namespace
