#include "engine/core/event.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Events are process-wide: the ones under test live in static storage, as the game's do.
Event<int> numbers;
Event<std::string, int> labelled;

class Listener : public Component {
    REFLECT_TYPE(Listener, Component)
  public:
    std::vector<int> heard;
    void OnNumber(int n) { heard.push_back(n); }
};

class EchoListener : public Listener {
    REFLECT_TYPE(EchoListener, Listener)
};

class Events : public WorldTest {
  protected:
    Listener& listener(const std::string& name) {
        return *world().createObject(name).addComponent<Listener>();
    }
};

TEST_F(Events, EveryOwnerHearsEachRaiseInSubscriptionOrder) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    std::vector<std::string> order;
    labelled.subscribe(a, [&](std::string s, int n) { order.push_back("a " + s + std::to_string(n)); });
    labelled.subscribe(b, [&](std::string s, int n) { order.push_back("b " + s + std::to_string(n)); });
    labelled.subscribe(a, [&](std::string s, int) { order.push_back("a again " + s); });
    labelled.raise("x", 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a x1", "b x1", "a again x"}));

    labelled.unsubscribe(a);  // both of a's handlers go
    order.clear();
    labelled.raise(std::string("y"), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"b y2"}));
    EXPECT_EQ(labelled.subscriberCount(), 1u);
}

TEST_F(Events, DestroyedOwnersAreSkippedAndDropped) {
    Listener& stays = listener("stays");
    SceneObject& goes = world().createObject("goes");
    Listener& gone = *goes.addComponent<Listener>();
    numbers.subscribe(stays, &Listener::OnNumber);
    numbers.subscribe(gone, &Listener::OnNumber);
    world().destroy(goes);
    frames(1);  // destruction happens at the end of the frame

    EXPECT_EQ(numbers.subscriberCount(), 1u);
    // A derived owner subscribes with its base's handler.
    auto& echo = *world().createObject("echo").addComponent<EchoListener>();
    numbers.subscribe(echo, &Listener::OnNumber);
    numbers.raise(7);
    EXPECT_EQ(stays.heard, std::vector<int>{7});
    EXPECT_EQ(echo.heard, std::vector<int>{7});
    EXPECT_EQ(numbers.subscriberCount(), 2u);
}

TEST_F(Events, ChangesDuringARaiseTakeEffectSafely) {
    Listener& first = listener("first");
    Listener& second = listener("second");
    Listener& late = listener("late");
    std::vector<std::string> calls;
    // The first handler removes the second, subscribes a newcomer and removes itself.
    numbers.subscribe(first, [&](int n) {
        calls.push_back("first " + std::to_string(n));
        numbers.unsubscribe(second);
        numbers.subscribe(late, [&](int m) { calls.push_back("late " + std::to_string(m)); });
        numbers.unsubscribe(first);
    });
    numbers.subscribe(second, [&](int n) { calls.push_back("second " + std::to_string(n)); });

    numbers.raise(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});  // the newcomer waits for the next raise
    numbers.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 2"}));
    EXPECT_TRUE(numbers.isSubscribed(late));
    EXPECT_FALSE(numbers.isSubscribed(first));
    EXPECT_FALSE(numbers.isSubscribed(second));
}

TEST_F(Events, AHandlerMayRaiseTheSameEventAgain) {
    Listener& l = listener("echo");
    std::vector<int> heard;
    numbers.subscribe(l, [&](int n) {
        heard.push_back(n);
        if (n > 0) numbers.raise(n - 1);
    });
    numbers.raise(2);
    EXPECT_EQ(heard, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(numbers.subscriberCount(), 1u);
}

TEST_F(Events, SubscribersAddedAndRemovedInsideANestedRaiseSettleOnce) {
    Listener& a = listener("a");
    Listener& b = listener("b");
    using Call = std::pair<char, int>;
    std::vector<Call> calls;
    numbers.subscribe(a, [&](int n) {
        calls.emplace_back('a', n);
        if (n == 1) {
            numbers.subscribe(b, [&](int m) { calls.emplace_back('b', m); });
            numbers.raise(0);  // b is not heard yet, also not in the nested raise
        }
    });
    numbers.raise(1);
    EXPECT_EQ(calls, (std::vector<Call>{{'a', 1}, {'a', 0}}));
    calls.clear();
    numbers.raise(5);
    EXPECT_EQ(calls, (std::vector<Call>{{'a', 5}, {'b', 5}}));
}

// An owner that outlives Worlds, so only the reset can remove its handler.
struct LongLivedOwner : Object {};

TEST(EventReset, ANewWorldStartsWithoutSubscribers) {
    LongLivedOwner owner;
    int heard = 0;
    {
        World first;
        numbers.subscribe(owner, [&](int) { ++heard; });
        numbers.raise(1);
    }
    World second;  // a new World starts as a fresh process would
    EXPECT_FALSE(numbers.hasSubscribers());
    numbers.raise(2);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace sb::test
