/*
 * Checks how the router walks one tracking record through its pending targets. For the current
 * target it first asks the filters on the parents, from the outermost inwards, and then the
 * target's handlers in component order. Their answers decide whether the walk stops, goes on to
 * the next handler, or removes the target and moves to the next one. Walk changes the record in
 * place, so the tests look at three things: the response, the targets still pending and the calls
 * the probes logged. Layer masks, a replaced handler lookup and proxies that lend a target someone
 * else's filter are covered too.
 */
#include "core/InputRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/InputFixture.h"
#include "core/InputProxy.h"
#include "core/InputTrackingRecord.h"
#include "engine/Transform.h"

using game::InputEvent;
using game::InputResponse;
namespace Kind = game::InputEventKind;

namespace {

class InputRouterTest : public InputFixture {
protected:
    // The first object becomes the current target and the rest follow in the order given. The
    // event is a down, which is the 2 at the end of the log lines, as in "A:handle:2".
    game::InputTrackingRecord RecordFor(const std::vector<engine::GameObject*>& objects, bool direct = false) {
        std::vector<game::InputTarget> targets;
        for (engine::GameObject* object : objects) targets.emplace_back(object, nullptr);
        game::InputTrackingRecord record(InputEvent(Kind::Down, 0, 10, 20), targets);
        record.set_Direct(direct);
        return record;
    }
    // Walk reports through a reference, so the value is returned here to fit into an expectation.
    // The record keeps its changes, and a second Walk carries on from there.
    InputResponse Walk(game::InputTrackingRecord& record) {
        InputResponse response = InputResponse::Progressed;  // the router sets it first
        Router().Walk(record, response);
        return response;
    }
    // With `leave` set the probe keeps the code that the filter before it left; without it the
    // probe writes `answer` over that code.
    InputFilterProbe* AddFilter(engine::GameObject* object, InputResponse answer, bool leave = false) {
        auto* filter = object->AddComponent<InputFilterProbe>();
        filter->answer = answer;
        filter->leave = leave;
        return filter;
    }
    // The references can outlive their objects, so an empty one is shown as text and not
    // dereferenced.
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        std::vector<std::string> names;
        for (const auto& object : objects) names.push_back(object ? object->get_name() : "(null)");
        return names;
    }
};

}  // namespace

// Progressed takes the target off the list, yet its remaining handlers are still asked. With {P,
// S} A is popped, its second handler passes, and B then handles the event and stays pending,
// leaving 1. With {P, U} A is popped as well, but the decline ends the walk before B is asked. In
// the other cases both targets stay pending, even after Handled.
TEST_F(InputRouterTest, HandlersOfTheCurrentTargetAreAskedInComponentOrder) {
    struct Case {
        const char* name;
        std::vector<InputResponse> answers;  // one handler per answer, on target A; B handles
        InputResponse response;
        std::vector<std::string> calls;
        std::size_t pendingAfter;
    };
    const auto U = InputResponse::Unhandled, P = InputResponse::Progressed, S = InputResponse::Passed,
               H = InputResponse::Handled, B = InputResponse::Blocked;
    const Case cases[] = {
        {"declined", {U, U}, U, {"A:handle:2", "A:handle:2"}, 2},
        {"handled stops at once", {H, U}, H, {"A:handle:2"}, 2},
        {"passed and blocked go on", {S, B}, B, {"A:handle:2", "A:handle:2"}, 2},
        {"a taken target is popped and the walk goes on with the next",
         {P, S},
         H,
         {"A:handle:2", "A:handle:2", "B:handle:2"},
         1},
        {"a later decline cancels the pop's walk-on", {P, U}, U, {"A:handle:2", "A:handle:2"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputProbeLog::Clear();
        engine::GameObject* a = engine::GameObject::Create("A");
        // All probes on A log the same text, so the number of lines tells how many handlers were
        // asked.
        for (InputResponse answer : c.answers) a->AddComponent<InputHandlerProbe>()->answer = answer;
        game::InputTrackingRecord record = RecordFor({a, MakeTarget("B")});
        EXPECT_EQ(Walk(record), c.response);
        EXPECT_EQ(InputProbeLog::Lines(), c.calls);
        EXPECT_EQ(record.get_Targets().size(), c.pendingAfter);
    }
}

// The pop empties the list, but A's second handler is still asked and its Passed replaces the
// first answer. With no next target the walk ends there.
TEST_F(InputRouterTest, AHandlerTakingTheLastTargetEndsTheWalkAfterTheTargetsOtherHandlers) {
    engine::GameObject* a = engine::GameObject::Create("A");
    a->AddComponent<InputHandlerProbe>()->answer = InputResponse::Progressed;
    a->AddComponent<InputHandlerProbe>()->answer = InputResponse::Passed;
    game::InputTrackingRecord record = RecordFor({a});
    EXPECT_EQ(Walk(record), InputResponse::Passed);
    EXPECT_EQ(InputProbeLog::Lines(), (std::vector<std::string>{"A:handle:2", "A:handle:2"}));
    EXPECT_TRUE(record.get_Targets().empty());
}

// A's pop leads on to B, whose Passed neither removes B nor hides it from a later walk. The
// response is B's answer, not the Progressed that came first.
TEST_F(InputRouterTest, HandlersThatOnlyPassAfterAPopDoNotHoldTheWalkOnTheirTarget) {
    engine::GameObject* a = MakeTarget("A", InputResponse::Progressed);
    engine::GameObject* b = MakeTarget("B", InputResponse::Passed);
    game::InputTrackingRecord record = RecordFor({a, b});
    EXPECT_EQ(Walk(record), InputResponse::Passed);
    EXPECT_EQ(InputProbeLog::Lines(), (std::vector<std::string>{"A:handle:2", "B:handle:2"}));
    ASSERT_EQ(record.get_Targets().size(), 1u);
    EXPECT_EQ(record.CurrentTarget().gameObject, b);
}

// The record is built before the object is destroyed, so it holds a target that no longer exists.
// One walk only drops that entry: B stays pending and is not asked yet.
TEST_F(InputRouterTest, AGoneTargetIsDroppedWithoutAnAnswer) {
    engine::GameObject* gone = MakeTarget("Gone");
    game::InputTrackingRecord record = RecordFor({gone, MakeTarget("B")});
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(Walk(record), InputResponse::Unhandled);
    EXPECT_EQ(record.get_Targets().size(), 1u);
    EXPECT_TRUE(InputProbeLog::Entries().empty());
}

TEST_F(InputRouterTest, ALayerOutsideTheMaskIsLeftPendingForOtherWalkers) {
    engine::GameObject* a = MakeTarget("A");
    a->set_layer(5);
    Router().set_layerMask(1 << 0);
    game::InputTrackingRecord record = RecordFor({a});
    EXPECT_EQ(Walk(record), InputResponse::Unhandled);
    EXPECT_EQ(record.get_Targets().size(), 1u);
    EXPECT_TRUE(InputProbeLog::Entries().empty());
    // The same record is walked again once the mask includes layer 5. It can be handled now only
    // because the first walk did not pop its target.
    Router().set_layerMask((1 << 0) | (1 << 5));
    EXPECT_EQ(Walk(record), InputResponse::Handled);
}

// One code is handed from filter to filter, and what remains after the last one counts. Root's
// Blocked survives when Parent leaves it, and Parent's Blocked replaces Root's Handled. A Passed
// puts the filter's object on the handled-by list, and so does a Passed that a filter finds and
// leaves; that is why Parent is listed only when it leaves the code alone.
TEST_F(InputRouterTest, FiltersRunFromTheOutermostParentAndCarryOneCode) {
    struct Case {
        const char* name;
        InputResponse rootAnswer;
        InputResponse parentAnswer;
        bool parentLeaves;
        bool direct;
        InputResponse response;
        bool handlerCalled;
        std::vector<std::string> handledBy;
    };
    const auto U = InputResponse::Unhandled, S = InputResponse::Passed, H = InputResponse::Handled,
               B = InputResponse::Blocked;
    const Case cases[] = {
        {"a blocking ancestor stops every handler", B, U, true, false, H, false, {}},
        {"a block after a claim still blocks", H, B, false, false, H, false, {}},
        {"a direct record ignores the block", B, U, true, true, H, true, {"Target"}},
        {"a passing filter lists its own object", S, U, false, false, H, true, {"Root", "Target"}},
        {"a code left by the next filter lists it too", S, U, true, false, H, true, {"Root", "Parent", "Target"}},
        {"claims do not stop the handlers", H, U, true, false, H, true, {"Target"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputProbeLog::Clear();
        engine::GameObject* root = engine::GameObject::Create("Root");
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        parent->get_transform()->SetParent(root->get_transform(), false);
        // The chain is Root, Parent, Target, so Root's filter is the outermost.
        engine::GameObject* target = MakeTarget("Target", InputResponse::Handled, parent);
        AddFilter(root, c.rootAnswer);
        AddFilter(parent, c.parentAnswer, c.parentLeaves);
        game::InputTrackingRecord record = RecordFor({target}, c.direct);
        EXPECT_EQ(Walk(record), c.response);
        std::vector<std::string> lines = InputProbeLog::Lines();
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines[0], "Root:filter:2");  // the outermost filter is asked first
        // A blocked walk answers Handled too, so the response cannot tell whether the handler ran;
        // only the log can.
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "Target:handle:2") != lines.end(), c.handlerCalled);
        // The crawler adds the handling target itself; the router adds only the filters' objects.
        std::vector<std::string> handledBy = Names(record.get_HandledBy());
        if (c.handlerCalled) handledBy.push_back("Target");
        EXPECT_EQ(handledBy, c.handledBy);
    }
}

// Root's filter would block the target, as it does in the table above. Being the sender takes it
// out of the chain, so its filter is not even asked.
TEST_F(InputRouterTest, TheFilterChainStopsBelowTheRecordsSender) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* target = MakeTarget("Target", InputResponse::Handled, root);
    AddFilter(root, InputResponse::Blocked);
    game::InputTrackingRecord record = RecordFor({target});
    record.set_Sender(root);
    EXPECT_EQ(Walk(record), InputResponse::Handled);
    EXPECT_EQ(InputProbeLog::Lines(), (std::vector<std::string>{"Target:handle:2"}));
}

// The provider replaces the lookup for this router, and an empty result counts as declined. The
// static default lookup is unaffected and still finds the one handler on A.
TEST_F(InputRouterTest, ADerivedProviderChoosesTheHandlers) {
    engine::GameObject* a = MakeTarget("A");
    Router().set_handlerProvider([](engine::GameObject*) { return std::vector<game::IInputHandler*>{}; });
    game::InputTrackingRecord record = RecordFor({a});
    EXPECT_EQ(Walk(record), InputResponse::Unhandled);
    EXPECT_TRUE(InputProbeLog::Entries().empty());
    EXPECT_EQ(game::InputRouter::GetDefaultHandlers(a).size(), 1u);
}

// Effect is not a parent of Button, so its filter could not see this input without the proxy. Its
// block then works like an ancestor's: the walk answers Handled and Button's handler is never
// called.
TEST_F(InputRouterTest, AProxyLetsItsOwnersFilterSeeTheTargetsInput) {
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    AddFilter(effect, InputResponse::Blocked);
    auto* owner = effect->AddComponent<game::InputProxyTarget>();
    engine::GameObject* button = MakeTarget("Button");
    game::InputProxy* proxy = owner->SetTarget(button);
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(owner->HasTarget());
    EXPECT_EQ(proxy->get_owner(), owner);

    game::InputTrackingRecord record = RecordFor({button});
    EXPECT_EQ(Walk(record), InputResponse::Handled);
    EXPECT_EQ(InputProbeLog::Lines(), (std::vector<std::string>{"Effect:filter:2"}));

    // Without a filter on the owner's object the proxy answers Progressed, which blocks nothing.
    engine::Object::DestroyImmediate(effect->GetComponent<InputFilterProbe>());
    // The log still holds the line from the first walk and would spoil the exact comparison below.
    InputProbeLog::Clear();
    game::InputTrackingRecord second = RecordFor({button});
    EXPECT_EQ(Walk(second), InputResponse::Handled);
    EXPECT_EQ(InputProbeLog::Lines(), (std::vector<std::string>{"Button:handle:2"}));
}

// Each side cleans up after the other. An orphaned proxy no longer affects the walk, so Button
// handles the event, and it is gone one frame later.
TEST_F(InputRouterTest, AProxyWhoseOwnerIsGoneRemovesItselfAndADestroyedProxyTakesItsOwner) {
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    engine::GameObject* button = MakeTarget("Button");
    engine::Ref<game::InputProxy> proxy = effect->AddComponent<game::InputProxyTarget>()->SetTarget(button);
    engine::Object::DestroyImmediate(effect);
    game::InputTrackingRecord record = RecordFor({button});
    EXPECT_EQ(Walk(record), InputResponse::Handled);
    Step();
    EXPECT_EQ(proxy, nullptr);

    engine::GameObject* other = engine::GameObject::Create("Other");
    engine::Ref<game::InputProxyTarget> owner = other->AddComponent<game::InputProxyTarget>();
    // Destroy is deferred, unlike DestroyImmediate, so frames have to run before the owner can be
    // expected to follow its proxy.
    engine::Object::Destroy(owner->SetTarget(button));
    Step(2);
    // The reference compares equal to null once its object has been destroyed, so it can be
    // checked here where a raw pointer would dangle.
    EXPECT_EQ(owner, nullptr);
}
