/*
 * Checks how the notification center delivers posts: in registration order, optionally filtered by
 * the posted object, and correctly while handlers add or remove observers or post again. The
 * center is a shared singleton, so the fixture identifies its observers by the addresses of its
 * own fields and removes them after each test. Handlers append to one list, whose order shows who
 * was called and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"

using namespace eng;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The handlers refer to this fixture's members; left registered, they would be called
        // after it is gone.
        for (auto* t : targets) center->removeAllObservers(t);
    }
    NotificationCenter* center = NotificationCenter::getInstance();
    int a = 0, b = 0, c = 0;
    std::vector<const void*> targets{&a, &b, &c};
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderWithFilter) {
    auto mine = String::create("mine");
    center->addObserver(&a, "n", [&](Ref*) { heard.push_back("a"); });
    center->addObserver(&b, "n", [&](Ref*) { heard.push_back("b-filtered"); }, mine.get());
    center->addObserver(&c, "n", [&](Ref* o) { heard.push_back(o ? "c-obj" : "c-null"); });
    center->addObserver(&c, "other", [&](Ref*) { heard.push_back("other"); });
    center->postNotification("n");
    center->postNotification("n", mine.get());
    // The first post carries no object, so the filtered observer is skipped; the second carries
    // mine and reaches all three.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c-null", "a", "b-filtered", "c-obj"}));
    center->removeAllObservers(&a);
    heard.clear();
    center->postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"c-null"}));
}

TEST_F(NotificationCenterTest, HandlersMayChangeObserversAndPostAgain) {
    center->addObserver(&a, "n", [&](Ref*) {
        heard.push_back("a");
        center->removeAllObservers(&a);   // itself
        center->removeAllObservers(&b);   // someone later in this very post
        center->addObserver(&c, "n", [&](Ref*) { heard.push_back("c"); });  // not in this post
        // Delivered at once, inside the outer post. Its only observer was b, removed two steps
        // earlier, so nothing is heard.
        center->postNotification("inner");
    });
    center->addObserver(&b, "n", [&](Ref*) { heard.push_back("b"); });
    center->addObserver(&b, "inner", [&](Ref*) { heard.push_back("inner-b"); });
    center->postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"a"})) << "b was removed before inner and its turn";
    heard.clear();
    center->postNotification("n");
    EXPECT_EQ(heard, (std::vector<std::string>{"c"}));
    EXPECT_EQ(center->observerCount("n"), 1u);
}

TEST_F(NotificationCenterTest, PostedObjectOutlivesHandlersDroppingIt) {
    RefPtr<String> held = String::create("x");
    std::string seen;
    // Drops the test's only reference between two deliveries.
    center->addObserver(&a, "n", [&](Ref*) { held = nullptr; });
    center->addObserver(&b, "n", [&](Ref* o) { seen = static_cast<String*>(o)->getString(); });
    // A raw pointer retains nothing, so the post itself must keep the object alive for b.
    String* raw = held.get();
    center->postNotification("n", raw);
    EXPECT_EQ(seen, "x");
}

}  // namespace
