/*
 * Checks how named operations reach an object's components, at once through send and sendUpwards
 * or later through schedule. An operation is named by plain text, matched at run time and refused
 * through the log, or by a Message constant, whose argument type is settled when compiling. Probe
 * writes what it receives into a shared journal and Quiet only counts, so results are read there
 * and refusals from a LogCapture. Lifecycle hooks write into the same journal, so tests that
 * compare all of it clear it before the step they measure.
 */
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

#include "tests/core/probe.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Messages the tests declare, as the game declares its own.
const Message<> kPing{"Ping"};
const Message<int> kAdd{"Add"};
const Message<std::string> kSay{"Say"};
// The mode travels with the constant, so sending kJump to an object without a receiver logs
// nothing, unlike the plain-text "Jump".
const Message<> kJump{"Jump", SendMode::NoReceiverRequired};

// A declared message takes exactly its argument kind (any text for a string) or none: anything else
// does not compile.
template <class M, class T>
concept SendableWith = requires(SceneObject& o, const M& m, T arg) {
    send(o, m, arg);
};
static_assert(SendableWith<Message<int>, int>);
// Numeric types do not convert into each other here, although a whole float sent by name is
// converted at run time.
static_assert(!SendableWith<Message<int>, float>);
static_assert(!SendableWith<Message<bool>, int>);
static_assert(!SendableWith<Message<float>, double>);
static_assert(SendableWith<Message<std::string>, const char*>);
static_assert(SendableWith<Message<std::string>, std::string_view>);
static_assert(!SendableWith<Message<std::string>, int>);
static_assert(!SendableWith<Message<SceneObject*>, int>);
static_assert(!SendableWith<Message<>, int>);

class Messages : public WorldTest {
  protected:
    void SetUp() override {
        registerProbeTypes();
        journal().clear();
    }
};

TEST_F(Messages, ReachEveryComponentWithTheOperation) {
    SceneObject& o = world().createObject("hero");
    auto* a = o.addComponent<Probe>();
    a->label = "a";
    auto* q = o.addComponent<Quiet>();
    auto* b = o.addComponent<LoudProbe>();
    b->label = "b";
    // Drops the lifecycle entries the probes have written so far, so the exact comparison below
    // sees operations only.
    journal().clear();

    send(o, "Ping");
    send(o, "Add", 3);
    send(o, "Say", "hello");
    // Each send reaches the components in the order they were added before the next send starts.
    // Quiet has no Add or Say and is passed over without a journal entry; its Ping shows only in
    // its counter.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:Ping", "b:Ping", "a:Add 3", "b:Add 3", "a:Say hello",
                                                   "b:Say hello"}));
    EXPECT_EQ(q->pings, 1);
}

TEST_F(Messages, MissingReceiverIsLoggedUnlessNotRequired) {
    SceneObject& o = world().createObject("hero");
    o.addComponent<Quiet>();
    LogCapture log;
    send(o, "Jump");
    EXPECT_TRUE(log.contains("message \"Jump\" sent to \"hero\" has no receiver"));
    log.clear();
    // The empty braces fill the argument's place so that the mode can follow.
    send(o, "Jump", {}, SendMode::NoReceiverRequired);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Messages, DeclaredMessagesCarryTheirArgumentAndWhetherTheyMustBeAnswered) {
    SceneObject& root = world().createObject("root");
    root.addComponent<Probe>()->label = "root";
    SceneObject& o = world().createObject("hero", &root);
    o.addComponent<Probe>()->label = "a";
    journal().clear();
    send(o, kPing);
    send(o, kAdd, 3);
    send(o, kSay, std::string_view("hello"));
    // The walk starts at the object itself, so "a" answers before its parent.
    world().sendUpwards(o, kAdd, 1);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a:Ping", "a:Add 3", "a:Say hello", "a:Add 1", "root:Add 1"}));

    SceneObject& rock = world().createObject("rock");
    LogCapture log;
    send(rock, kJump);
    EXPECT_TRUE(log.lines().empty());
    send(rock, kPing);
    EXPECT_TRUE(log.contains("message \"Ping\" sent to \"rock\" has no receiver"));
}

TEST_F(Messages, ArgumentsConvertOrAreRefused) {
    SceneObject& o = world().createObject("hero");
    auto* p = o.addComponent<Probe>();
    LogCapture log;
    send(o, "Add", 2.0f);  // a whole float passes to an int parameter
    send(o, "Add", "three");
    // The 2 comes from 2.0f alone; the refused text leaves the count untouched.
    EXPECT_EQ(p->count, 2);
    EXPECT_TRUE(log.contains("operation \"Add\" of Probe takes int, got string"));
}

TEST_F(Messages, UpwardsReachesParentsAndInactiveObjectsGetNothing) {
    SceneObject& root = world().createObject("root");
    root.addComponent<Probe>()->label = "root";
    SceneObject& mid = world().createObject("mid", &root);
    SceneObject& leaf = world().createObject("leaf", &mid);
    leaf.addComponent<Probe>()->label = "leaf";
    journal().clear();
    // "mid" has no component that answers, and the walk still goes on past it to the root.
    sendUpwards(leaf, "Ping");
    EXPECT_EQ(journal(), (std::vector<std::string>{"leaf:Ping", "root:Ping"}));

    journal().clear();
    LogCapture log;
    // Only the root is switched off, yet the leaf below it stops receiving as well. The journal is
    // cleared once more afterwards because switching off writes deactivate entries.
    root.setActive(false);
    journal().clear();
    send(leaf, "Ping");
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(log.contains("message \"Ping\" sent to \"leaf\" has no receiver"));
}

class Scheduled : public Messages {};

TEST_F(Scheduled, RunInGameTimeInDueOrder) {
    SceneObject& o = world().createObject("o");
    auto* p = o.addComponent<Quiet>();
    auto* probe = o.addComponent<Probe>();
    // "late" is scheduled first but due last, so the final order proves sorting by due time. Game
    // time reaches 0.3 after two runs, past 0.25 but short of 0.5; it holds there during the pause
    // and then reaches 0.55.
    probe->schedule("Say", 0.5f, "late");
    probe->schedule("Say", 0.25f, "early");
    p->schedule("Ping", 0.25f);
    journal().clear();
    runFor(0.2);
    EXPECT_EQ(p->pings, 0);
    runFor(0.1);
    EXPECT_EQ(p->pings, 1);
    world().setTimeScale(0.0f);
    runFor(1.0);  // paused: game time stands still
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "probe:Say late"), 0);
    world().setTimeScale(1.0f);
    runFor(0.25);
    auto says = journal();
    // rfind from position 0 matches only at the start of the text, so this keeps the Say entries
    // and drops the hooks written each frame.
    std::erase_if(says, [](const std::string& s) { return s.rfind("probe:Say", 0) != 0; });
    EXPECT_EQ(says, (std::vector<std::string>{"probe:Say early", "probe:Say late"}));
}

TEST_F(Scheduled, CancelAllAndCancelByName) {
    struct Case {
        const char* name;
        bool cancelAll;
        const char* cancelOne;
        int expectedPings;
        int expectedAdds;
    };
    // expectedAdds is the sum held in count, not a number of calls: one Add of 4 gives 4.
    // Cancelling "Ping" by name must leave that Add in place.
    for (const Case& c :
         {Case{"nothing cancelled", false, nullptr, 1, 4}, Case{"cancel all", true, nullptr, 0, 0},
          Case{"cancel by name", false, "Ping", 0, 4}}) {
        SceneObject& o = world().createObject(c.name);
        auto* p = o.addComponent<Probe>();
        p->schedule("Ping", 0.5f);
        p->schedule("Add", 0.5f, 4);
        EXPECT_TRUE(p->isScheduled("Ping"));
        if (c.cancelAll) p->cancelScheduled();
        if (c.cancelOne) p->cancelScheduled(c.cancelOne);
        journal().clear();
        runFor(1.0);
        EXPECT_EQ(std::count(journal().begin(), journal().end(), "probe:Ping"), c.expectedPings) << c.name;
        EXPECT_EQ(p->count, c.expectedAdds) << c.name;
        // Holds in each case, since the call has either run or been cancelled.
        EXPECT_FALSE(p->isScheduled("Ping"));
        world().destroy(o);
    }
}

TEST_F(Scheduled, RepeatingCallsAndDestroyedTargets) {
    SceneObject& o = world().createObject("o");
    auto* q = o.addComponent<Quiet>();
    q->scheduleRepeating("Ping", 0.1f, 0.2f);
    runFor(1.0);  // at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(q->pings, 5);
    // A repeating call stays a single entry however often it has run.
    EXPECT_EQ(world().scheduledCalls().size(), 1u);
    world().destroy(o);
    frames(1);
    EXPECT_EQ(world().scheduledCalls().size(), 0u);  // a destroyed component's calls go with it
}

TEST_F(Scheduled, UnknownOperationIsRefusedWithAMessage) {
    SceneObject& o = world().createObject("o");
    auto* q = o.addComponent<Quiet>();
    LogCapture log;
    // The name is checked when scheduling, not a second later when the call would be due, so
    // nothing is queued.
    q->schedule("Fly", 1.0f);
    EXPECT_TRUE(log.contains("Quiet has no operation \"Fly\" to schedule"));
    EXPECT_EQ(world().scheduledCalls().size(), 0u);
}

}  // namespace
}  // namespace sb::test
