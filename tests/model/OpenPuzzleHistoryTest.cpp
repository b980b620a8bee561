// The board and its history inside an open puzzle: the history lives in the puzzle's own
// directory, and a save record takes the puzzle's identity and play time.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/app/QVGenPuzzleFactory.h"
#include "generic/format/QVGenFormatPuzzle.h"
#include "generic/format/QVGenFormatSave.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "tests/support/TestSupport.h"

using eng::RefPtr;
using eng::String;

namespace {

// A puzzle record of a family with nothing but dimensions in its data.
class PlainPuzzleRecord : public QVGenFormatPuzzle {
public:
    // fromXML reads into data_ without a null check, so the object has to exist from construction.
    PlainPuzzleRecord() { data_ = eng::makeRef<QVGenFormatData>(); }
    bool fromXML(pugi::xml_node node, RefPtr<String>* error) override {
        // The header is read first. If the base class rejects it, the data element is never looked
        // at and the error stays the one the base reported.
        if (!QVGenFormatPuzzle::fromXML(node, error)) return false;
        return data_->fromXML(node.child("data"), error);
    }
};

// A board with one cell per grid position; every solution value is 1, every cell starts empty.
class PlainBoard : public QVGenModelBoard {
public:
    bool init(QVGenFormatData* data, QVGenFormatSave* save) override {
        // The base call comes first because the lists filled below are not created here. The save
        // is only handed on, so the cells start empty whatever it holds.
        QVGenModelBoard::init(data, save);
        const int rows = data->getDimensions()->getHeight();
        const int cols = data->getDimensions()->getWidth();
        // Entries are added in row-major order, the same order as the indexes given to
        // setCellIndex below. A 2 x 2 puzzle gets entries 0 to 3.
        for (int i = 0; i < rows * cols; ++i) {
            solutionValues_->addObject(eng::Integer::create(1).get());
            // -1 marks an empty cell, matching the fromValue of both moves in kQueue.
            auto empty = eng::Integer::create(-1);
            initialValues_->addObject(empty.get());
            currentValues_->addObject(empty.get());
        }
        // Index = row * columns + column: with two columns, row 1, column 1 is cell 3, the cell of
        // the second move in kQueue.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) setCellIndex(r * cols + c, r, c);
        // Runs last, when the value lists are complete.
        calculateSolvedCellsCount();
        return true;
    }
};

// Once shared, this makes loadPuzzle build the plain record and board above. Saves use the stock
// class.
class PlainFactory : public QVGenPuzzleFactory {
public:
    RefPtr<QVGenModelBoard> createModelBoard() override { return eng::makeRef<PlainBoard>(); }
    RefPtr<QVGenFormatPuzzle> createFormatPuzzle() override { return eng::makeRef<PlainPuzzleRecord>(); }
    RefPtr<QVGenFormatSave> createFormatSave() override { return eng::makeRef<QVGenFormatSave>(); }
};

// Family, variant and serial joined give ABC01000123, the id used for the directory and in open().
const char* const kPuzzle =
    "<puzzle><header><serialNumber>000123</serialNumber><formatVersion major=\"1\" minor=\"0\"/>"
    "<code family=\"ABC\" variant=\"01\" model=\"m\"/></header>"
    "<data><dimensions width=\"2\" height=\"2\"/></data></puzzle>";

// Position 1 of two nodes means the first move is done and the second is waiting for redo. The
// second sets cell 3 to 2, which is not its solution value 1.
const char* const kQueue =
    "<history position=\"1\">"
    "<node dataType=\"default\" cellIndex=\"0\" fromValue=\"-1\" toValue=\"1\" class=\"CellHistoryNode\"/>"
    "<node dataType=\"default\" cellIndex=\"3\" fromValue=\"-1\" toValue=\"2\" class=\"CellHistoryNode\"/>"
    "</history>";

class OpenPuzzleHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVAppUtils::resetHostAnswers();
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                             [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
        previousPath_ = eng::FileUtils::getInstance()->getWritablePath();
        eng::FileUtils::getInstance()->setWritablePath(dir_.path());
        // Held in a RefPtr so that the earlier factory outlives its replacement until TearDown
        // puts it back.
        previousFactory_ = QVGenPuzzleFactory::getSharedFactory();
        QVGenPuzzleFactory::setSharedFactory(eng::makeRef<PlainFactory>().get());
        // Asked for only after the writable path points to the temporary directory, so the
        // puzzle's files land there.
        directory_ = QVAppUtils::getDataDir("ABC01000123")->getString();
        // A fatal failure here skips the test body, but TearDown still runs and restores the
        // shared state.
        ASSERT_TRUE(eng::FileUtils::getInstance()->createDirectory(directory_));
        ASSERT_TRUE(eng_test::writeFile(directory_ + "/caf.xml", kPuzzle));
    }
    void TearDown() override {
        // The puzzle closes while the test's factory and writable path are still in place; they
        // are restored afterwards.
        QVGenPuzzle::closeMainPuzzle();
        QVGenPuzzleFactory::setSharedFactory(previousFactory_.get());
        eng::FileUtils::getInstance()->setWritablePath(previousPath_);
        QVAppUtils::resetHostAnswers();
    }
    // Returns a pointer the caller does not own; TearDown closes the puzzle. SetUp writes no
    // save.xml, so the puzzle opens without an earlier save.
    QVGenPuzzle* open() {
        auto parameters = eng::Dictionary::create();
        parameters->setObject(String::create("ABC01000123").get(), PUZZLE_PARAM_CAF_ID);
        parameters->setObject(String::create(directory_ + "/caf.xml").get(), PUZZLE_PARAM_CAF_XML);
        parameters->setObject(String::create(directory_ + "/save.xml").get(), PUZZLE_PARAM_SAVE_XML);
        return QVGenPuzzle::loadPuzzle(parameters.get());
    }

    // 1000000000 seconds after the Unix epoch is 2001-09-09T01:46:40Z, the base of the times
    // expected below.
    eng::ScopedManualClock clock_{1000000000.0};
    eng::ScopedInProcessHost host_;
    eng_test::TempDir dir_;
    std::string previousPath_;
    RefPtr<QVGenPuzzleFactory> previousFactory_;
    std::string directory_;
};

}  // namespace

TEST_F(OpenPuzzleHistoryTest, HistoryIsReadFromAndWrittenToThePuzzleDirectory) {
    // Written before open(), since the history is expected to be loaded by the time the puzzle is
    // returned.
    ASSERT_TRUE(eng_test::writeFile(directory_ + "/queue.xml", kQueue));
    QVGenPuzzle* puzzle = open();
    ASSERT_NE(puzzle, nullptr);
    QVGenModelBoard* board = puzzle->getBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->getCellsCount(), 4);
    QVGenModelHistory* history = board->getHistory();
    EXPECT_EQ(history->getFilePath(), directory_ + "/queue.xml");
    EXPECT_EQ(history->getLength(), 2);
    EXPECT_EQ(history->getPosition(), 1);
    EXPECT_TRUE(board->hasUndo());
    EXPECT_TRUE(board->hasRedo());

    // Applies the second node: cell 3 goes from -1 to 2 and the position from 1 to 2.
    board->redo();
    EXPECT_EQ(board->getCellCurrent(3), 2);
    // No save is called directly; the closing notification alone has to get the history written.
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    // The comparison is exact, including tabs and the space before each closing slash. Both nodes
    // remain and only the position differs from kQueue.
    EXPECT_EQ(eng_test::readFile(directory_ + "/queue.xml"),
              "<?xml version=\"1.0\"?>\n"
              "<history position=\"2\">\n"
              "\t<node dataType=\"default\" cellIndex=\"0\" fromValue=\"-1\" toValue=\"1\" class=\"CellHistoryNode\" />\n"
              "\t<node dataType=\"default\" cellIndex=\"3\" fromValue=\"-1\" toValue=\"2\" class=\"CellHistoryNode\" />\n"
              "</history>\n");

    // Opened again, the player can take both moves back.
    puzzle = open();
    // The board is fetched again because the earlier pointer belongs to the puzzle opened before.
    board = puzzle->getBoard();
    EXPECT_EQ(board->getHistory()->getPosition(), 2);
    // Two steps back take the position from 2 to 0, where nothing is left to undo.
    board->undo(false);
    board->undo(false);
    EXPECT_FALSE(board->hasUndo());
}

TEST_F(OpenPuzzleHistoryTest, UpdateTakesTheIdentityAndPlayTimeOfTheOpenPuzzle) {
    QVGenPuzzle* puzzle = open();
    ASSERT_NE(puzzle, nullptr);
    // Advanced after opening, so these 42 seconds count as play time.
    clock_.advance(42);
    auto save = eng::makeRef<QVGenFormatSave>();
    puzzle->getBoard()->update(save.get());
    ASSERT_NE(save->getFamilyRef(), nullptr);
    EXPECT_EQ(save->getFamilyRef()->getString(), "ABC");
    EXPECT_EQ(save->getVariantRef()->getString(), "01");
    EXPECT_EQ(save->getSerial()->getString(), "000123");
    // The code element in kPuzzle names no member, so the reference stays null.
    EXPECT_EQ(save->getMemberRef(), nullptr);
    EXPECT_EQ(save->getTotal(), 42);
    // 01:46:40 plus 42 seconds is 01:47:22. The record was new, so its first save gets the same
    // time.
    EXPECT_EQ(save->getLastSave()->getString(), "2001-09-09T01:47:22Z");
    EXPECT_EQ(save->getFirstSave()->getString(), "2001-09-09T01:47:22Z");
    // Every cell is still -1 while every solution value is 1.
    EXPECT_FALSE(save->getSolved());
    // Compares pointers: the board must keep the very record passed to update, not a copy.
    EXPECT_EQ(puzzle->getBoard()->getSave(), save.get());
}
