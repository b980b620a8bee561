// Importing a document while a puzzle is open: the document is looked at, not played, so the
// open puzzle's history is neither read into it nor judged against it, and reopening a puzzle
// played before, by name, finds its history whole.
#include <gtest/gtest.h>

#include <string>

#include "DesktopFixture.h"
#include "engine/EngineRenderer.h"
#include "engine/platform/Log.h"
#include "generic/app/QVGenPuzzle.h"
#include "host/desktop/native/DesktopCore.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/support/TestSupport.h"

namespace desktop_test {
namespace {

class DesktopImportTest : public DesktopTest {};

TEST_F(DesktopImportTest, ImportingWhilePlayingLeavesTheOpenHistoryAloneAndItReopensWhole) {
    const std::string small = eng_test::sourcePath("puzzles/fleet-06x06/caf.xml");
    const std::string other = eng_test::sourcePath("puzzles/fleet-08x08/caf.xml");
    installBundledPuzzle();
    open("NAV06000001");
    play(0, 1, 1);
    play(1, 1, 1);
    play(2, 1, 2);
    eng::EngineRenderer::pause();
    eng::EngineRenderer::resume();
    const std::string history = eng_test::readFile(puzzleFile("queue.xml"));
    ASSERT_NE(history.find("<node"), std::string::npos);

    eng::LogCapture log;
    // Picking the same puzzle again by name imports its document again, then reopens it; a
    // document of another puzzle is imported beside it.
    EXPECT_EQ(DesktopCore::importPuzzle(other).find("\"error\""), std::string::npos);
    EXPECT_EQ(DesktopCore::importPuzzle(small).find("\"error\""), std::string::npos);
    eng::EngineRenderer::pause();
    open("NAV06000001");
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("QVGenModelHistory"), std::string::npos) << line.text;
    EXPECT_EQ(eng_test::readFile(puzzleFile("queue.xml")), history);
    EXPECT_FALSE(eng_test::fileExists(puzzleFile("queue.xml.unreadable")));
    int undone = 0;
    while (board()->hasUndo()) {
        board()->undo(false);
        ++undone;
    }
    EXPECT_EQ(undone, 3);
}

}  // namespace
}  // namespace desktop_test
