// The round event bus: who hears an event, in what order, and what handlers may do meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/rounds/Events/BossSpawnRequestEvent.h"
#include "game/rounds/Events/EnemySpawnRequestEvent.h"
#include "game/rounds/Events/ObjectSpawnRequestEvent.h"
#include "game/rounds/Events/RoundEndEvent.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/Round.h"

using namespace RoundManager;
using namespace RoundManager::Events;

namespace {

// Writes "<name>:<event>" into a shared log; `then` lets a test act from inside a handler.
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> then;

    void OnRoundStart(const RoundStartEvent&) { Note("RoundStart"); }
    void OnRoundEnd(const RoundEndEvent& e) { Note(e.HasNextRound() ? "RoundEnd+" : "RoundEnd"); }
    void OnObject(const ObjectSpawnRequestEvent&) { Note("Object"); }
    void OnEnemy(const EnemySpawnRequestEvent&) { Note("Enemy"); }
    void OnBoss(const BossSpawnRequestEvent&) { Note("Boss"); }

    void Note(const std::string& what) {
        log->push_back(name + ":" + what);
        if (then) then();
    }
};

std::string Joined(std::vector<std::string>& log) {
    std::string s;
    for (const auto& line : log) s += (s.empty() ? "" : ",") + line;
    log.clear();
    return s;
}

auto OnStart(Listener& l) { return MakeListener<&Listener::OnRoundStart>(l); }
auto OnEnd(Listener& l) { return MakeListener<&Listener::OnRoundEnd>(l); }

class RoundEventsTest : public ::testing::Test {
protected:
    void Start() { bus.Raise(RoundStartEvent(&round)); }
    Listener Make(const char* name) { return Listener{name, &log, {}}; }

    RoundEvents bus;
    Round round;
    std::vector<std::string> log;
};

TEST_F(RoundEventsTest, ListenersRunInRegistrationOrderAndAReAddedOneGoesLast) {
    Listener a = Make("a"), b = Make("b");
    bus.AddListener(OnStart(a));
    bus.AddListener(OnStart(b));
    Start();
    EXPECT_EQ(Joined(log), "a:RoundStart,b:RoundStart");

    bus.RemoveListener(OnStart(a));
    bus.AddListener(OnStart(a));
    Start();
    EXPECT_EQ(Joined(log), "b:RoundStart,a:RoundStart");
}

TEST_F(RoundEventsTest, SpawnRequestsReachListenersOfTheirExactClassOnly) {
    Listener object = Make("object"), enemy = Make("enemy"), boss = Make("boss");
    bus.AddListener(MakeListener<&Listener::OnObject>(object));
    bus.AddListener(MakeListener<&Listener::OnEnemy>(enemy));
    bus.AddListener(MakeListener<&Listener::OnBoss>(boss));

    engine::ObjectRef noPrefab;
    struct Case {
        const char* event;
        std::function<void()> raise;
        const char* heard;
    };
    const Case cases[] = {
        {"object", [&] { bus.Raise(ObjectSpawnRequestEvent(&round, noPrefab)); }, "object:Object"},
        {"enemy", [&] { bus.Raise(EnemySpawnRequestEvent(&round, noPrefab)); }, "enemy:Enemy"},
        {"boss", [&] { bus.Raise(BossSpawnRequestEvent(&round, noPrefab)); }, "boss:Boss"},
    };
    for (const Case& c : cases) {
        c.raise();
        EXPECT_EQ(Joined(log), c.heard) << c.event;
    }
}

TEST_F(RoundEventsTest, AnEqualListenerIsRegisteredOnceAndOneRemovalUnregistersIt) {
    Listener a = Make("a"), b = Make("b");
    bus.AddListener(OnStart(a));
    bus.AddListener(OnStart(a));  // a fresh listener, equal by target and operation
    EXPECT_EQ(bus.ListenerCount<RoundStartEvent>(), 1u);
    Start();
    EXPECT_EQ(Joined(log), "a:RoundStart");

    // Same target with another operation, and same operation on another target, are different.
    bus.AddListener(OnEnd(a));
    bus.AddListener(OnStart(b));
    EXPECT_EQ(bus.ListenerCount<RoundStartEvent>(), 2u);
    EXPECT_EQ(bus.ListenerCount<RoundEndEvent>(), 1u);

    bus.RemoveListener(OnStart(a));
    Start();
    bus.Raise(RoundEndEvent(&round, true));
    EXPECT_EQ(Joined(log), "b:RoundStart,a:RoundEnd+");
}

TEST_F(RoundEventsTest, RemovingTheLastListenerOfAClassDropsItsEntry) {
    Listener a = Make("a"), b = Make("b");
    bus.AddListener(OnStart(a));
    bus.AddListener(OnEnd(b));
    EXPECT_EQ(bus.EventClassCount(), 2u);

    bus.RemoveListener(OnStart(b));  // never registered: nothing changes
    bus.RemoveListener(OnEnd(a));
    EXPECT_EQ(bus.EventClassCount(), 2u);
    EXPECT_EQ(bus.ListenerCount<RoundStartEvent>(), 1u);

    bus.RemoveListener(OnStart(a));
    EXPECT_EQ(bus.EventClassCount(), 1u);
    EXPECT_EQ(bus.ListenerCount<RoundStartEvent>(), 0u);
    Start();
    EXPECT_EQ(Joined(log), "");
    bus.Raise(RoundEndEvent(&round, false));
    EXPECT_EQ(Joined(log), "b:RoundEnd");
}

TEST_F(RoundEventsTest, ChangesMadeDuringADispatchTakeEffectFromTheNextRaise) {
    Listener a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
    bus.AddListener(OnStart(a));
    bus.AddListener(OnStart(b));
    bus.AddListener(OnStart(c));
    a.then = [&] {
        bus.RemoveListener(OnStart(c));
        bus.AddListener(OnStart(d));
    };
    Start();
    EXPECT_EQ(Joined(log), "a:RoundStart,b:RoundStart,c:RoundStart");
    a.then = nullptr;
    Start();
    EXPECT_EQ(Joined(log), "a:RoundStart,b:RoundStart,d:RoundStart");

    // Emptying a class from inside its own dispatch: the current one still runs to its end.
    a.then = [&] {
        for (Listener* l : {&a, &b, &d}) bus.RemoveListener(OnStart(*l));
    };
    Start();
    EXPECT_EQ(Joined(log), "a:RoundStart,b:RoundStart,d:RoundStart");
    EXPECT_EQ(bus.EventClassCount(), 0u);
    Start();
    EXPECT_EQ(Joined(log), "");
}

TEST_F(RoundEventsTest, ANestedRaiseIsDeliveredInFullBeforeTheOuterDispatchGoesOn) {
    Listener a = Make("a"), b = Make("b"), c = Make("c"), x = Make("x"), y = Make("y");
    for (Listener* l : {&a, &b, &c}) bus.AddListener(OnStart(*l));
    for (Listener* l : {&x, &y}) bus.AddListener(OnEnd(*l));
    a.then = [&] { bus.Raise(RoundEndEvent(&round, true)); };
    // b drops c, then raises its own class again: the nested raise already sees the change, the
    // outer one still calls c.
    bool again = true;
    b.then = [&] {
        bus.RemoveListener(OnStart(c));
        if (std::exchange(again, false)) Start();
    };
    Start();
    EXPECT_EQ(Joined(log),
              "a:RoundStart,x:RoundEnd+,y:RoundEnd+,b:RoundStart,"
              "a:RoundStart,x:RoundEnd+,y:RoundEnd+,b:RoundStart,"
              "c:RoundStart");
}

TEST_F(RoundEventsTest, AThrowingHandlerEndsTheDispatchAndTheExceptionReachesTheRaiser) {
    Listener a = Make("a"), b = Make("b"), c = Make("c"), x = Make("x");
    for (Listener* l : {&a, &b, &c}) bus.AddListener(OnStart(*l));
    bus.AddListener(OnEnd(x));
    b.then = [] { throw std::runtime_error("handler failed"); };
    try {
        Start();
        ADD_FAILURE() << "the exception did not reach the raiser";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "handler failed");
    }
    EXPECT_EQ(Joined(log), "a:RoundStart,b:RoundStart");

    // Through a nested raise too: the outer dispatch ends as well.
    b.then = nullptr;
    x.then = [] { throw std::runtime_error("nested"); };
    a.then = [&] { bus.Raise(RoundEndEvent(&round, false)); };
    EXPECT_THROW(Start(), std::runtime_error);
    EXPECT_EQ(Joined(log), "a:RoundStart,x:RoundEnd");

    // The bus is not left mid-dispatch: a change made now is seen by the next raise.
    x.then = nullptr;
    a.then = nullptr;
    bus.RemoveListener(OnStart(b));
    Start();
    EXPECT_EQ(Joined(log), "a:RoundStart,c:RoundStart");
}

TEST(RoundEventsInstance, IsOneBusForTheProcess) {
    RoundEvents& first = RoundEvents::Instance();
    EXPECT_EQ(&first, &RoundEvents::Instance());
    std::vector<std::string> log;
    Listener a{"a", &log, {}};
    Round round;
    first.AddListener(OnStart(a));
    RoundEvents::Instance().Raise(RoundStartEvent(&round));
    first.RemoveListener(OnStart(a));
    RoundEvents::Instance().Raise(RoundStartEvent(&round));
    EXPECT_EQ(Joined(log), "a:RoundStart");
}

}  // namespace

namespace {

// A lone listener is dispatched on a shorter path; what it does to the bus from inside its
// handler must still land safely and only from the next Raise.
TEST_F(RoundEventsTest, ALoneListenerMayChangeItsOwnChainFromInsideItsHandler) {
    Listener a = Make("a"), b = Make("b");
    bus.AddListener(OnStart(a));
    a.then = [&] {
        bus.RemoveListener(OnStart(a));  // drops the class's only chain
        bus.AddListener(OnStart(b));     // and makes a new one
        a.then = nullptr;
    };
    Start();
    EXPECT_EQ(Joined(log), "a:RoundStart");
    Start();
    EXPECT_EQ(Joined(log), "b:RoundStart");

    // Re-raising the same class from inside: the nested Raise sees the chain as it is then.
    int depth = 0;
    b.then = [&] {
        if (++depth < 3) Start();
    };
    Start();
    EXPECT_EQ(Joined(log), "b:RoundStart,b:RoundStart,b:RoundStart");
}

}  // namespace
