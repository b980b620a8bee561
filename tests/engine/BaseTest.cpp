/*
 * Pins down the contracts of the base types with small value tables and hand-traced edits:
 * reference counting, string parsing, containers, rectangles and shared integers. A counted Ref
 * subclass makes object lifetime visible where ownership is tested. The tests need no director or
 * scene and do not depend on each other.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

using namespace eng;

namespace {
// Counts live instances so tests can see exactly when an object is deleted.
struct Tracked : Ref {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};
int Tracked::alive = 0;
}  // namespace

// Copying a handle adds a reference, while moving hands it over and leaves the source empty. The
// last owner here is a RefPtr<Ref>, so the closing count also shows that deletion through the base
// type runs the derived destructor.
TEST(RefPtrTest, OwnershipFollowsHandles) {
    {
        RefPtr<Tracked> a = makeRef<Tracked>();
        EXPECT_EQ(a->getReferenceCount(), 1);
        RefPtr<Tracked> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2);
        b = nullptr;
        EXPECT_EQ(a->getReferenceCount(), 1);
        RefPtr<Ref> base = std::move(a);
        EXPECT_FALSE(a);
        EXPECT_EQ(Tracked::alive, 1);
        // Re-assigning the only owner's own object must not delete it on the way.
        base = base.get();
        EXPECT_EQ(Tracked::alive, 1);
    }
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(ValueTest, StringOperations) {
    auto s = String::createWithFormat("%s-%03d", "ab", 7);
    EXPECT_EQ(s->getString(), "ab-007");
    EXPECT_EQ(s->length(), 6u);
    EXPECT_TRUE(s->isEqual(String::create("ab-007").get()));
    EXPECT_FALSE(s->isEqual(Integer::create(7).get()));
    // Parsing skips leading blanks, takes an optional sign and stops at the first character that
    // is no digit, so "  -17x" gives -17. Text without a number gives 0, and values out of range
    // are clamped to the limits of int. The lowest one is written as a subtraction because
    // 2147483648 does not fit an int literal.
    struct { const char* text; int value; } cases[] = {
        {"42", 42}, {"  -17x", -17}, {"+5", 5}, {"", 0}, {"abc", 0},
        {"99999999999999", 2147483647}, {"-99999999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(String::create(c.text)->intValue(), c.value) << c.text;
}

// With t for the tracked object, the inserts give [t, 1, 2, 3]. Removing index 0 leaves [1, 2, 3],
// and reversing gives [3, 2, 1].
TEST(ArrayTest, EditsKeepOrderAndRetainMembers) {
    auto array = Array::create();
    {
        auto t = makeRef<Tracked>();
        array->addObject(t.get());
    }
    EXPECT_EQ(Tracked::alive, 1) << "the array owns its members";
    auto one = Integer::create(1), two = Integer::create(2), three = Integer::create(3);
    array->addObject(two.get());
    array->insertObject(one.get(), 1);
    // An index equal to the count is still valid and appends.
    array->insertObject(three.get(), array->count());
    array->insertObject(three.get(), 99);  // past the end: ignored
    ASSERT_EQ(array->count(), 4u);
    EXPECT_EQ(array->objectAtIndex(1), one.get());
    EXPECT_EQ(array->lastObject(), three.get());
    EXPECT_EQ(array->objectAtIndex(4), nullptr);
    array->removeObjectAtIndex(0);
    EXPECT_EQ(Tracked::alive, 0);
    array->reverseObjects();
    EXPECT_EQ(array->objectAtIndex(0), three.get());
    EXPECT_EQ(array->indexOfObject(one.get()), 2);
    // Makes the list [1, 2, 1], so that the next removal shows that only the first match goes: [2,
    // 1] remains.
    array->replaceObjectAtIndex(0, one.get());
    array->removeObject(one.get());
    EXPECT_EQ(array->count(), 2u);
    EXPECT_EQ(array->objectAtIndex(0), two.get());
    array->removeLastObject();
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
}

// Replacing a value keeps the key's place, and removing a key must leave the later ones reachable.
// valueForKey returns an empty string both for a missing key and for a value that is not a string;
// objectForKey tells these apart.
TEST(DictionaryTest, KeysKeepInsertionOrder) {
    auto dict = Dictionary::create();
    dict->setObject(String::create("x").get(), "b");
    dict->setObject(Integer::create(1).get(), "a");
    dict->setObject(String::create("y").get(), "c");
    dict->setObject(String::create("z").get(), "b");  // replaces in place
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(dict->valueForKey("b"), "z");
    EXPECT_EQ(dict->valueForKey("a"), "") << "not a string";
    EXPECT_EQ(dict->valueForKey("missing"), "");
    EXPECT_EQ(dict->objectForKey("missing"), nullptr);
    dict->removeObjectForKey("b");
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(dict->valueForKey("c"), "y");
    EXPECT_EQ(dict->count(), 2u);

    auto ints = IntDictionary::create();
    ints->setObject(String::create("five").get(), 5);
    ints->setObject(String::create("minus").get(), -3);
    // 5 comes before -3, so integer keys are listed by insertion too, not sorted.
    EXPECT_EQ(ints->allKeys(), (std::vector<long>{5, -3}));
    EXPECT_EQ(ints->valueForKey(-3), "minus");
}

// The rectangle spans x 10 to 40 and y 20 to 60, and its edges belong to it: (40, 60) is inside,
// and a rectangle that starts there still intersects. The union with (0, 0, 5, 5) reaches from the
// origin to (40, 60), covering the gap between them.
TEST(GeometryTest, RectTests) {
    Rect r(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.getMidX(), 25);
    EXPECT_FLOAT_EQ(r.getMaxY(), 60);
    struct { Point p; bool inside; } points[] = {
        {{10, 20}, true}, {{40, 60}, true}, {{25, 30}, true}, {{9.9f, 30}, false}, {{25, 60.1f}, false},
    };
    for (const auto& c : points) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    struct { Rect other; bool meets; } rects[] = {
        {{40, 60, 5, 5}, true},  // corners touch
        {{41, 20, 5, 5}, false}, {{0, 0, 100, 100}, true}, {{15, 25, 1, 1}, true}, {{0, 0, 5, 5}, false},
    };
    for (const auto& c : rects) EXPECT_EQ(r.intersectsRect(c.other), c.meets);
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 5, 5)), Rect(0, 0, 40, 60));
}

TEST(IntegerTest, SharedObjectsForSmallValuesNewOnesBeyond) {
    for (int value : {eng::Integer::kSharedMin, -2, 0, 2, 900, eng::Integer::kSharedMax}) {
        auto first = eng::Integer::createShared(value);
        EXPECT_EQ(first->getValue(), value);
        EXPECT_EQ(first.get(), eng::Integer::createShared(value).get()) << value;
    }
    for (int value : {eng::Integer::kSharedMin - 1, eng::Integer::kSharedMax + 1, -2147483647 - 1}) {
        auto first = eng::Integer::createShared(value);
        EXPECT_EQ(first->getValue(), value);
        // The first object is still held here, so its address cannot be reused and different
        // pointers really mean different objects.
        EXPECT_NE(first.get(), eng::Integer::createShared(value).get()) << value;
    }
    // Exact type test of the integer kind.
    EXPECT_EQ(eng::asInteger(eng::Integer::createShared(3).get())->getValue(), 3);
    // A string is not converted even if it holds digits, and null is accepted and returned as
    // null.
    EXPECT_EQ(eng::asInteger(eng::String::create("3").get()), nullptr);
    EXPECT_EQ(eng::asInteger(nullptr), nullptr);
}
