/*
 * Checks the small building blocks of the board model: integer sets, positions, update
 * notifications, name constants and array helpers. Many tests run a table of cases through one
 * loop and attach a label or the input to each check, so that a failing row can be found. Two
 * kinds of equality recur and must be kept apart: sets and arrays differ as objects even when
 * their contents match, while integers, strings and positions are equal by value. The tables lean
 * on edge input such as null, empty containers, negative indexes and the limits of int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelPosition.h"
#include "generic/model/QVGenModelUpdateNotification.h"
#include "generic/model/QVGenModelUtils.h"

using eng::Array;
using eng::Integer;
using eng::RefPtr;
using eng::String;

namespace {

// Values go in one at a time, so duplicates collapse and the order given does not matter: {5, -2,
// 9} reads back as -2, 5, 9.
RefPtr<QVGenModelIntSet> setOf(std::initializer_list<int> values) {
    auto set = QVGenModelIntSet::create();
    for (int v : values) set->addValue(v);
    return set;
}

// Copies in iteration order, so comparing with a literal vector also checks that the values
// ascend.
std::vector<int> valuesOf(const QVGenModelIntSet* set) { return {set->begin(), set->end()}; }

// The handle made for each Integer ends with its statement; from then on the array has to keep the
// element alive.
RefPtr<Array> intsArray(std::initializer_list<int> values) {
    auto array = Array::create();
    for (int v : values) array->addObject(Integer::create(v).get());
    return array;
}

}  // namespace

// ---- QVGenModelIntSet ---------------------------------------------------------------------

struct MaskCase {
    const char* name;
    // Read as a row of bits by the first test that uses this struct and as a row of decimal digits
    // by the second.
    int mask;
    std::vector<int> values;
};

TEST(IntSetTest, CreateFromIntegerMask) {
    std::vector<int> all;
    // Stops at 30 because bit 31, the sign bit, yields no value. The mask -1 has 32 bits set and
    // still gives just 0 to 30.
    for (int i = 0; i <= 30; ++i) all.push_back(i);
    // A value is the position of a set bit: 9 is binary 1001, which gives 0 and 3.
    const MaskCase cases[] = {
        {"zero", 0, {}},
        {"bits 0 and 3", 9, {0, 3}},
        {"every bit, 31 ignored", -1, all},
        {"bit 31 alone", INT_MIN, {}},
        {"bit 30", 1 << 30, {30}},
    };
    for (const auto& c : cases) {
        // Puts the row's name into a failure message, which would otherwise show just the two
        // vectors.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valuesOf(QVGenModelIntSet::createFromIntegerMask(c.mask).get()), c.values);
    }
}

TEST(IntSetTest, CreateFromDecimalIntegerMask) {
    // Each nonzero digit becomes a value, so 5515 gives 5 and 1, stored as {1, 5}. A negative
    // number gives an empty set; its digits are not read.
    const MaskCase cases[] = {
        {"zero digits skipped", 1203, {1, 2, 3}},
        {"zero", 0, {}},
        {"negative", -12, {}},
        {"repeated digits collapse", 5515, {1, 5}},
        {"one digit", 7, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valuesOf(QVGenModelIntSet::createFromDecimalIntegerMask(c.mask).get()), c.values);
    }
}

TEST(IntSetTest, MasksOfSets) {
    struct Case {
        std::vector<int> values;
        // Bit n stands for value n, so 1, 3 and 5 add up to 2 + 8 + 32 = 42. The result is -1 when
        // a value has no usable bit, as with 31 or -1; 30 is the highest that fits.
        int integerMask;
        // Values are appended in ascending order by total * 10 + value: 1, then 13, then 135. For
        // {-1} the result -1 is simply 0 * 10 - 1, not a failure mark.
        int decimalMask;
    };
    const Case cases[] = {
        {{0, 3}, 9, 3},  // 0 * 10 + 3
        {{31}, -1, 31},
        {{-1}, -1, -1},
        {{}, 0, 0},
        {{1, 3, 5}, 1 * 2 + 8 + 32, 135},
        {{30}, 1 << 30, 30},
    };
    for (const auto& c : cases) {
        auto set = QVGenModelIntSet::create();
        for (int v : c.values) set->addValue(v);
        // The rows have no name, so the set's own text serves as the label.
        SCOPED_TRACE(set->description()->getString());
        EXPECT_EQ(set->integerMask(), c.integerMask);
        EXPECT_EQ(set->decimalIntegerMask(), c.decimalMask);
    }
    // Masks map back to the same sets.
    EXPECT_TRUE(QVGenModelIntSet::createFromDecimalIntegerMask(setOf({1, 3, 5})->decimalIntegerMask())
                    ->isEqualToSet(setOf({1, 3, 5}).get()));
    // 0 survives this trip as bit 0. The decimal form would lose it: {0, 3} becomes 3, which reads
    // back as {3}.
    EXPECT_TRUE(QVGenModelIntSet::createFromIntegerMask(setOf({0, 4, 30})->integerMask())
                    ->isEqualToSet(setOf({0, 4, 30}).get()));
}

TEST(IntSetTest, ValueAtIndexAndDescription) {
    auto set = setOf({5, -2, 9});
    // Indexes follow ascending order, not the order of insertion. Outside the range the answer is
    // -1, which a set may also hold as a value, so that answer alone does not prove that the index
    // was bad.
    const struct {
        int index;
        int value;
    } cases[] = {{0, -2}, {1, 5}, {2, 9}, {3, -1}, {-1, -1}, {INT_MAX, -1}};
    for (const auto& c : cases) EXPECT_EQ(set->valueAtIndex(c.index), c.value) << c.index;
    // The text lists the values in ascending order, separated by commas without spaces.
    EXPECT_EQ(setOf({5, -2})->description()->getString(), "[-2,5]");
    EXPECT_EQ(setOf({1, 3, 5})->description()->getString(), "[1,3,5]");
    EXPECT_EQ(QVGenModelIntSet::create()->description()->getString(), "[]");
}

TEST(IntSetTest, EditingAndIteration) {
    auto set = setOf({3, 1});
    set->addValue(3);  // already there
    set->removeValue(7);  // absent
    EXPECT_EQ(valuesOf(set.get()), (std::vector<int>{1, 3}));
    // A union: 3 is in both sets and stays single.
    set->addValues(setOf({2, 3, 8}).get());
    EXPECT_EQ(valuesOf(set.get()), (std::vector<int>{1, 2, 3, 8}));
    EXPECT_EQ(std::vector<int>(set->rbegin(), set->rend()), (std::vector<int>{8, 3, 2, 1}));
    // 9 is not in the set and is passed over, while 1 and 8 go.
    set->removeValues(setOf({1, 8, 9}).get());
    EXPECT_EQ(valuesOf(set.get()), (std::vector<int>{2, 3}));
    EXPECT_TRUE(set->containsValue(2));
    EXPECT_FALSE(set->containsValue(1));
    // The set is its own argument here. Erasing while walking the argument would step through
    // elements that are already gone, so this case needs care in the set's code.
    set->removeValues(set.get());
    EXPECT_EQ(set->count(), 0);
    // Puts a value back first, so that removeAllValues() has something to clear.
    set->addValue(4);
    set->removeAllValues();
    EXPECT_EQ(set->count(), 0);
}

TEST(IntSetTest, CopiesAreIndependent) {
    auto set = setOf({1, 2});
    auto copy = set->copy();
    auto mutableCopy = set->mutableCopy();
    // The new copy belongs to this one handle; a higher count would mean that something else still
    // holds it.
    EXPECT_EQ(copy->getReferenceCount(), 1);
    // One copy grows and the other shrinks, so storage shared with the source or between the
    // copies would show in the three comparisons below.
    copy->addValue(9);
    mutableCopy->removeValue(1);
    EXPECT_EQ(valuesOf(set.get()), (std::vector<int>{1, 2}));
    EXPECT_EQ(valuesOf(copy.get()), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(valuesOf(mutableCopy.get()), (std::vector<int>{2}));
}

TEST(IntSetTest, ContentEqualityIsNotObjectEquality) {
    auto a = setOf({1, 2});
    auto b = setOf({2, 1});
    // Built in opposite orders, the two sets hold the same values and so match by content, while
    // the object comparisons further down tell them apart.
    EXPECT_TRUE(a->isEqualToSet(b.get()));
    EXPECT_FALSE(a->isEqualToSet(nullptr));
    EXPECT_FALSE(a->isEqualToSet(setOf({1, 2, 3}).get()));
    EXPECT_FALSE(a->isEqual(b.get()));
    EXPECT_TRUE(a->isEqual(a.get()));
    EXPECT_FALSE(QVGenModelUtils::isObjectsEqual(a.get(), b.get()));
    EXPECT_TRUE(QVGenModelUtils::isObjectsEqual(a.get(), a.get()));
    // Integers differ from sets here: two separate objects that both hold 4 are equal.
    EXPECT_TRUE(QVGenModelUtils::isObjectsEqual(Integer::create(4).get(), Integer::create(4).get()));
    EXPECT_FALSE(QVGenModelUtils::isObjectsEqual(Integer::create(4).get(), Integer::create(5).get()));
}

TEST(IntSetTest, CreateFromArrayReadsStringsAndIntegers) {
    auto array = Array::create();
    array->addObject(String::create("12").get());
    array->addObject(Integer::create(-3).get());
    array->addObject(String::create("x").get());  // integer conversion 0
    array->addObject(Integer::create(12).get());
    // Four inputs give three values: the text "12" and the integer 12 collapse into one, and "x"
    // adds a 0 instead of being skipped.
    EXPECT_EQ(valuesOf(QVGenModelIntSet::createFromArray(array.get()).get()),
              (std::vector<int>{-3, 0, 12}));
    // A null array gives an empty set, not null, so the result can be used directly.
    EXPECT_EQ(QVGenModelIntSet::createFromArray(nullptr)->count(), 0);
}

// ---- QVGenModelPosition -----------------------------------------------------------------

TEST(PositionTest, MadeMovedAndCompared) {
    // The default position is (-1, -1). It is not the null position, whose fields are INT_MIN.
    auto position = QVGenModelPosition::create();
    EXPECT_EQ(position->getRow(), -1);
    EXPECT_EQ(position->getCol(), -1);

    auto origin = QVGenModelPosition::create(0, 0);
    // offset() leaves its receiver alone and returns a new position, whereas add() below changes
    // origin in place.
    auto moved = origin->offset(1, -1);
    EXPECT_NE(moved.get(), origin.get());
    EXPECT_TRUE(moved->isEqualToPosition(1, -1));
    EXPECT_TRUE(origin->isEqualToPosition(0, 0));
    origin->add(2, 3);
    EXPECT_TRUE(origin->isEqualToPosition(2, 3));
    EXPECT_EQ(origin->mapKey()->getString(), "2,3");
    // The static form builds the same "row,col" text from two numbers, without a position object.
    EXPECT_EQ(QVGenModelPosition::mapKey(-1, 7)->getString(), "-1,7");

    auto same = QVGenModelPosition::create(2, 3);
    EXPECT_TRUE(origin->isEqualToPosition(same.get()));
    EXPECT_FALSE(origin->isEqualToPosition(nullptr));
    EXPECT_TRUE(origin->isEqual(same.get()));
    // An object of another type compares as unequal, so isEqual() has to check the type before it
    // reads the fields.
    EXPECT_FALSE(origin->isEqual(Integer::create(2).get()));
    // Positions are equal objects when their fields are equal.
    EXPECT_TRUE(QVGenModelUtils::isObjectsEqual(origin.get(), same.get()));

    auto copy = same->copy();
    EXPECT_NE(copy.get(), same.get());
    EXPECT_TRUE(copy->isEqualToPosition(2, 3));
    // Changing the copy must not reach the position it was made from.
    copy->setRow(7);
    copy->setCol(8);
    EXPECT_TRUE(copy->isEqualToPosition(7, 8));
    EXPECT_TRUE(same->isEqualToPosition(2, 3));
}

TEST(PositionTest, NullPositionIsShared) {
    // Repeated calls return the same object, so a change made through this pointer would show up
    // for later callers too.
    QVGenModelPosition* null = QVGenModelPosition::nullPosition();
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null, QVGenModelPosition::nullPosition());
    EXPECT_EQ(null->getRow(), INT_MIN);
    EXPECT_EQ(null->getCol(), INT_MIN);
}

TEST(PositionTest, MovesAtTheEdgesOfTheIntegersWrapAround) {
    // A view may step from "no selection" (the null position); that must stay defined.
    const struct {
        // Each row holds a start, a step and the expected end. Going one below INT_MIN lands on
        // INT_MAX, and one above INT_MAX lands on INT_MIN. Signed overflow is undefined in C++, so
        // a plain int addition would not guarantee this.
        int row, col, dRow, dCol, toRow, toCol;
    } cases[] = {
        {INT_MIN, INT_MIN, -1, 0, INT_MAX, INT_MIN},
        {INT_MIN, INT_MIN, 1, 1, INT_MIN + 1, INT_MIN + 1},
        {INT_MAX, 0, 1, -1, INT_MIN, -1},
        {3, 4, -5, 6, -2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        auto start = QVGenModelPosition::create(c.row, c.col);
        // offset() is checked before add(), because add() moves start itself and would spoil the
        // comparison. Both must wrap in the same way.
        EXPECT_TRUE(start->offset(c.dRow, c.dCol)->isEqualToPosition(c.toRow, c.toCol));
        EXPECT_TRUE(start->isEqualToPosition(c.row, c.col));
        start->add(c.dRow, c.dCol);
        EXPECT_TRUE(start->isEqualToPosition(c.toRow, c.toCol));
    }
    // Stepping from the shared object has to give a new position; the next line checks that the
    // shared one still has INT_MIN in both fields.
    auto moved = QVGenModelPosition::nullPosition()->offset(-1, -1);
    EXPECT_TRUE(QVGenModelPosition::nullPosition()->isEqualToPosition(INT_MIN, INT_MIN));
    EXPECT_TRUE(moved->isEqualToPosition(INT_MAX, INT_MAX));
}

// ---- QVGenModelUpdateNotification ---------------------------------------------------------

TEST(UpdateNotificationTest, FieldsAndOwnership) {
    auto sender = Array::create();
    auto oldValue = Integer::create(1);
    auto newValue = Integer::create(2);
    // The short form names no cell and no values: the index is -1 and both value pointers are
    // null.
    auto bare = QVGenModelUpdateNotification::create(NOTIFY_SOLVED, sender.get());
    EXPECT_EQ(bare->getName()->getString(), "modelboard_solved");
    EXPECT_EQ(bare->getSender(), sender.get());
    EXPECT_EQ(bare->getCellIndex(), -1);
    EXPECT_EQ(bare->getOldValue(), nullptr);
    EXPECT_EQ(bare->getNewValue(), nullptr);

    // Taken before the longer notification exists, so the inner scope can show one reference
    // gained and its closing brace the same one given back.
    const int before = oldValue->getReferenceCount();
    {
        auto full = QVGenModelUpdateNotification::create(NOTIFY_CELL_CHANGED, sender.get(), 4,
                                                         oldValue.get(), newValue.get());
        EXPECT_EQ(full->getCellIndex(), 4);
        EXPECT_EQ(full->getOldValue(), oldValue.get());
        EXPECT_EQ(full->getNewValue(), newValue.get());
        // The notification holds a reference of its own to the old value, so that value stays
        // alive as long as the notification does.
        EXPECT_EQ(oldValue->getReferenceCount(), before + 1);
    }
    EXPECT_EQ(oldValue->getReferenceCount(), before);
}

// ---- name constants ---------------------------------------------------------------------

TEST(NotificationNamesTest, ExactTexts) {
    // The texts do not always follow the constant names: NOTIFY_ACTION_SMART_FILL is
    // "smartCursor", and NOTIFY_PENCILMARKS lacks the "modelboard_" prefix. Code that spells a
    // name by hand must use the text, not derive it from the constant.
    const struct {
        const char* constant;
        const char* text;
    } names[] = {
        {NOTIFY_SOLVED, "modelboard_solved"},
        {NOTIFY_CLEARED, "modelboard_cleared"},
        {NOTIFY_CELL_CHANGED, "modelboard_cellChanged"},
        {NOTIFY_HINT_CHANGED, "modelboard_hintChanged"},
        {NOTIFY_SELECTED_CHANGED, "modelboard_selectedChanged"},
        {NOTIFY_GROUP_START, "modelboard_groupStart"},
        {NOTIFY_GROUP_END, "modelboard_groupEnd"},
        {NOTIFY_UNDO_START, "modelboard_undoStart"},
        {NOTIFY_UNDO_END, "modelboard_undoEnd"},
        {NOTIFY_REDO_START, "modelboard_redoStart"},
        {NOTIFY_REDO_END, "modelboard_redoEnd"},
        {NOTIFY_PENCILMARKS, "pencilMarks"},
        {NOTIFY_PAUSE_CHANGED, "puzzle_pauseChanged"},
        {NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED, "assistant hint displayed or hided"},
        {NOTIFY_ACTION_UNDO, "undo"},
        {NOTIFY_ACTION_REDO, "redo"},
        {NOTIFY_ACTION_RESTART, "restart"},
        {NOTIFY_ACTION_SHOW_SOLUTION, "showSolution"},
        {NOTIFY_ACTION_CHECK_PUZZLE, "checkPuzzle"},
        {NOTIFY_ACTION_FIX_PUZZLE, "fixPuzzle"},
        {NOTIFY_ACTION_SHOW_ASSISTANT, "showAssistant"},
        {NOTIFY_ACTIONS_SHOWED, "actionsShowed"},
        {NOTIFY_ACTION_PREFERENCES_CHANGED, "preferencesChanged"},
        {NOTIFY_ACTION_PENCILMARKS_TOGGLE, "pencilmarksToggle"},
        {NOTIFY_SYSTEM_APP_CLOSING, "systemAppClosing"},
        {NOTIFY_SYSTEM_PUZZLE_CLOSING, "systemPuzzleClosing"},
        {NOTIFY_SYSTEM_PUZZLE_RELOADING, "systemPuzzleReloading"},
        {NOTIFY_SYSTEM_PUZZLE_LOADED, "systemPuzzleLoaded"},
        {NOTIFY_CONFLICTS, "conflicts"},
        {NOTIFY_COMPLEX, "modelboard_complex"},
        {NOTIFY_ACTION_SMART_FILL, "smartCursor"},
        {NOTIFY_SYSTEM_APP_PLAYING, "systemAppPlaying"},
        {NOTIFY_SYSTEM_APP_PAUSING, "systemAppPausing"},
        {NOTIFY_SYSTEM_ROTATE, "systemRotate"},
        {NOTIFY_SYSTEM_CONFIGURATION_UPDATED, "systemConfigUpdated"},
        {NOTIFY_SYSTEM_CATALOG_UPDATED, "systemCatalogUpdated"},
        {NOTIFY_SYSTEM_CATALOG_UPDATE_FAILURE, "systemCatalogUpdateFailure"},
        {NOTIFY_SYSTEM_VOLUMES_UPDATED, "systemVolumesUpdated"},
        {NOTIFY_SYSTEM_USER_ACTION_CANCELED, "userActionCanceled"},
        {HISTORY_GROUP_START, "group_start"},
        {HISTORY_GROUP_END, "group_end"},
        {DYN_MODEL_BOARD_PARAM_DATA, "data"},
        {DYN_MODEL_BOARD_PARAM_SAVE, "save"},
    };
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    for (const auto& n : names) EXPECT_STREQ(n.constant, n.text);
}

// ---- QVGenModelUtils --------------------------------------------------------------------

TEST(ModelUtilsTest, MapKeys) {
    // Numbers are joined by commas without spaces, and each keeps its sign.
    EXPECT_EQ(QVGenModelUtils::generateMapKey(-5)->getString(), "-5");
    EXPECT_EQ(QVGenModelUtils::generateMapKey(-1, 7)->getString(), "-1,7");
    EXPECT_EQ(QVGenModelUtils::generateMapKey(1, 2, 3)->getString(), "1,2,3");
    // INT_MIN has no positive counterpart in an int, so a conversion that first negated the number
    // would break on this one.
    EXPECT_EQ(QVGenModelUtils::generateMapKey(INT_MIN, 0)->getString(), "-2147483648,0");
}

TEST(ModelUtilsTest, SafeArraysPadWithThePlaceholder) {
    auto array = Array::create();
    auto object = Integer::create(42);
    // Writing at index 3 of an empty array first fills slots 0 to 2 with the shared placeholder,
    // which makes the count 4.
    QVGenModelUtils::safeArrayInsertObject(array.get(), object.get(), 3);
    ASSERT_EQ(array->count(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(array->objectAtIndex(i), QVGenModelUtils::nullPlaceholder());
    EXPECT_EQ(array->objectAtIndex(3), object.get());
    // A placeholder slot reads as null, and so do index 4, just past the end, and -1. The caller
    // cannot tell an unfilled slot from a missing one this way.
    for (int i : {0, 1, 2, 4, -1}) EXPECT_EQ(QVGenModelUtils::safeArrayObjectAtIndex(array.get(), i), nullptr) << i;
    EXPECT_EQ(QVGenModelUtils::safeArrayObjectAtIndex(array.get(), 3), object.get());

    // It sets a slot; nothing shifts.
    auto other = Integer::create(7);
    QVGenModelUtils::safeArrayInsertObject(array.get(), other.get(), 1);
    EXPECT_EQ(array->count(), 4u);
    EXPECT_EQ(array->objectAtIndex(1), other.get());
    EXPECT_EQ(array->objectAtIndex(3), object.get());

    // A filler of the caller's reads back as an ordinary value.
    auto marks = Array::create();
    auto zero = Integer::create(0);
    // With zero as the filler, slots 0 and 1 hold a real object, so reading them gives zero and
    // not null.
    QVGenModelUtils::safeArrayInsertObject(marks.get(), other.get(), 2, zero.get());
    EXPECT_EQ(QVGenModelUtils::safeArrayObjectAtIndex(marks.get(), 0), zero.get());

    // Swapping grows the array to both indexes.
    auto swapped = intsArray({1});
    // Slots 1 and 2 are added as placeholders, then 0 and 2 trade places: the 1 moves to index 2
    // and a placeholder to index 0.
    QVGenModelUtils::safeArraySwitchObjects(swapped.get(), 0, 2);
    ASSERT_EQ(swapped->count(), 3u);
    EXPECT_EQ(swapped->objectAtIndex(0), QVGenModelUtils::nullPlaceholder());
    EXPECT_EQ(static_cast<Integer*>(swapped->objectAtIndex(2))->getValue(), 1);
    // The filler goes into the new slots 3 and 4 and does not replace older placeholders. The swap
    // then brings zero to index 0 and sends the placeholder from there to index 4.
    QVGenModelUtils::safeArraySwitchObjects(swapped.get(), 4, 0, zero.get());
    ASSERT_EQ(swapped->count(), 5u);
    EXPECT_EQ(swapped->objectAtIndex(0), zero.get());
    EXPECT_EQ(swapped->objectAtIndex(4), QVGenModelUtils::nullPlaceholder());
}

TEST(ModelUtilsTest, DuplicateAndReverse) {
    auto array = intsArray({1, 2, 3});
    auto duplicate = QVGenModelUtils::duplicateArray(array.get());
    auto reversed = QVGenModelUtils::reversedArray(array.get());
    ASSERT_EQ(duplicate->count(), 3u);
    ASSERT_EQ(reversed->count(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The elements are the same objects as in the source, so a change to an element is seen
        // through both arrays.
        EXPECT_EQ(duplicate->objectAtIndex(i), array->objectAtIndex(i));
        EXPECT_EQ(reversed->objectAtIndex(i), array->objectAtIndex(2 - i));
    }
    EXPECT_NE(duplicate.get(), array.get());
    // Null in gives null out here, unlike createFromArray() and createArrayFromIndexSet(), which
    // answer null with an empty result.
    EXPECT_EQ(QVGenModelUtils::duplicateArray(nullptr), nullptr);
    EXPECT_EQ(QVGenModelUtils::reversedArray(nullptr), nullptr);
}

TEST(ModelUtilsTest, ArrayComparisons) {
    auto a123 = intsArray({1, 2, 3});
    // Holds Integer objects separate from those in a123, so a match shows that elements are
    // compared by value and not by address.
    auto b123 = intsArray({1, 2, 3});
    auto a321 = intsArray({3, 2, 1});
    auto a12 = intsArray({1, 2});
    auto a21 = intsArray({2, 1});
    auto a23 = intsArray({2, 3});
    auto a32 = intsArray({3, 2});
    auto empty = Array::create();
    Array* null = nullptr;
    using U = QVGenModelUtils;
    struct Case {
        const char* name;
        bool actual;
        bool expected;
    };
    // Against 1,2,3 the part 1,2 is a head and 2,3 a tail. For the reversed checks the part is
    // turned round, not the whole: 2,1 becomes 1,2 and so counts as a head. The trailing check
    // accepts a match in any of these four ways, which is why a lone 2 from the middle fails. An
    // empty part still matches a null whole.
    const Case cases[] = {
        {"equal: null null", U::isArrayEqualToArray(null, null), true},
        {"equal: one null", U::isArrayEqualToArray(a123.get(), null), false},
        {"equal: empty empty", U::isArrayEqualToArray(empty.get(), Array::create().get()), true},
        {"equal: same values", U::isArrayEqualToArray(a123.get(), b123.get()), true},
        {"equal: counts differ", U::isArrayEqualToArray(a12.get(), a123.get()), false},
        {"equal: reversed", U::isArrayEqualToArray(a123.get(), a321.get()), false},
        {"reversed equal", U::isArrayEqualToArrayReversed(a123.get(), a321.get()), true},
        {"reversed equal: not", U::isArrayEqualToArrayReversed(a123.get(), b123.get()), false},
        {"reversed equal: null null", U::isArrayEqualToArrayReversed(null, null), true},
        {"head: empty of null", U::isArrayHeadOfArray(empty.get(), null), true},
        {"head: null of null", U::isArrayHeadOfArray(null, null), true},
        {"head: of null", U::isArrayHeadOfArray(a12.get(), null), false},
        {"head: longer", U::isArrayHeadOfArray(a123.get(), a12.get()), false},
        {"head: yes", U::isArrayHeadOfArray(a12.get(), a123.get()), true},
        {"head: tail is not head", U::isArrayHeadOfArray(a23.get(), a123.get()), false},
        {"tail: yes", U::isArrayTailOfArray(a23.get(), a123.get()), true},
        {"tail: head is not tail", U::isArrayTailOfArray(a12.get(), a123.get()), false},
        {"tail: empty of null", U::isArrayTailOfArray(empty.get(), null), true},
        {"reversed head: yes", U::isArrayHeadOfArrayReversed(a21.get(), a123.get()), true},
        {"reversed head: no", U::isArrayHeadOfArrayReversed(a12.get(), a123.get()), false},
        {"reversed tail: yes", U::isArrayTailOfArrayReversed(a32.get(), a123.get()), true},
        {"reversed tail: no", U::isArrayTailOfArrayReversed(a23.get(), a123.get()), false},
        {"trailing: head", U::isArrayTrailingArray(a12.get(), a123.get()), true},
        {"trailing: tail", U::isArrayTrailingArray(a23.get(), a123.get()), true},
        {"trailing: reversed head", U::isArrayTrailingArray(a21.get(), a123.get()), true},
        {"trailing: reversed tail", U::isArrayTrailingArray(a32.get(), a123.get()), true},
        {"trailing: middle only", U::isArrayTrailingArray(intsArray({2}).get(), a123.get()), false},
        {"trailing: of null", U::isArrayTrailingArray(a12.get(), null), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(ModelUtilsTest, FindAndIndexSets) {
    // The second 5 shows that the search stops at the first match, index 1.
    auto array = intsArray({4, 5, 5});
    auto probe = Integer::create(5);
    // The result is the array's own element, not the probe, which is a different object with the
    // same value.
    EXPECT_EQ(QVGenModelUtils::findArrayEqualObject(array.get(), probe.get()), array->objectAtIndex(1));
    EXPECT_EQ(QVGenModelUtils::findArrayEqualObject(array.get(), Integer::create(6).get()), nullptr);
    EXPECT_EQ(QVGenModelUtils::findArrayEqualObject(nullptr, probe.get()), nullptr);
    EXPECT_EQ(QVGenModelUtils::findArrayEqualObject(array.get(), nullptr), nullptr);

    // The set hands over its values in ascending order, so 9, 2, 5 arrives as 2, 5, 9.
    auto fromSet = QVGenModelUtils::createArrayFromIndexSet(setOf({9, 2, 5}).get());
    ASSERT_EQ(fromSet->count(), 3u);
    EXPECT_TRUE(QVGenModelUtils::isArrayEqualToArray(fromSet.get(), intsArray({2, 5, 9}).get()));
    EXPECT_EQ(QVGenModelUtils::createArrayFromIndexSet(nullptr)->count(), 0u);
    EXPECT_EQ(QVGenModelUtils::createArrayFromIndexSet(QVGenModelIntSet::create().get())->count(), 0u);

    // Looks for the number itself, so no probe object is needed; a null array simply has no
    // values.
    EXPECT_TRUE(QVGenModelUtils::isArrayOfIntsHasValue(array.get(), 4));
    EXPECT_FALSE(QVGenModelUtils::isArrayOfIntsHasValue(array.get(), 3));
    EXPECT_FALSE(QVGenModelUtils::isArrayOfIntsHasValue(nullptr, 4));
}

TEST(ModelUtilsTest, ObjectEquality) {
    auto text = String::create("a");
    using U = QVGenModelUtils;
    // Two nulls are not equal objects, although isArrayEqualToArray() calls two null arrays equal.
    EXPECT_FALSE(U::isObjectsEqual(nullptr, nullptr));
    EXPECT_FALSE(U::isObjectsEqual(text.get(), nullptr));
    EXPECT_TRUE(U::isObjectsEqual(text.get(), String::create("a").get()));
    // The type counts as well: the number 1 and the text "1" stay different.
    EXPECT_FALSE(U::isObjectsEqual(Integer::create(1).get(), String::create("1").get()));
    auto array = Array::create();
    EXPECT_TRUE(U::isObjectsEqual(array.get(), array.get()));
    // Two empty arrays are different objects here, while isArrayEqualToArray() compares their
    // contents and says they match.
    EXPECT_FALSE(U::isObjectsEqual(array.get(), Array::create().get()));
}

TEST(ModelUtilsTest, CountSetBits) {
    // Runs before the counts are taken. If a repeated call added to entries already filled in, the
    // counts would come out too high, for example 16 instead of 8 for 255.
    QVGenModelUtils::initBitsCountingTable();
    QVGenModelUtils::initBitsCountingTable();  // a second call changes nothing
    // 255 fills the lowest byte and 256 is the first bit above it, so the step from one byte to
    // the next is covered. Negative numbers count by their bit pattern: 32 for -1 and just the
    // sign bit for INT_MIN. The digits of 0x12345678 add 1 + 1 + 2 + 1 + 2 + 2 + 3 + 1 = 13.
    const struct {
        int n;
        int bits;
    } cases[] = {{0, 0}, {1, 1}, {255, 8}, {256, 1}, {0x0f0f0f0f, 16}, {-1, 32}, {INT_MIN, 1}, {0x12345678, 13}};
    for (const auto& c : cases) EXPECT_EQ(QVGenModelUtils::countSetBits(c.n), c.bits) << c.n;
}
