/*
 * Checks how a board writes its state into a save record and when it reports having a save. An
 * update copies the references and, if there was play time, the first save time from the record
 * kept so far; the rest comes from the clock, the board and the installed open puzzle. The record
 * passed in then becomes the kept one, so consecutive updates build on each other. A manual clock
 * makes the time stamps exact.
 */
#include <gtest/gtest.h>

#include "engine/base/Value.h"
#include "engine/sched/Clock.h"
#include "generic/format/QVGenFormatSave.h"
#include "generic/model/QVGenModelOpenPuzzle.h"
#include "tests/model/BoardTestSupport.h"

using eng::RefPtr;
using eng::String;
using model_test::TestBoard;

namespace {
// The last save lies in 2000, before the clock times used here, so a stamp copied instead of
// renewed would show. The total and first save are parameters because together they decide which
// first save survives an update.
RefPtr<QVGenFormatSave> keptSave(int total, const char* firstSave) {
    auto save = eng::makeRef<QVGenFormatSave>();
    save->setFamilyRef(String::create("Fam").get());
    save->setVariantRef(String::create("02").get());
    save->setSerial(String::create("000777").get());
    save->setMemberRef(String::create("m1").get());
    save->setFirstSave(String::create(firstSave).get());
    save->setLastSave(String::create("2000-01-01T00:00:00Z").get());
    save->setTotal(total);
    return save;
}
}  // namespace

TEST(BoardSaveTest, UpdateFillsAFreshRecordAndKeepsIt) {
    eng::ScopedManualClock clock(1000000000.0);  // 2001-09-09T01:46:40Z
    auto kept = keptSave(30, "2001-01-01T10:00:00Z");
    auto board = TestBoard::plain(1, 2, 1, kept.get());
    EXPECT_TRUE(board->hasSave());

    auto fresh = eng::makeRef<QVGenFormatSave>();
    board->update(fresh.get());
    EXPECT_EQ(board->getSave(), fresh.get());
    EXPECT_EQ(fresh->getFamilyRef()->getString(), "Fam");
    EXPECT_EQ(fresh->getVariantRef()->getString(), "02");
    EXPECT_EQ(fresh->getSerial()->getString(), "000777");
    EXPECT_EQ(fresh->getMemberRef()->getString(), "m1");
    EXPECT_EQ(fresh->getLastSave()->getString(), "2001-09-09T01:46:40Z");
    // The first save stays while the kept save has play time.
    EXPECT_EQ(fresh->getFirstSave()->getString(), "2001-01-01T10:00:00Z");
    EXPECT_FALSE(fresh->getSolved());
    // No open puzzle: no play time.
    EXPECT_EQ(fresh->getTotal(), 0);
    // The answer now comes from the fresh record, which is unsolved and has a total of 0; the 30
    // seconds of the old record no longer count.
    EXPECT_FALSE(board->hasSave());

    // A kept save without play time: the first save is now.
    clock.advance(61);
    auto next = eng::makeRef<QVGenFormatSave>();
    board->update(next.get());
    // 61 seconds after 01:46:40 is 01:47:41. The kept record is now the one from the first update,
    // whose total is 0.
    EXPECT_EQ(next->getFirstSave()->getString(), "2001-09-09T01:47:41Z");
    EXPECT_EQ(next->getLastSave()->getString(), "2001-09-09T01:47:41Z");
    EXPECT_EQ(next->getFamilyRef()->getString(), "Fam");
}

TEST(BoardSaveTest, PlayTimeBeyondWhatTheRecordHoldsSaturates) {
    // Supplies a play time wider than the int total of the record. The null header and empty id
    // are enough for an update.
    class Playing : public QVGenModelOpenPuzzle {
    public:
        explicit Playing(int64_t seconds) : seconds_(seconds) {}
        QVGenFormatHeader* getHeader() const override { return nullptr; }
        RefPtr<String> getPuzzleId() const override { return String::create(""); }
        int64_t getPlayTime() const override { return seconds_; }

    private:
        int64_t seconds_;
    };
    // The values sit on and just past both int limits. The lowest int is written as -2147483647 -
    // 1 because 2147483648 itself does not fit an int.
    const struct {
        int64_t played;
        int total;
    } cases[] = {
        {2147483647LL, 2147483647},
        {2147483648LL, 2147483647},
        {5000000000LL, 2147483647},
        {-2147483649LL, -2147483647 - 1},
        {95, 95},
    };
    eng::ScopedManualClock clock(1000000000.0);
    // One board serves all the cases, so each update starts from the previous total. The last case
    // follows the lowest int and still gives 95: play time replaces the total and is not added to
    // it.
    auto board = TestBoard::plain(1, 2, 1, keptSave(30, "2001-01-01T10:00:00Z").get());
    for (const auto& c : cases) {
        Playing puzzle(c.played);
        QVGenModelOpenPuzzle::install(&puzzle);
        auto fresh = eng::makeRef<QVGenFormatSave>();
        board->update(fresh.get());
        // The puzzle lives on the stack of this pass, so it is uninstalled before it goes out of
        // scope.
        QVGenModelOpenPuzzle::install(nullptr);
        EXPECT_EQ(fresh->getTotal(), c.total) << c.played;
    }
}

TEST(BoardSaveTest, SolvedStateAndHasSave) {
    eng::ScopedManualClock clock;
    auto solved = eng::makeRef<QVGenFormatSave>();
    solved->setSolved(true);
    // Either a solved flag or a play time is enough for hasSave(); an empty record or no record is
    // not.
    EXPECT_TRUE(TestBoard::plain(1, 1, 1, solved.get())->hasSave());
    auto played = eng::makeRef<QVGenFormatSave>();
    played->setTotal(1);
    EXPECT_TRUE(TestBoard::plain(1, 1, 1, played.get())->hasSave());
    EXPECT_FALSE(TestBoard::plain(1, 1, 1, eng::makeRef<QVGenFormatSave>().get())->hasSave());
    EXPECT_FALSE(TestBoard::plain(1, 1)->hasSave());

    auto filled = TestBoard::plain(1, 1);
    filled->setCellCurrent(0, 1, true, nullptr);
    ASSERT_TRUE(filled->getIsSolved());
    auto fresh = eng::makeRef<QVGenFormatSave>();
    filled->update(fresh.get());
    EXPECT_TRUE(fresh->getSolved());
    // Nothing kept and no open puzzle: no references to copy.
    EXPECT_EQ(fresh->getFamilyRef(), nullptr);
    EXPECT_EQ(fresh->getMemberRef(), nullptr);
    EXPECT_TRUE(filled->hasSave());
}
