/*
 * Pins down the hub's dispatch rules: calling order, what happens when listeners are added or
 * removed while a dispatch runs, nesting, weak owners and typed payloads. Most rules are rows of
 * one table, each a small script that runs on a fresh hub and writes to a log, which is then
 * compared whole with the expected entries. Two separate tests at the end check that an event's
 * payload and concrete class survive the trip through the hub.
 */
#include "controller/ControllerHub.h"
#include "events/ControllerEvent.h"
#include "events/GameEvent.h"
#include "model/Model.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using controller::ControllerHub;
using events::Event;
using events::GameEvent;

namespace {

// Each case wires listeners on a fresh hub, dispatches, and states the calls it expects,
// in order, as "listener:event" entries.
struct DispatchCase {
    const char* name;
    std::function<void(ControllerHub&, std::vector<std::string>&)> run;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of a dump of the struct's bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class DispatchSemantics : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(DispatchSemantics, CallsListenersAsPromised) {
    model::Model model;
    ControllerHub hub(model);
    std::vector<std::string> log;
    GetParam().run(hub, log);
    // Comparing the whole log makes a missing call, an extra call and a wrong order all fail.
    EXPECT_EQ(log, GetParam().expected);
}

auto recorder(std::vector<std::string>& log, std::string name) {
    // The log is captured by reference, so it must outlive any dispatch that reaches this
    // listener; the name is copied because the argument ends with the call to recorder.
    return [&log, name](const Event& e) { log.push_back(name + ":" + e.type()); };
}

const DispatchCase CASES[] = {
    {"listeners run in the order they subscribed",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         hub.addEventListener("a", recorder(log, "first"));
         hub.addEventListener("a", recorder(log, "second"));
         hub.addEventListener("a", recorder(log, "third"));
         hub.dispatchEvent(Event("a"));
     },
     {"first:a", "second:a", "third:a"}},
    {"only listeners of the dispatched type run",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         hub.addEventListener("a", recorder(log, "onA"));
         hub.addEventListener("b", recorder(log, "onB"));
         hub.dispatchEvent(Event("b"));
     },
     {"onB:b"}},
    {"a type nobody subscribed to does nothing",
     [](ControllerHub& hub, std::vector<std::string>&) { hub.dispatchEvent(Event(GameEvent::TRANSITION_ON)); },
     {}},
    {"a listener added during a dispatch is first called by the next one",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         // The adder subscribes one more "late" listener each time it runs. The first dispatch
         // therefore logs the adder alone; the second logs the adder and the first "late", while
         // the "late" added during that second dispatch would wait for a third. That is why
         // "late:a" is expected once.
         hub.addEventListener("a", [&hub, &log](const Event& e) {
             log.push_back("adder:" + e.type());
             hub.addEventListener("a", recorder(log, "late"));
         });
         hub.dispatchEvent(Event("a"));
         log.push_back("--");
         hub.dispatchEvent(Event("a"));
     },
     {"adder:a", "--", "adder:a", "late:a"}},
    {"a listener removed during a dispatch is still called by it, not by the next",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         // The remover has to subscribe before the victim to run first, yet needs an id that
         // exists only after the victim subscribes. Sharing the id lets the remover read it at
         // call time, when it has been filled in.
         auto victim = std::make_shared<ControllerHub::ListenerId>(0);
         hub.addEventListener("a", [&hub, &log, victim](const Event& e) {
             log.push_back("remover:" + e.type());
             hub.removeEventListener(*victim);
         });
         *victim = hub.addEventListener("a", recorder(log, "victim"));
         hub.dispatchEvent(Event("a"));
         log.push_back("--");
         hub.dispatchEvent(Event("a"));
     },
     {"remover:a", "victim:a", "--", "remover:a"}},
    {"a listener may unsubscribe itself while it runs",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         // The listener's own id is known only once addEventListener returns, so the lambda holds
         // a shared slot that is filled by then.
         auto self = std::make_shared<ControllerHub::ListenerId>(0);
         *self = hub.addEventListener("a", [&hub, &log, self](const Event& e) {
             log.push_back("once:" + e.type());
             hub.removeEventListener(*self);
         });
         hub.addEventListener("a", recorder(log, "other"));
         hub.dispatchEvent(Event("a"));
         hub.dispatchEvent(Event("a"));
     },
     {"once:a", "other:a", "other:a"}},
    {"a nested dispatch completes before the outer one goes on",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         hub.addEventListener("outer", [&hub, &log](const Event& e) {
             log.push_back("first:" + e.type());
             // This dispatch is synchronous: innerListener has run by the time it returns, and the
             // outer dispatch's second listener has not.
             hub.dispatchEvent(Event("inner"));
             log.push_back("first-after-inner");
         });
         hub.addEventListener("outer", recorder(log, "second"));
         hub.addEventListener("inner", recorder(log, "innerListener"));
         hub.dispatchEvent(Event("outer"));
     },
     {"first:outer", "innerListener:inner", "first-after-inner", "second:outer"}},
    {"an answer sent inside its request's dispatch reaches an asker that subscribed first",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         hub.addEventListener("request", [&hub](const Event&) { hub.dispatchEvent(Event("answer")); });
         // The asker subscribes before the request goes out, because the answer arrives while the
         // request's dispatch is still running. It then removes itself, so the later stray answer
         // adds no entry after "request returned".
         auto id = std::make_shared<ControllerHub::ListenerId>(0);
         *id = hub.addEventListener("answer", [&hub, &log, id](const Event& e) {
             log.push_back("asker:" + e.type());
             hub.removeEventListener(*id);
         });
         hub.dispatchEvent(Event("request"));
         log.push_back("request returned");
         hub.dispatchEvent(Event("answer"));
     },
     {"asker:answer", "request returned"}},
    {"a weak listener whose owner is gone is not called, even within a running dispatch",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         auto owner = std::make_shared<int>(0);
         // The owner is captured by reference: a copied shared_ptr would keep the object alive and
         // reset would not end it. The weak listener comes next in the same dispatch, so the hub
         // has to check the owner just before each call, not once at the start. The strong
         // listener gave no owner and still runs.
         hub.addEventListener("a", [&owner, &log](const Event& e) {
             log.push_back("releaser:" + e.type());
             owner.reset();
         });
         hub.addEventListener("a", recorder(log, "weak"), std::weak_ptr<const void>(owner));
         hub.addEventListener("a", recorder(log, "strong"));
         hub.dispatchEvent(Event("a"));
     },
     {"releaser:a", "strong:a"}},
    {"removing an unknown id, or one twice, does nothing",
     [](ControllerHub& hub, std::vector<std::string>& log) {
         const auto id = hub.addEventListener("a", recorder(log, "gone"));
         hub.addEventListener("a", recorder(log, "kept"));
         hub.removeEventListener(id);
         hub.removeEventListener(id);
         hub.removeEventListener(999999);
         hub.dispatchEvent(Event("a"));
     },
     {"kept:a"}},
};

// A new row in CASES becomes a test with no other change. No name generator is given, so the tests
// are numbered by position, and inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(ControllerHub, DispatchSemantics, ::testing::ValuesIn(CASES));

TEST(ControllerHubTest, PayloadsReachListenersWithTheirType) {
    model::Model model;
    ControllerHub hub(model);
    std::string received;
    hub.addEventListener("test request", [&](const Event& e) {
        // Casting to a reference throws if the hub passed on a sliced copy of the base class
        // instead of the event itself.
        const auto& request = dynamic_cast<const events::ControllerEvent&>(e);
        ASSERT_NE(request.dataAs<std::string>(), nullptr);
        // Asking for the wrong type has to give null, so a listener can tell payload types apart.
        EXPECT_EQ(request.dataAs<int>(), nullptr);
        received = *request.dataAs<std::string>();
    });
    hub.dispatchEvent(events::ControllerEvent("test request",
                                              std::string("greece")));
    // A failed ASSERT inside the listener leaves just the lambda, so this check also covers a
    // listener that stopped early or did not run.
    EXPECT_EQ(received, "greece");
}

} // namespace

#include "events/QuestHubEvent.h"

namespace {

TEST(ControllerHubTest, TheGameCoresAlertsTravelUnderTheirOwnType) {
    model::Model model;
    ControllerHub hub(model);
    std::optional<kestrin::quests::QuestEvent> shown;
    hub.addEventListener(kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT, [&](const Event& e) {
        // The event is a temporary that ends with the dispatch, so its quest event is copied out.
        // The optional stays empty if the listener is not reached, which would mean the wrapper
        // did not take the wrapped alert's type.
        shown = static_cast<const events::QuestHubEvent&>(e).questEvent();
    });
    const kestrin::quests::QuestEvent alert(kestrin::quests::QuestEvent::ALERT_ACHIEVEMENT, "Streak!", 7);
    hub.dispatchEvent(events::QuestHubEvent(alert));
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, alert);
}

} // namespace
