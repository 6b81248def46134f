/*
 * Plays timelines of delayed steps and checks what they did through one shared journal of strings.
 * An action handler beside the timeline, the test agents, a cache listener and the completion
 * callback append to it, so a single comparison covers both content and order. Play runs steps
 * until one has to wait and returns whether the timeline is still waiting; stepping the engine
 * then releases the rest. The journal outlives a single test, so the fixture empties it before
 * building the timeline.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/Color.h"
#include "engine/FieldJson.h"
#include "engine/Vector2.h"
#include "engine/GameObject.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiAgent.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiTimeline.h"

namespace {

using engine::GameObject;
using game::VromiPersistentDataCache;
using game::VromiTimeline;
using game::VromiTimelineLoop;
using game::VromiTimelineStep;

// Everything the timeline's steps reach, in the order it happened.
std::vector<std::string> journal;

// Lives on the timeline's own object and reports each action as handled, which lets a step's
// actions be observed without a real receiver.
class ActionJournal : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    bool HandleAction(const std::string& action, GameObject*, const std::any&) override {
        journal.push_back("action " + action);
        return true;
    }
};

// Notes the agent's own name with the message code, so a journal entry shows which agent an order
// reached.
class JournalAgent : public game::VromiAgent {
public:
    bool HandleOrder(const game::VromiAgentMessage& message) override {
        journal.push_back(agentName + " order " + std::to_string(message.code));
        return true;
    }
};

VromiTimelineStep ActionStep(float delay, const std::string& action) {
    VromiTimelineStep step;
    step.delay = delay;
    step.actions = {action};
    return step;
}

// Counts entries equal to the whole string, so "action a" does not match "action ab".
int Count(const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

class VromiTimelineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        GameObject* object = GameObject::Create("Timeline");
        object->AddComponent<ActionJournal>();
        timeline = object->AddComponent<VromiTimeline>();
    }
    // Plays the timeline; its completions are journalled as "complete".
    bool Play() {
        // The result is true while a step is still pending and false when the timeline ended
        // inside the call, in which case "complete" is already in the journal.
        return timeline->Play([] { journal.push_back("complete"); });
    }

    VromiTimeline* timeline = nullptr;
};

TEST_F(VromiTimelineTest, AStepWithADelayWaitsAndTheStepsAfterItRunWithIt) {
    // Step a runs inside Play, b is due after 1 s, and c has no delay of its own, so it follows b
    // in the same moment. At 0.9 s the journal still has one entry; at 1.1 s b, c and the
    // completion are there.
    timeline->steps = {ActionStep(0.0f, "a"), ActionStep(1.0f, "b"), ActionStep(0.0f, "c")};
    EXPECT_TRUE(Play());
    EXPECT_EQ(journal, (std::vector<std::string>{"action a"}));
    EXPECT_TRUE(timeline->IsWaiting());
    StepSeconds(0.9f);
    EXPECT_EQ(journal.size(), 1u);
    StepSeconds(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"action a", "action b", "action c", "complete"}));
    // Extra time after the end shows that the completion is not repeated.
    StepSeconds(3.0f);
    EXPECT_EQ(Count("complete"), 1);
}

TEST_F(VromiTimelineTest, ATimelineWithoutDelaysEndsInsidePlay) {
    // A negative delay counts as no delay, so b runs inside Play just as a delay of zero would.
    timeline->steps = {ActionStep(0.0f, "a"), ActionStep(-1.0f, "b")};
    EXPECT_FALSE(Play());
    EXPECT_EQ(journal, (std::vector<std::string>{"action a", "action b", "complete"}));
    EXPECT_FALSE(timeline->IsWaiting());
}

TEST_F(VromiTimelineTest, TheLoopModePlaysItsNumberOfPassesAndCompletesOnce) {
    struct Case {
        const char* name;
        VromiTimelineLoop loop;
        int passes;
        int expectedPasses;
    };
    // The pass count matters for Repeat and is ignored by Once, which plays one pass even with 4
    // set. Repeat with 0 still plays one, because the count is applied at the end of a pass, and a
    // mode value of 7 ends the same way as Once.
    const Case cases[] = {
        {"once", VromiTimelineLoop::Once, 4, 1},
        {"repeat 0 plays one pass", VromiTimelineLoop::Repeat, 0, 1},
        {"repeat 1", VromiTimelineLoop::Repeat, 1, 1},
        {"repeat 2", VromiTimelineLoop::Repeat, 2, 2},
        {"repeat 3", VromiTimelineLoop::Repeat, 3, 3},
        {"an unknown mode ends like once", static_cast<VromiTimelineLoop>(7), 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        timeline->loop = c.loop;
        timeline->passes = c.passes;
        // One timeline serves all cases, so each round sets its loop, passes and steps anew. The
        // longest case needs 3 passes of 0.5 s, which fits well inside the 3 s stepped below.
        timeline->steps = {ActionStep(0.5f, "a"), ActionStep(0.0f, "b")};
        EXPECT_TRUE(Play());
        StepSeconds(3.0f);
        EXPECT_EQ(Count("action a"), c.expectedPasses);
        EXPECT_EQ(Count("action b"), c.expectedPasses);
        EXPECT_EQ(Count("complete"), 1);
        EXPECT_EQ(journal.back(), "complete");
    }
}

TEST_F(VromiTimelineTest, ForeverKeepsPlayingWithoutCompleting) {
    timeline->loop = VromiTimelineLoop::Forever;
    timeline->steps = {ActionStep(1.0f, "tick")};
    EXPECT_TRUE(Play());
    // Ticks fall due at 1, 2, 3 and 4 s. Stopping at 4.5 s keeps the count of 4 half a second away
    // from the neighbouring ticks.
    StepSeconds(4.5f);
    EXPECT_EQ(Count("action tick"), 4);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_TRUE(timeline->IsWaiting());
}

TEST_F(VromiTimelineTest, ForeverWithoutAnyWaitPlaysOnePassInsteadOfSpinning) {
    // A pass that never waits would restart within the same call without end, so the timeline
    // finishes after one pass and reports completion even in this mode.
    timeline->loop = VromiTimelineLoop::Forever;
    timeline->steps = {ActionStep(0.0f, "a")};
    EXPECT_FALSE(Play());
    EXPECT_EQ(journal, (std::vector<std::string>{"action a", "complete"}));
}

TEST_F(VromiTimelineTest, AnEmptyTimelineEndsAtOnce) {
    EXPECT_FALSE(Play());
    EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

TEST_F(VromiTimelineTest, StopDropsThePendingStepAndTheCompletion) {
    timeline->steps = {ActionStep(0.0f, "a"), ActionStep(1.0f, "b")};
    EXPECT_TRUE(Play());
    StepSeconds(0.5f);
    timeline->Stop();
    // Stopping also rewinds the timeline to its first step, and the completion handed to Play is
    // dropped rather than called.
    EXPECT_EQ(timeline->get_StepIndex(), 0);
    StepSeconds(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"action a"}));
}

TEST_F(VromiTimelineTest, DestroyingTheTimelineDropsItsPendingStep) {
    timeline->steps = {ActionStep(1.0f, "a")};
    EXPECT_TRUE(Play());
    // The component alone is destroyed; its object and the action journal on it stay, so an empty
    // journal means the step itself did not run.
    engine::Object::Destroy(timeline);
    StepSeconds(2.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(VromiTimelineTest, AStepWritesItsValuesThenSendsItsActionsThenItsOrders) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    ASSERT_NE(cache, nullptr);
    // The listener puts cache writes in the same journal as actions and orders, which makes the
    // order between the three kinds visible.
    cache->AddChanged(
        [](const VromiPersistentDataCache::PersistentData& data) { journal.push_back("set " + data.key); });
    for (const char* name : {"left", "right"}) {
        GameObject* object = GameObject::Create(name);
        // The object is inactive while its agent is set up, because the agent joins its agency on
        // activation and needs its names by then.
        object->SetActive(false);
        auto* agent = object->AddComponent<JournalAgent>();
        agent->agencyName = "hud";
        agent->agentName = name;
        object->SetActive(true);  // joins its agency
    }
    VromiTimelineStep step;
    // Values come first so that whatever reacts to the actions or orders of the same step can
    // already read them. Within each group the listed order is kept.
    step.persistentData = {{"score", VromiPersistentDataCache::Box(3)}, {"lives", VromiPersistentDataCache::Box(1)}};
    step.actions = {"show", "blink"};
    step.agentOrders = {{"hud", "right", 2}, {"", "left", 0}, {"hud", "left", 5}};
    timeline->steps = {step};
    EXPECT_FALSE(Play());
    EXPECT_EQ(journal, (std::vector<std::string>{"set score", "set lives", "action show", "action blink",
                                                 "right order 2", "left order 0", "complete"}));
    // The fallback is 0, so reading 3 shows that the step's value was stored under its key with
    // type int.
    EXPECT_EQ(game::VromiPersistentValue<int>::GetValue("score", 0), 3);
}

TEST_F(VromiTimelineTest, StepValuesSetInSceneDataAreWrittenAndCopiedWithTheTimeline) {
    LogCapture log;
    const engine::TypeInfo& type = engine::TypeRegistry::Get<VromiTimeline>();
    // On an object of its own: Instantiate copies only registered components.
    VromiTimeline* source = GameObject::Create("Source")->AddComponent<VromiTimeline>();
    // Each string is read as key, " = ", type, ":" and value. Only the first separator splits, so
    // the title keeps "Ready = go". Three entries cannot be read and cost one warning each:
    // "Int:three" is no number, "Texture" is not an accepted type, and "no value" has no
    // separator. The null entry is valid.
    engine::FieldJson::ReadFields(type, source,
                                  nlohmann::json::parse(R"json({"steps": [{"persistentData": [
                                      "hud.score = Int:3", "hud.rate = Float:0.5", "hud.on = Bool:True",
                                      "hud.title = String:Ready = go", "hud.at = Vector2:(4, -2)",
                                      "hud.tint = Color:RGBA(1, 0, 0, 1)", "hud.gone = null",
                                      "hud.bad = Int:three", "hud.odd = Texture:x", "no value"]}]})json"),
                                  {});
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3) << log.Dump();
    ASSERT_EQ(source->steps.size(), 1u);
    ASSERT_EQ(source->steps[0].persistentData.size(), 10u);  // the unreadable ones are left empty

    // A copy made from the prefab carries the same values.
    VromiTimeline* copy = engine::Object::Instantiate(source->get_gameObject())->GetComponent<VromiTimeline>();
    ASSERT_NE(copy, nullptr);
    for (VromiTimeline* played : {source, copy}) {
        VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
        // The cache is shared by both rounds. Seeding hud.gone gives the null something to clear,
        // and removing the other keys ensures that the second round sees values written by the
        // copy and not left by the source.
        cache->SetValue("hud.gone", VromiPersistentDataCache::Box(1));
        for (const char* key : {"hud.score", "hud.rate", "hud.on", "hud.title", "hud.at", "hud.tint"})
            cache->Remove(key);
        // None of the steps has a delay, so the values are in the cache as soon as Play returns.
        EXPECT_FALSE(played->Play({}));
        const auto value = [&](const std::string& key) { return cache->GetValue(key); };
        // The pointer is checked before it is dereferenced. The casts below also test the stored
        // type, since any_cast throws when the type differs.
        ASSERT_NE(value("hud.score"), nullptr);
        EXPECT_EQ(std::any_cast<int>(*value("hud.score")), 3);
        EXPECT_FLOAT_EQ(std::any_cast<float>(*value("hud.rate")), 0.5f);
        EXPECT_TRUE(std::any_cast<bool>(*value("hud.on")));
        EXPECT_EQ(std::any_cast<std::string>(*value("hud.title")), "Ready = go");
        EXPECT_EQ(std::any_cast<engine::Vector2>(*value("hud.at")), engine::Vector2(4.0f, -2.0f));
        EXPECT_EQ(std::any_cast<engine::Color>(*value("hud.tint")), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(value("hud.gone"), nullptr) << "a null value clears the key";
        EXPECT_EQ(cache->Find(""), nullptr) << "the unreadable pairs write nothing";
    }
}

TEST_F(VromiTimelineTest, NextPassAppliesTheEndOfPassRule) {
    struct Case {
        const char* name;
        VromiTimelineLoop loop;
        int passes;
        std::vector<bool> answers;
    };
    // Each answer says whether another pass follows the one just ended. Repeat 3 says yes after
    // passes 1 and 2 and no after pass 3, and a further call keeps saying no instead of starting
    // over.
    const Case cases[] = {
        {"once", VromiTimelineLoop::Once, 3, {false, false}},
        {"repeat 3", VromiTimelineLoop::Repeat, 3, {true, true, false, false}},
        {"forever", VromiTimelineLoop::Forever, 0, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiTimeline* fresh = GameObject::Create("Fresh")->AddComponent<VromiTimeline>();
        fresh->loop = c.loop;
        fresh->passes = c.passes;
        std::vector<bool> answers;
        for (std::size_t i = 0; i < c.answers.size(); ++i) answers.push_back(fresh->NextPass());
        EXPECT_EQ(answers, c.answers);
        // Asking for the next pass leaves the step index at the first step, whether or not another
        // pass follows.
        EXPECT_EQ(fresh->get_StepIndex(), 0);
    }
}

}  // namespace
