/*
 * Tests the conductors, components that sit beside an EffectContainer and react as it plays, stops
 * or dies. A test builds a container and a conductor on one object, sets the fields, and runs Step
 * so that both get their set-up. It then drives the container, or feeds the conductor touches, and
 * checks the container's state, the sounds asked for, the actions sent and the effects spawned
 * under the owner. Sounds are observed through a theme player that writes names down, and
 * follow-up effects come from prefab files written to temporary assets. The loader, the playback
 * and the action dispatch are reached through static calls, so what a test puts there has to be
 * taken out again.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "core/InputTrackingRecord.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/ChainConductor.h"
#include "presentation/EffectContainer.h"
#include "presentation/EffectPlayback.h"
#include "presentation/LifetimeConductor.h"
#include "presentation/MotionPath.h"
#include "presentation/MoverConductor.h"
#include "presentation/SoundConductor.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TouchConductor.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiGlobalSoundHandler.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::EffectContainer;
namespace EffectState = game::EffectState;

// A follow-up effect: a container whose mover shows it where it is told.
constexpr const char* kSparklePrefab = R"({"objects": [{"id": 1, "name": "Sparkle", "components": [
  {"id": 2, "type": "EffectContainer", "fields": {"targetObject": {"ref": 3}}},
  {"id": 4, "type": "MoverConductor"},
  {"id": 5, "type": "LifetimeConductor", "fields": {"lifetime": 0.5}}],
  "children": [{"id": 3, "name": "SparkleGlow"}]}]})";

// Shared ground for the conductor tests: a prefab to spawn, a camera that gives targets a screen
// position, and a sound handler that records instead of playing.
class EffectConductorsTest : public EngineFixture {
protected:
    // The base set-up comes first because the objects below are created in the engine it prepares.
    // The loader is reset before the prefab is written, so a test does not start with content or a
    // loading mode left by an earlier one.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        engine::Application::SetPlaying(true);
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::Reset();
        // The tests name this file as "Effects/Sparkle": the Resources folder and the .prefab.json
        // ending are not part of the content name.
        assets->Write("Resources/Effects/Sparkle.prefab.json", kSparklePrefab);
        // One camera draws every layer, looking down +z from z = -10.
        camera = GameObject::Create("View")->AddComponent<engine::Camera>();
        // Without a camera that draws the target, GetScreenPosition gives (0, 0), and the position
        // checks below would compare nothing useful.
        camera->set_orthographic(true);
        camera->get_transform()->set_position(Vector3(0.0f, 0.0f, -10.0f));
        auto* handler = GameObject::Create("Sounds")->AddComponent<game::VromiGlobalSoundHandler>();
        // The lambda keeps a raw pointer to the fixture, so the handler must not ask for a sound
        // once the fixture is gone. The clip goes into the std::any as a shared_ptr of exactly
        // this type; an any_cast to another type, even a base class pointer, would fail.
        handler->set_ThemePlayer([this](const std::string& name) -> std::any {
            sounds.push_back(name);
            auto clip = std::make_shared<game::TSoundThemeEventClip>();
            clips.push_back(clip);
            return clip;
        });
    }
    // Running effects are released while the engine still stands, and the temporary files go after
    // the engine objects. The loader is reset last, so that nothing read from those files reaches
    // the next test.
    void TearDown() override {
        game::EffectPlayback::ReleaseAll();
        EngineFixture::TearDown();
        assets.reset();
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
    }

    // A container on a new object with its target, plus the conductor T.
    template <class T>
    T* MakeEffect(EffectContainer*& container, bool startWhenReady = false) {
        // The start flag and the target are set before the first Step, when the set-up reads them.
        // The container is added ahead of T, so a conductor that looks for its container on waking
        // can find it. The container is handed back through the reference and the conductor as the
        // result; both belong to the new object.
        GameObject* object = GameObject::Create("Effect");
        container = object->AddComponent<EffectContainer>();
        container->set_TargetObject(GameObject::Create("Glow"));
        container->set_StartWhenReady(startWhenReady);
        return object->AddComponent<T>();
    }

    // The clips are kept as shared pointers, in the order they were asked for, so a test can check
    // that a conductor holds the very clip it was given.
    std::unique_ptr<TempAssets> assets;
    engine::Camera* camera = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::shared_ptr<game::TSoundThemeEventClip>> clips;
};

// A lifetime of zero or less ends the effect in the first Step. A positive one arms the conductor,
// and the effect dies once that time has passed.
TEST_F(EffectConductorsTest, ALifetimeKillsItsEffectWhenItRunsOut) {
    struct Case {
        float lifetime;
        float aliveAfter;  // seconds it is still alive
        float deadAfter;
    };
    for (const Case c : {Case{0.0f, 0.0f, 0.0f}, Case{-1.0f, 0.0f, 0.0f}, Case{1.0f, 0.9f, 1.1f}}) {
        SCOPED_TRACE(c.lifetime);
        EffectContainer* container = nullptr;
        auto* lifetime = MakeEffect<game::LifetimeConductor>(container, true);
        lifetime->set_Lifetime(c.lifetime);
        Step();
        // A deadAfter of 0 marks the cases with no living phase, so the timed checks below are
        // skipped for them.
        if (c.deadAfter == 0.0f) {
            EXPECT_EQ(container->get_State(), EffectState::Dead) << "killed as soon as the conductor starts";
            continue;
        }
        EXPECT_TRUE(lifetime->get_Armed());
        // With a lifetime of 1.0 the effect is looked at after 0.9 s and again 0.2 s later, at 1.1
        // s. The 0.1 s on each side leaves room for the length of a frame.
        StepSeconds(c.aliveAfter);
        EXPECT_EQ(container->get_State(), EffectState::Playing);
        StepSeconds(c.deadAfter - c.aliveAfter);
        EXPECT_EQ(container->get_State(), EffectState::Dead);
        EXPECT_FALSE(lifetime->get_Armed());
    }
}

// The chain spawns its kill effect at the place where the dying container was shown, although that
// container is gone by the time the new one is looked up.
TEST_F(EffectConductorsTest, AChainedEffectShowsWhereTheDeadOneWas) {
    EffectContainer* container = nullptr;
    auto* chain = MakeEffect<game::ChainConductor>(container, true);
    chain->set_EffectOnKill(game::ContentPath("Effects/Sparkle"));
    Step();
    container->SetPosition(2.0f, 1.0f, 0.0f);
    const Vector2 where = container->GetScreenPosition();
    // (0, 0) is also the answer when no camera draws the target, so the later comparison proves
    // something only if this position is a different one.
    ASSERT_NE(where, Vector2(0.0f, 0.0f));

    // The owner is fetched before the kill because the container component is destroyed by it,
    // while the owner object stays.
    GameObject* owner = container->get_gameObject();
    container->Kill();
    Step();
    // The search covers the owner itself as well as its children. After the Step the dead
    // container is no longer found, so a hit here is the spawned one.
    auto* next = owner->GetComponentInChildren<EffectContainer>();
    ASSERT_NE(next, nullptr) << "the follow-up is spawned under the dead effect's owner";
    EXPECT_EQ(next->get_State(), EffectState::Playing) << "its mover played it at the position";
    EXPECT_TRUE(testing_math::Near(next->GetScreenPosition(), where, 0.01f));
    // Sparkle carries a lifetime of 0.5 s, so 0.6 s is enough for it to end without being told.
    StepSeconds(0.6f);
    EXPECT_EQ(owner->GetComponentInChildren<EffectContainer>(), nullptr) << "and its own lifetime ends it";
}

// Takes every UI action sent while it is registered and writes it down with its sender.
struct ActionRecorder : game::IVromiActionHandler {
    // Registration lasts exactly as long as the object. The dispatch is given this address, so a
    // copy or a moved recorder would not be registered and its destructor would remove a filter
    // that was never added.
    ActionRecorder() { game::VromiActionDispatch::AddFilter(this); }
    ~ActionRecorder() override { game::VromiActionDispatch::RemoveFilter(this); }
    // Returning true claims the action as handled. The sender is stored as a bare pointer, good
    // for comparing while the test's objects live.
    bool HandleAction(const std::string& action, GameObject* sender, const std::any&) override {
        seen.emplace_back(action, sender);
        return true;
    }
    std::vector<std::pair<std::string, GameObject*>> seen;
};

// Follows a chain through set-up, play and kill: nothing is sent before the play, the trigger
// action and effect come with it, and the kill action comes last.
TEST_F(EffectConductorsTest, AChainSendsItsActionsAndSpawnsItsTriggerEffectAsItPlays) {
    const ActionRecorder actions;
    EffectContainer* container = nullptr;
    auto* chain = MakeEffect<game::ChainConductor>(container);
    chain->set_ActionOnTrigger("glow");
    chain->set_EffectOnTrigger(game::ContentPath("Effects/Sparkle"));
    chain->set_ActionOnKill("gone");
    Step();  // set up and stopped: not triggered yet
    GameObject* owner = container->get_gameObject();
    EXPECT_TRUE(actions.seen.empty());
    // The one container found is the owner's own, since the search includes the object it starts
    // from.
    EXPECT_EQ(owner->GetComponentsInChildren<EffectContainer>().size(), 1U);

    container->SetPosition(-1.0f, 2.0f, 0.0f);
    const Vector2 where = container->GetScreenPosition();
    container->Play();
    Step();
    using Sent = std::vector<std::pair<std::string, GameObject*>>;
    // Comparing the whole list also proves that the action was sent once and carried the owner as
    // its sender.
    EXPECT_EQ(actions.seen, (Sent{{"glow", owner}}));
    EffectContainer* next = nullptr;
    // The owner's own container is still alive here and is part of the result, so it has to be
    // passed over to reach the spawned one.
    for (EffectContainer* found : owner->GetComponentsInChildren<EffectContainer>())
        if (found != container) next = found;
    ASSERT_NE(next, nullptr) << "the trigger effect is spawned under the owner";
    EXPECT_TRUE(testing_math::Near(next->GetScreenPosition(), where, 0.01f)) << "where the playing one is";

    // No Step follows before the check: the kill action is sent inside the call to Kill.
    container->Kill();
    EXPECT_EQ(actions.seen, (Sent{{"glow", owner}, {"gone", owner}}));
}

// A silent kill ends a running loop but skips what an ordinary kill would add, both the follow-up
// effect and the stop sound.
TEST_F(EffectConductorsTest, ASilentKillSpawnsNothingAndPlaysNoStopSound) {
    EffectContainer* container = nullptr;
    auto* chain = MakeEffect<game::ChainConductor>(container, true);
    chain->set_EffectOnKill(game::ContentPath("Effects/Sparkle"));
    auto* sound = container->get_gameObject()->AddComponent<game::SoundConductor>();
    sound->set_StartMode(game::SoundConductor::kOnPlay);
    // An empty name means silence, while a name left unset would play the default, so the start
    // sound is emptied on purpose. That leaves "hum" as the one sound expected from the play.
    sound->set_StartSoundName("");
    sound->set_LoopSoundName("hum");
    sound->set_StopSoundName("fizz");
    Step();
    ASSERT_EQ(sounds, (std::vector<std::string>{"hum"}));
    ASSERT_TRUE(sound->get_Playing());

    GameObject* owner = container->get_gameObject();
    // The flag asks for a silent kill and reaches the conductors through OnEffectKill. The
    // conductor itself outlives the container component, which is why it can still be asked for
    // its state after the Step.
    container->KillNow(true);
    Step();
    EXPECT_EQ(owner->GetComponentInChildren<EffectContainer>(), nullptr);
    EXPECT_EQ(sounds, (std::vector<std::string>{"hum"})) << "no stop sound";
    EXPECT_FALSE(sound->get_Playing());
    EXPECT_EQ(sound->get_RunningLoop(), nullptr);
}

// Repeated starts must not add sounds. The effect already plays after the Step, so a second Play
// and a direct StartSound leave the list at "whoosh", and the kill adds a single "fizz".
TEST_F(EffectConductorsTest, AKillPlaysTheStopSoundOnce) {
    EffectContainer* container = nullptr;
    auto* sound = MakeEffect<game::SoundConductor>(container, true);
    sound->set_StartMode(game::SoundConductor::kOnPlay);
    sound->set_StartSoundName("whoosh");
    sound->set_LoopSoundName("");
    sound->set_StopSoundName("fizz");
    Step();
    container->Play();  // already playing: nothing new
    sound->StartSound();
    container->Kill();
    Step();
    EXPECT_EQ(sounds, (std::vector<std::string>{"whoosh", "fizz"}));
}

// A conductor given no names plays the game's effect sounds; a name set empty
// in the prefab stays silent.
TEST_F(EffectConductorsTest, AConductorWithoutNamesPlaysTheDefaultSounds) {
    // Hum names no sound at all, so all three defaults are expected. Quiet sets its start sound to
    // an empty text, leaves the loop unset and names its stop sound, which covers silence, default
    // and an own name in one prefab.
    assets->Write("Resources/Effects/Hum.prefab.json", R"({"objects": [{"id": 1, "name": "Hum", "components": [
      {"id": 2, "type": "EffectContainer", "fields": {"targetObject": {"ref": 3}, "startWhenReady": true}},
      {"id": 4, "type": "SoundConductor", "fields": {"startMode": 0}}],
      "children": [{"id": 3, "name": "HumGlow"}]}]})");
    assets->Write("Resources/Effects/Quiet.prefab.json", R"({"objects": [{"id": 1, "name": "Quiet", "components": [
      {"id": 2, "type": "EffectContainer", "fields": {"targetObject": {"ref": 3}, "startWhenReady": true}},
      {"id": 4, "type": "SoundConductor", "fields": {"startMode": 0, "startSound": "", "stopSound": "thud"}}],
      "children": [{"id": 3, "name": "QuietGlow"}]}]})");
    // Both prefabs were written after SetUp, so what has been loaded is dropped before they are
    // looked up.
    TempAssets::ForgetLoaded();
    struct Case {
        const char* prefab;
        std::vector<std::string> started;
        std::vector<std::string> afterKill;
    };
    const std::string start = game::SoundConductor::kDefaultStartSound;
    const std::string loop = game::SoundConductor::kDefaultLoopSound;
    const std::string stop = game::SoundConductor::kDefaultStopSound;
    // The loop is asked for before the start sound, so Hum gives loop, start and then stop. Quiet
    // gives loop and then "thud", with nothing in the place of the start sound.
    const Case cases[] = {{"Effects/Hum", {loop, start}, {loop, start, stop}},
                          {"Effects/Quiet", {loop}, {loop, "thud"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        // The clips are cleared along with the names so that clips.front() is this round's first
        // sound, which is the loop in both cases.
        sounds.clear();
        clips.clear();
        auto* prefab = engine::Resources::Load<GameObject>(c.prefab);
        ASSERT_NE(prefab, nullptr);
        // The Ref reads as null once the object is destroyed, so it can be tested after the kill
        // where a raw pointer would dangle.
        engine::Ref<GameObject> effect(engine::Object::Instantiate(prefab));
        effect->SetActive(true);
        Step();
        auto* container = effect->GetComponent<EffectContainer>();
        ASSERT_NE(container, nullptr);
        ASSERT_EQ(container->get_State(), EffectState::Playing);
        EXPECT_EQ(sounds, c.started);
        ASSERT_FALSE(clips.empty());
        EXPECT_EQ(effect->GetComponent<game::SoundConductor>()->get_RunningLoop(), clips.front()) << "the loop runs";
        container->Kill();
        Step();
        EXPECT_EQ(sounds, c.afterKill);
        // The instance is removed at once if the kill left it standing, so that it does not run on
        // into the next round.
        if (effect.get() != nullptr) engine::Object::DestroyImmediate(effect.get());
    }
}

// Adds a path and a sound beside the mover, the two neighbours it drives during a run.
class MoverTest : public EffectConductorsTest {
protected:
    // Builds a stopped effect, ready to travel between two screen points. The names are chosen so
    // that a run leaves a clear trace: "hum" when the sound starts and "land" when it stops. The
    // path and sound members point to the latest effect made, so a second call replaces them.
    game::MoverConductor* MakeMover(int endMode, EffectContainer*& container) {
        auto* mover = MakeEffect<game::MoverConductor>(container);
        GameObject* object = container->get_gameObject();
        path = object->AddComponent<game::MotionPath>();
        path->set_ForwardDuration(0.5f);
        sound = object->AddComponent<game::SoundConductor>();
        sound->set_StartSoundName("");
        sound->set_LoopSoundName("hum");
        sound->set_StopSoundName("land");
        mover->set_EndMode(endMode);
        mover->Awake();  // the path and the sound were added after it woke
        // The path ends are given as screen points, as the test shows by turning the target's
        // world position back with WorldToScreenPoint. The run covers x from 100 to 500 and y from
        // 100 to 300.
        mover->SetPathStart(100.0f, 100.0f);
        mover->SetPathEnd(500.0f, 300.0f);
        Step();  // set up; stopped
        return mover;
    }
    game::MotionPath* path = nullptr;
    game::SoundConductor* sound = nullptr;
};

// Runs the same path with three end modes and checks that the container is left playing, stopped
// or dead. The sound is started and stopped in the same way each time.
TEST_F(MoverTest, ItsEndModeDecidesWhatIsLeftAtTheEndOfThePath) {
    struct Case {
        int endMode;
        int stateAfter;
    };
    for (const Case c : {Case{0, EffectState::Playing}, Case{game::MoverConductor::kEndStop, EffectState::Stopped},
                         Case{game::MoverConductor::kEndKill, EffectState::Dead}}) {
        SCOPED_TRACE(c.endMode);
        sounds.clear();
        EffectContainer* container = nullptr;
        game::MoverConductor* mover = MakeMover(c.endMode, container);
        container->Play();  // start mode 0: the run starts as the effect plays
        ASSERT_TRUE(path->get_IsMoving());
        // Half of the 0.5 s run. An even pace would put the target near x = 300, and the bounds of
        // 150 and 450 prove that it is under way without fixing the exact pace.
        StepSeconds(0.25f);
        const Vector3 midway = camera->WorldToScreenPoint(container->get_Target()->get_transform()->get_position());
        EXPECT_GT(midway.x, 150.0f);
        EXPECT_LT(midway.x, 450.0f);
        // The total is now 0.65 s, past the 0.5 s the path takes.
        StepSeconds(0.4f);
        EXPECT_FALSE(path->get_IsMoving());
        EXPECT_EQ(container->get_State(), c.stateAfter);
        // The end point can be checked only while the effect still plays: a stopped target is
        // parked far away, and a dead container no longer has one.
        if (c.stateAfter == EffectState::Playing) {
            const Vector3 end = camera->WorldToScreenPoint(container->get_Target()->get_transform()->get_position());
            EXPECT_TRUE(testing_math::Near(Vector2(end.x, end.y), Vector2(500.0f, 300.0f), 0.01f));
        }
        EXPECT_EQ(sounds, (std::vector<std::string>{"hum", "land"})) << "the mover starts and stops the sound";
        (void)mover;
    }
}

// The path counts as moving from the play on, even while the delay holds back the sound. At 0.2 s
// the delay of 0.3 s is still running; at 0.4 s it has passed, and the 0.5 s run is not over, so
// "land" is not heard yet.
TEST_F(MoverTest, TheSoundWaitsForTheDelay) {
    EffectContainer* container = nullptr;
    game::MoverConductor* mover = MakeMover(0, container);
    mover->set_Delay(0.3f);
    container->Play();
    StepSeconds(0.2f);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(path->get_IsMoving());
    StepSeconds(0.2f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"hum"}));
}

// Feeds touch events straight to the handlers. The follower shows its effect at the finger and
// stops it on release; the killer plays on a press and kills when the finger lifts.
TEST_F(EffectConductorsTest, TouchesPlayFollowAndKill) {
    EffectContainer* follow = nullptr;
    auto* follower = MakeEffect<game::TouchFollowConductor>(follow);
    EffectContainer* killed = nullptr;
    auto* killer = MakeEffect<game::TouchKillConductor>(killed);
    Step();
    // The response starts as Unhandled, so a Handled result can only have been written by the
    // conductor.
    auto send = [](game::IInputHandler& handler, int kind, float x, float y) {
        game::InputTrackingRecord record(game::InputEvent(kind, 0, x, y), {});
        game::InputResponse response = game::InputResponse::Unhandled;
        handler.HandleInput(record, response);
        return response;
    };
    // The effect was stopped by its set-up, so this one move has to start it as well as place it.
    EXPECT_EQ(send(*follower, game::InputEventKind::Moved, 200.0f, 150.0f), game::InputResponse::Handled);
    EXPECT_EQ(follow->get_State(), EffectState::Playing);
    EXPECT_TRUE(testing_math::Near(follow->GetScreenPosition(), Vector2(200.0f, 150.0f), 0.01f));
    EXPECT_EQ(send(*follower, game::InputEventKind::Release, 0.0f, 0.0f), game::InputResponse::Handled);
    EXPECT_EQ(follow->get_State(), EffectState::Stopped);

    EXPECT_EQ(send(*killer, game::InputEventKind::Down, 10.0f, 10.0f), game::InputResponse::Handled);
    EXPECT_EQ(killed->get_State(), EffectState::Playing);
    // A tap is still reported as handled although it leaves the effect as it was.
    EXPECT_EQ(send(*killer, game::InputEventKind::Tap, 10.0f, 10.0f), game::InputResponse::Handled);
    EXPECT_EQ(killed->get_State(), EffectState::Playing) << "other kinds change nothing";
    send(*killer, game::InputEventKind::Up, 10.0f, 10.0f);
    EXPECT_EQ(killed->get_State(), EffectState::Dead);
}

}  // namespace
