/*
 * Builds cell paths, block maps and bridge maps through their public calls and reads them back.
 * Cells and index sets are turned into plain vectors, so one comparison checks both content and
 * order. Blocks and bridges get numbers from 0 in the order they are added, and the later lookups
 * in a test depend on those numbers. Adding one earlier in a test therefore shifts the indexes
 * expected further down.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "generic/format/QVGenFormatBlock.h"
#include "generic/model/QVGenModelBlocksMap.h"
#include "generic/model/QVGenModelBridgesMap.h"
#include "generic/model/QVGenModelCellsPath.h"
#include "generic/model/QVGenModelMutableBlocksMap.h"
#include "generic/model/QVGenModelMutableBridgesMap.h"
#include "tests/model/BoardTestSupport.h"

using eng::Array;
using eng::Integer;
using eng::RefPtr;
using eng::String;
using model_test::TestBoard;

namespace {
// The answer of a path for "no such cell". The maps answer -1 instead, so the two must not be
// swapped in an expectation.
const int kNone = INT_MIN;

// The cast is unchecked, so each stored cell must be an Integer, even when the path was built from
// a String.
std::vector<int> cellsOf(const QVGenModelCellsPath* path) {
    std::vector<int> out;
    for (const auto& cell : *path->getCells()) out.push_back(static_cast<Integer*>(cell.get())->getValue());
    return out;
}

// Keeps the set's own ascending order, so expected indexes are listed from low to high.
std::vector<int> valuesOf(const QVGenModelIntSet* set) { return {set->begin(), set->end()}; }
}  // namespace

TEST(CellsPathTest, MadeFromCellsReversedAndJoined) {
    auto cells = Array::create();
    cells->addObject(Integer::create(4).get());
    cells->addObject(String::create("5").get());
    cells->addObject(Array::create().get());  // skipped
    cells->addObject(Integer::create(9).get());
    auto path = QVGenModelCellsPath::create(0xff0000ffu, cells.get());
    EXPECT_EQ(path->getCount(), 3);
    EXPECT_EQ(path->getHead(), 4);
    EXPECT_EQ(path->getTail(), 9);
    EXPECT_EQ(path->getColor(), 0xff0000ffu);

    auto reversed = path->reverse();
    EXPECT_EQ(cellsOf(reversed.get()), (std::vector<int>{9, 5, 4}));
    EXPECT_EQ(reversed->getColor(), path->getColor());
    EXPECT_EQ(cellsOf(path.get()), (std::vector<int>{4, 5, 9}));

    auto twice = path->concat(path.get());
    EXPECT_EQ(twice->getCount(), 6);
    EXPECT_EQ(cellsOf(twice.get()), (std::vector<int>{4, 5, 9, 4, 5, 9}));
    // The receiver supplies the first cells and the colour: other keeps colour 1 although path
    // brings another one.
    auto other = QVGenModelCellsPath::create(1);
    other->insertTailCell(7);
    EXPECT_EQ(other->concat(path.get())->getColor(), 1u);
    EXPECT_EQ(cellsOf(path->concat(nullptr).get()), cellsOf(path.get()));
    path->setColor(3);
    EXPECT_EQ(path->getColor(), 3u);
}

TEST(CellsPathTest, NeighboursAndEnds) {
    auto path = QVGenModelCellsPath::create(0);
    // The repeated 2 shows which occurrence counts: next(2) starts from the one at index 1 and
    // gives 3.
    for (int cell : {1, 2, 3, 2}) path->insertTailCell(cell);
    const struct {
        const char* name;
        int actual;
        int expected;
    } cases[] = {
        {"next of head", path->next(1), 2},
        {"next of first occurrence", path->next(2), 3},
        {"next of absent", path->next(8), kNone},
        {"prev of head", path->prev(1), kNone},
        {"prev of 3", path->prev(3), 2},
        {"prev of first occurrence at 1 or later", path->prev(2), 1},
        {"prev of absent", path->prev(8), kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
    auto line = QVGenModelCellsPath::create(0);
    for (int cell : {6, 7, 8}) line->insertTailCell(cell);
    // An end of the path answers like an absent cell, so the result alone does not tell the two
    // apart.
    EXPECT_EQ(line->next(8), kNone);  // the tail
    EXPECT_EQ(line->prev(6), kNone);  // the head

    line->insertHeadCell(5);
    EXPECT_EQ(line->getHead(), 5);
    EXPECT_EQ(line->removeHeadCell(), 5);
    EXPECT_EQ(line->removeTailCell(), 8);
    EXPECT_EQ(cellsOf(line.get()), (std::vector<int>{6, 7}));

    auto empty = QVGenModelCellsPath::create(0);
    EXPECT_EQ(empty->getHead(), kNone);
    EXPECT_EQ(empty->getTail(), kNone);
    EXPECT_EQ(empty->removeHeadCell(), kNone);
    EXPECT_EQ(empty->removeTailCell(), kNone);
    EXPECT_EQ(empty->next(0), kNone);
    EXPECT_EQ(empty->prev(0), kNone);
    EXPECT_EQ(empty->getCount(), 0);
}

namespace {
// The parsed tree dies when this returns, so the record must not depend on its nodes afterwards. A
// failed parse is reported but the record is still returned, because the fatal ASSERT macros need
// a void function.
RefPtr<QVGenFormatBlock> block(const char* xml) {
    pugi::xml_document document;
    document.load_string(xml);
    auto record = eng::makeRef<QVGenFormatBlock>();
    RefPtr<String> error;
    EXPECT_TRUE(record->fromXML(document.first_child(), &error));
    return record;
}
}  // namespace

TEST(BlocksMapTest, BlocksByIndexAndType) {
    auto map = QVGenModelMutableBlocksMap::create();
    EXPECT_EQ(map->getLongestBlock(), 0);
    // The call returns the index given to the block. The sum is read from "sum" here and from
    // "value" in the row block below; the element text lists the cells.
    EXPECT_EQ(map->addBlock(block("<block type=\"cage\" sum=\"7\" x=\"1\" y=\"2\">3 4</block>").get()), 0);
    EXPECT_EQ(map->addBlock(block("<block type=\"row\" value=\"12\" x=\"0\" y=\"0\">0 1 2</block>").get()), 1);
    EXPECT_EQ(map->addBlock(block("<block type=\"cage\" sum=\"3\" x=\"5\" y=\"5\">9</block>").get()), 2);
    // A refused block takes no index, so 3 is still outside the range in the loop below.
    EXPECT_EQ(map->addBlock(nullptr), -1);

    EXPECT_EQ(valuesOf(map->blocksByType("cage").get()), (std::vector<int>{0, 2}));
    EXPECT_EQ(valuesOf(map->blocksByType("row").get()), (std::vector<int>{1}));
    EXPECT_EQ(map->blocksByType("column")->count(), 0);
    EXPECT_EQ(map->getLongestBlock(), 3);
    EXPECT_EQ(map->blockSumByIndex(0), 7);
    EXPECT_EQ(map->blockSumByIndex(1), 12);
    EXPECT_EQ(map->blockLenghtByIndex(1), 3);
    // Ends the test on null, since the next line dereferences the result.
    ASSERT_NE(map->blockCellsByIndex(0), nullptr);
    EXPECT_EQ(map->blockCellsByIndex(0)->count(), 2u);
    EXPECT_EQ(map->keyByIndex(0)->getString(), "1,2,cage");
    EXPECT_EQ(map->keyByIndex(2)->getString(), "5,5,cage");
    for (int outside : {-1, 3}) {
        EXPECT_EQ(map->blockByIndex(outside), nullptr);
        EXPECT_EQ(map->blockCellsByIndex(outside), nullptr);
        EXPECT_EQ(map->blockLenghtByIndex(outside), 0);
        EXPECT_EQ(map->blockSumByIndex(outside), 0);
    }
}

TEST(BridgesMapTest, CrossingBridgesAndIslands) {
    auto board = TestBoard::plain(5, 5);
    // Cells are numbered row by row: (2,4) is 2 * 5 + 4 = 14, and the last cell, (4,4), is 24.
    auto cell = [](int row, int col) { return row * 5 + col; };
    auto map = QVGenModelMutableBridgesMap::create();
    // Horizontal (2,0)-(2,4), entered from its right end; vertical (0,2)-(4,2).
    const int horizontal = map->addBridge(cell(2, 4), cell(2, 0), board.get());
    const int vertical = map->addBridge(cell(0, 2), cell(4, 2), board.get());
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(vertical, 1);
    EXPECT_EQ(map->getBridgesCount(), 2);
    // Both bridges cover (2,2). The crossing is recorded on both sides, although the first bridge
    // was added before the second existed.
    EXPECT_EQ(valuesOf(map->getBridgeCrossings(horizontal).get()), (std::vector<int>{vertical}));
    EXPECT_EQ(valuesOf(map->getBridgeCrossings(vertical).get()), (std::vector<int>{horizontal}));
    EXPECT_EQ(valuesOf(map->getBridgesAt(2, 2).get()), (std::vector<int>{0, 1}));
    EXPECT_EQ(valuesOf(map->getBridgesAt(2, 0).get()), (std::vector<int>{0}));
    EXPECT_EQ(valuesOf(map->getBridgesAt(QVGenModelPosition::create(3, 2).get()).get()), (std::vector<int>{1}));
    EXPECT_EQ(map->getBridgesAt(0, 0)->count(), 0);

    // Added from 14 to 10, the bridge still starts at 10 and ends at 14, and the lookup by two
    // islands accepts either order.
    EXPECT_EQ(map->getBridgeStart(horizontal), cell(2, 0));
    EXPECT_EQ(map->getBridgeEnd(horizontal), cell(2, 4));
    EXPECT_EQ(map->getBridgeStart(2), -1);
    EXPECT_EQ(map->getBridgeEnd(-1), -1);
    EXPECT_EQ(map->getBridgeIndex(cell(2, 0), cell(2, 4)), horizontal);
    EXPECT_EQ(map->getBridgeIndex(cell(2, 4), cell(2, 0)), horizontal);
    EXPECT_EQ(map->getBridgeIndex(cell(0, 2), cell(2, 0)), -1);
    // Here the bridge must end at the island and also cover the position. Both bridges cover
    // (2,2), so the island decides.
    EXPECT_EQ(map->getBridgeIndex(cell(4, 2), QVGenModelPosition::create(2, 2).get()), vertical);
    EXPECT_EQ(map->getBridgeIndex(cell(2, 0), QVGenModelPosition::create(2, 2).get()), horizontal);
    EXPECT_EQ(map->getBridgeIndex(cell(0, 0), QVGenModelPosition::create(2, 2).get()), -1);

    // Bridges that meet only at an island do not cross.
    const int fromEnd = map->addBridge(cell(2, 4), cell(4, 4), board.get());
    EXPECT_EQ(map->getBridgeCrossings(fromEnd)->count(), 0);
    EXPECT_EQ(valuesOf(map->getBridgeCrossings(horizontal).get()), (std::vector<int>{vertical}));
    EXPECT_EQ(valuesOf(map->getIslandBridges(cell(2, 4)).get()), (std::vector<int>{horizontal, fromEnd}));
    EXPECT_EQ(map->getIslandBridges(cell(1, 1))->count(), 0);

    // Islands that share no line cover no position; islands outside the board make no bridge.
    const int diagonal = map->addBridge(cell(0, 0), cell(1, 1), board.get());
    // The pair is stored and takes index 3, yet not even its own island (0,0) counts as covered.
    EXPECT_EQ(diagonal, 3);
    EXPECT_EQ(map->getBridgesAt(0, 0)->count(), 0);
    // 25 is one past the last cell. The three refusals leave the count at 4.
    EXPECT_EQ(map->addBridge(cell(0, 0), 25, board.get()), -1);
    EXPECT_EQ(map->addBridge(-1, 0, board.get()), -1);
    EXPECT_EQ(map->addBridge(0, 1, nullptr), -1);
    EXPECT_EQ(map->getBridgesCount(), 4);

    // A crossing can also be set by hand, here for two bridges that share no position.
    map->addCrossingBridge(fromEnd, diagonal);
    EXPECT_EQ(valuesOf(map->getBridgeCrossings(diagonal).get()), (std::vector<int>{fromEnd}));
}
