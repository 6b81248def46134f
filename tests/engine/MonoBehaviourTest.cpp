/*
 * Drives game objects through activation, destruction, frames and timers, and compares the exact
 * order of the messages their behaviours receive. Recorders append entries such as "X.Awake" to
 * one static log, so tests clear it after setup and read it back after the action. World finds
 * objects by name, Check runs tables of arrange and act steps, and Step advances frames. Recorders
 * log per-frame messages such as Update once recordFrameMessages is set. The Invokes fixture uses
 * 0.1 s frames and counts Ping calls to find the frame on which a delayed call ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MessageRecorder.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using Log = std::vector<std::string>;

// Named objects with one MessageRecorder each, built per case.
struct World {
    // These are plain pointers that World does not own. An entry stays in the map after its object
    // is destroyed, so it must not be used from then on.
    std::map<std::string, GameObject*> objects;

    // A new object under `parent` (a root when empty), active or not, with a recorder.
    GameObject* Add(const std::string& name, const std::string& parent = "", bool active = true) {
        GameObject* object = GameObject::Create(name);
        // The active state and the parent are settled before the recorder is added, so an object
        // that is inactive, or sits under an inactive parent, gets no Awake here. The parent must
        // have been added earlier, as at() throws for an unknown name.
        object->SetActive(active);
        if (!parent.empty()) object->get_transform()->SetParent(objects.at(parent)->get_transform(), false);
        object->AddComponent<MessageRecorder>();
        objects[name] = object;
        return object;
    }
    // Unlike the map's own operator[], this throws for an unknown name instead of inserting a null
    // pointer.
    GameObject* operator[](const std::string& name) const { return objects.at(name); }
    MessageRecorder* Recorder(const std::string& name) const {
        return objects.at(name)->GetComponent<MessageRecorder>();
    }
};

// One row of a message table: arrange builds the scene unobserved, act triggers the messages, and
// expected is the complete log of act alone. The steps are std::function because some rows capture
// the fixture to call Step.
struct MessageCase {
    const char* name;
    std::function<void(World&)> arrange;
    std::function<void(World&)> act;
    Log expected;
};

class MonoBehaviourMessages : public EngineFixture {
protected:
    // Runs each row in a fresh World. The log is cleared between arrange and act, and the scene is
    // emptied after the comparison, so neither setup nor cleanup messages reach an expected list.
    void Check(const std::vector<MessageCase>& cases) {
        for (const MessageCase& messageCase : cases) {
            SCOPED_TRACE(messageCase.name);
            World world;
            messageCase.arrange(world);
            MessageRecorder::ClearLog();
            messageCase.act(world);
            EXPECT_EQ(MessageRecorder::Log(), messageCase.expected);
            // Destroying the roots takes their children along. It has to be immediate, because the
            // next row starts without a frame in between.
            for (GameObject* root : GetEngine().GetRootGameObjects()) Object::DestroyImmediate(root);
        }
    }
};

// A root "R" (inactive) with children "A" (and its child "G") and "B" (inactive itself).
void NestedInactive(World& world) {
    // A and G are active themselves but sit under the inactive R, so their recorders stay unawoken
    // until R is activated. B would stay inactive even then.
    world.Add("R", "", false);
    world.Add("A", "R");
    world.Add("G", "A");
    world.Add("B", "R", false);
}

void NestedActive(World& world) {
    world.Add("R");
    world.Add("A", "R");
    world.Add("G", "A");
}

TEST_F(MonoBehaviourMessages, ActivationAndDeactivationFollowTheHierarchyInPreOrder) {
    // Awake and OnEnable are sent as a pair to one component before the next component or child
    // gets its Awake, so the expected lists alternate between the two.
    Check({
        {"adding to an active object awakes and enables at once",
         [](World&) {},
         [](World& world) { world.Add("X"); },
         {"X.Awake", "X.OnEnable"}},
        {"adding to an inactive object sends nothing",
         [](World&) {},
         [](World& world) { world.Add("X", "", false); },
         {}},
        {"activating an object awakes its components in order",
         [](World& world) { world.Add("X", "", false)->AddComponent<MessageRecorder>(); },
         [](World& world) { world["X"]->SetActive(true); },
         {"X.Awake", "X.OnEnable", "X.Awake", "X.OnEnable"}},
        {"activating a nested hierarchy skips an inactive child",
         NestedInactive,
         [](World& world) { world["R"]->SetActive(true); },
         {"R.Awake", "R.OnEnable", "A.Awake", "A.OnEnable", "G.Awake", "G.OnEnable"}},
        {"a disabled behaviour awakes without OnEnable",
         [](World& world) {
             world.Add("X", "", false);
             // The object is inactive when its recorder is added, which leaves time to disable the
             // recorder before its first Awake.
             world.Recorder("X")->set_enabled(false);
         },
         [](World& world) { world["X"]->SetActive(true); },
         {"X.Awake"}},
        {"deactivating a hierarchy disables in pre-order",
         NestedActive,
         [](World& world) { world["R"]->SetActive(false); },
         {"R.OnDisable", "A.OnDisable", "G.OnDisable"}},
        {"reactivating enables without a second Awake",
         [](World& world) {
             NestedActive(world);
             // This uses up the first Awake and OnEnable, so act shows only what a second
             // activation sends.
             world["R"]->SetActive(false);
         },
         [](World& world) { world["R"]->SetActive(true); },
         {"R.OnEnable", "A.OnEnable", "G.OnEnable"}},
        {"deactivating an object under an inactive parent sends nothing",
         NestedInactive,
         [](World& world) { world["A"]->SetActive(false); },
         {}},
        {"reparenting under an inactive parent deactivates",
         [](World& world) {
             world.Add("P", "", false);
             world.Add("X");
         },
         [](World& world) { world["X"]->get_transform()->SetParent(world["P"]->get_transform()); },
         {"X.OnDisable"}},
        {"reparenting a never-active object under an active parent awakes it",
         [](World& world) {
             world.Add("P", "", false);
             // X starts under the inactive P and has never awoken, so moving it under the active Q
             // is its first activation and sends Awake too.
             world.Add("X", "P");
             world.Add("Q");
         },
         [](World& world) { world["X"]->get_transform()->SetParent(world["Q"]->get_transform()); },
         {"X.Awake", "X.OnEnable"}},
        {"disabling and enabling a behaviour",
         [](World& world) { world.Add("X"); },
         [](World& world) {
             world.Recorder("X")->set_enabled(false);
             // Setting the same value again is not a change, so the log has a single OnDisable.
             world.Recorder("X")->set_enabled(false);
             world.Recorder("X")->set_enabled(true);
         },
         {"X.OnDisable", "X.OnEnable"}},
        {"enabling on an inactive object waits for activation",
         [](World& world) {
             world.Add("X");
             // The recorder is disabled before the object is deactivated. In act, the two calls
             // together must give one OnEnable, and no second Awake.
             world.Recorder("X")->set_enabled(false);
             world["X"]->SetActive(false);
         },
         [](World& world) {
             world.Recorder("X")->set_enabled(true);
             world["X"]->SetActive(true);
         },
         {"X.OnEnable"}},
        {"a message deactivating its own object stops the remaining components",
         [](World& world) {
             world.Add("X", "", false)->AddComponent<MessageRecorder>();
             // Recorder() finds the first of the two recorders, so the hook runs before the second
             // one has been reached. Its SetActive(false) sends OnDisable to the first at once,
             // and the second never gets its Awake.
             world.Recorder("X")->onMessage = [](MessageRecorder& self, std::string_view message) {
                 if (message == "OnEnable") self.get_gameObject()->SetActive(false);
             };
         },
         [](World& world) { world["X"]->SetActive(true); },
         {"X.Awake", "X.OnEnable", "X.OnDisable"}},
    });
}

TEST_F(MonoBehaviourMessages, DestructionDisablesThenDestroysTheHierarchy) {
    // Across a hierarchy, all OnDisable messages come before the first OnDestroy, and both passes
    // visit parents before children.
    Check({
        {"deferred destroy runs at the end of the frame",
         [this](World& world) {
             NestedActive(world);
             Step();
         },
         [this](World& world) {
             Object::Destroy(world["R"]);
             // The marker lies between the request and the frame, so any message sent by Destroy
             // itself would appear ahead of "frame".
             MessageRecorder::Log().push_back("frame");
             Step();
         },
         {"frame", "R.OnDisable", "A.OnDisable", "G.OnDisable", "R.OnDestroy", "A.OnDestroy", "G.OnDestroy"}},
        {"immediate destroy of a child leaves the parent",
         NestedActive,
         [](World& world) { Object::DestroyImmediate(world["A"]); },
         {"A.OnDisable", "G.OnDisable", "A.OnDestroy", "G.OnDestroy"}},
        {"an object that never became active gets no OnDestroy",
         NestedInactive,
         [](World& world) { Object::DestroyImmediate(world["R"]); },
         {}},
        {"an awoken but inactive object gets OnDestroy only",
         [](World& world) {
             NestedActive(world);
             // A and G receive their OnDisable here, during arrange. Destroying R later sends them
             // OnDestroy only, while R, still active, gets both.
             world["A"]->SetActive(false);
         },
         [](World& world) { Object::DestroyImmediate(world["R"]); },
         {"R.OnDisable", "R.OnDestroy", "A.OnDestroy", "G.OnDestroy"}},
        {"destroying a component",
         [](World& world) { world.Add("X"); },
         [](World& world) { Object::DestroyImmediate(world.Recorder("X")); },
         {"X.OnDisable", "X.OnDestroy"}},
        {"destroying twice in a frame destroys once",
         [this](World& world) {
             world.Add("X");
             Step();
         },
         [this](World& world) {
             Object::Destroy(world["X"]);
             // The recorder is requested separately although its object is already due for
             // destruction. The overlapping requests must still give one OnDisable and one
             // OnDestroy.
             Object::Destroy(world.Recorder("X"));
             Object::Destroy(world["X"]);
             Step();
         },
         {"X.OnDisable", "X.OnDestroy"}},
    });
}

TEST_F(MonoBehaviourMessages, StartRunsOnceBeforeTheFirstUpdate) {
    engine::Time::set_fixedDeltaTime(100.0f);  // no FixedUpdate in these frames
    World world;
    world.Add("X")->GetComponent<MessageRecorder>()->recordFrameMessages = true;
    // Late is created second, after X and before Y, but activated last. Updates follow creation,
    // so it ends up between X and Y.
    MessageRecorder* late = world.Add("Late", "", false)->GetComponent<MessageRecorder>();
    late->recordFrameMessages = true;
    // A behaviour added during Update starts on the next frame.
    world.Recorder("X")->onMessage = [&world](MessageRecorder&, std::string_view message) {
        // The count check keeps later Updates from adding another Y. The hook holds world by
        // reference, so frames that trigger it must run while this test body is alive.
        if (message == "Update" && world.objects.count("Y") == 0) {
            world.Add("Y")->GetComponent<MessageRecorder>()->recordFrameMessages = true;
        }
    };
    MessageRecorder::ClearLog();
    Step();
    EXPECT_EQ(MessageRecorder::Log(), (Log{"X.Start", "X.Update", "Y.Awake", "Y.OnEnable", "X.LateUpdate"}));
    MessageRecorder::ClearLog();
    Step();
    // Pending Start calls all run before the first Update of the frame, so Y.Start precedes
    // X.Update although X was created earlier.
    EXPECT_EQ(MessageRecorder::Log(), (Log{"Y.Start", "X.Update", "Y.Update", "X.LateUpdate", "Y.LateUpdate"}));

    // Disabled before its Start: it starts once it is enabled again.
    late->get_gameObject()->SetActive(true);
    late->set_enabled(false);
    MessageRecorder::ClearLog();
    Step();
    EXPECT_TRUE(MessageRecorder::Entries("Start").empty());
    late->set_enabled(true);
    MessageRecorder::ClearLog();
    Step();
    EXPECT_EQ(MessageRecorder::Entries("Start"), (Log{"Late.Start"}));
    EXPECT_EQ(MessageRecorder::Entries("Update"), (Log{"X.Update", "Late.Update", "Y.Update"}));  // creation order
}

TEST_F(MonoBehaviourMessages, DisabledBehavioursGetNoFrameMessages) {
    // Matching the fixed step to the frame step makes the expected log after re-enabling exact.
    // The three disabled frames leave no backlog of FixedUpdate calls.
    engine::Time::set_fixedDeltaTime(GetEngine().get_frameStep());  // one FixedUpdate per frame
    World world;
    MessageRecorder* recorder = world.Add("X")->GetComponent<MessageRecorder>();
    recorder->recordFrameMessages = true;
    Step(3);
    recorder->set_enabled(false);
    MessageRecorder::ClearLog();
    Step(3);
    EXPECT_EQ(MessageRecorder::Log(), Log{});
    recorder->set_enabled(true);
    MessageRecorder::ClearLog();
    Step();
    EXPECT_EQ(MessageRecorder::Log(), (Log{"X.FixedUpdate", "X.Update", "X.LateUpdate"}));
}

TEST_F(MonoBehaviourMessages, AThrowingMessageIsLoggedAndTheFrameGoesOn) {
    LogCapture capture;
    World world;
    // A stays inactive during setup, so its failing Awake happens only after the log is cleared
    // and throwIn is set.
    GameObject* object = world.Add("A", "", false);
    object->GetComponent<MessageRecorder>()->throwIn = "Awake";
    world.Add("B")->GetComponent<MessageRecorder>()->throwIn = "Update";
    world.Add("C");
    for (const char* name : {"A", "B", "C"}) world.Recorder(name)->recordFrameMessages = true;
    MessageRecorder::ClearLog();

    object->SetActive(true);
    EXPECT_EQ(MessageRecorder::Log(), (Log{"A.Awake", "A.OnEnable"}));  // Awake failed, OnEnable still follows
    EXPECT_TRUE(capture.Contains(engine::LogType::Exception, "A fails in Awake")) << capture.Dump();

    MessageRecorder::ClearLog();
    // B throws in both frames, yet C still updates after it and B still gets its own LateUpdate,
    // giving three objects times two frames.
    Step(2);
    EXPECT_EQ(MessageRecorder::Entries("Update"),
              (Log{"A.Update", "B.Update", "C.Update", "A.Update", "B.Update", "C.Update"}));
    EXPECT_EQ(MessageRecorder::Entries("LateUpdate").size(), 6u);
    // One exception comes from A's Awake and two from B's Update, one in each frame.
    EXPECT_EQ(capture.Count(engine::LogType::Exception), 3);
    bool hasContext = false;
    for (const engine::LogMessage& message : capture.Messages())
        if (message.type == engine::LogType::Exception &&
            message.message.find("B fails in Update") != std::string::npos)
            hasContext = message.hasContext && message.contextName == "B";
    EXPECT_TRUE(hasContext) << capture.Dump();
}

TEST_F(MonoBehaviourMessages, DestroyingDuringUpdateIsSafe) {
    World world;
    for (const char* name : {"A", "B", "C", "D"})
        world.Add(name)->GetComponent<MessageRecorder>()->recordFrameMessages = true;
    // This frame gets the Start calls out of the way before the hooks are installed and the log is
    // cleared.
    Step();
    // A destroys B at once and itself deferred; C destroys itself at once; D adds a new object.
    world.Recorder("A")->onMessage = [&world](MessageRecorder& self, std::string_view message) {
        if (message != "Update") return;
        // B is destroyed before its turn, so it gets no Update in this frame. This hook must run
        // only once, because world still holds B's old pointer; A is gone when the frame ends.
        Object::DestroyImmediate(world["B"]);
        Object::Destroy(self.get_gameObject());
    };
    world.Recorder("C")->onMessage = [](MessageRecorder& self, std::string_view message) {
        // The hook does nothing after this call, since self goes away with its object.
        if (message == "Update") Object::DestroyImmediate(self.get_gameObject());
    };
    world.Recorder("D")->onMessage = [](MessageRecorder&, std::string_view message) {
        // E's recorder leaves recordFrameMessages alone, so only its Awake and OnEnable appear in
        // the log.
        if (message == "Update") GameObject::Create("E")->AddComponent<MessageRecorder>();
    };
    MessageRecorder::ClearLog();
    Step();
    // A was destroyed with a delay, so it still gets LateUpdate and is disabled and destroyed
    // last. The FixedUpdate entries depend on the frame and fixed steps, which this test leaves as
    // it finds them.
    EXPECT_EQ(MessageRecorder::Log(),
              (Log{"A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate", "D.FixedUpdate", "A.Update", "B.OnDisable",
                   "B.OnDestroy", "C.Update", "C.OnDisable", "C.OnDestroy", "D.Update", "E.Awake", "E.OnEnable",
                   "A.LateUpdate", "D.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(GetEngine().get_gameObjectCount(), 2);  // D and E
}

// Freed slots are dropped between frames: the next frames reach the survivors and
// the newcomers in creation order, each message to its own receivers.
TEST_F(MonoBehaviourMessages, FramesAfterDestructionsKeepCreationOrder) {
    World world;
    for (const char* name : {"A", "B", "C", "D"})
        world.Add(name)->GetComponent<MessageRecorder>()->recordFrameMessages = true;
    Step();
    Object::DestroyImmediate(world["B"]);
    world.Add("E")->GetComponent<MessageRecorder>()->recordFrameMessages = true;
    // The deferred destroy lets A take part in the next frame and removes it when that frame ends,
    // whereas B has already gone.
    Object::Destroy(world["A"]);
    Step();
    // F is added after the earlier frames, so it is the only object still waiting for Start when
    // the log is cleared.
    world.Add("F")->GetComponent<MessageRecorder>()->recordFrameMessages = true;
    MessageRecorder::ClearLog();
    Step();
    Step();
    EXPECT_EQ(MessageRecorder::Entries("Start"), (Log{"F.Start"}));
    const Log twice = {"C", "D", "E", "F", "C", "D", "E", "F"};
    for (const char* message : {"Update", "LateUpdate"}) {
        SCOPED_TRACE(message);
        Log names;
        // An entry such as "C.Update" is cut at the first dot to leave the object name "C".
        for (const std::string& entry : MessageRecorder::Entries(message)) names.push_back(entry.substr(0, entry.find('.')));
        EXPECT_EQ(names, twice);
    }
}

TEST_F(MonoBehaviourMessages, ATransformCannotBeDestroyed) {
    LogCapture capture;
    GameObject* object = GameObject::Create("X");
    Object::Destroy(object->get_transform());
    Object::DestroyImmediate(object->get_transform());
    // The frame gives a wrongly accepted deferred destroy the chance to run before the transform
    // is checked.
    Step();
    EXPECT_EQ(capture.Count(engine::LogType::Error), 2) << capture.Dump();
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Destroying the transform component is not permitted"));
    Ref<engine::Transform> transform = object->get_transform();
    EXPECT_TRUE(transform != nullptr);
}

TEST_F(MonoBehaviourMessages, ApplicationMessagesReachEveryAwokenBehaviour) {
    World world;
    world.Add("A");
    // B has awoken before it is disabled, and that is enough to receive application messages.
    // Sleeping has never awoken and gets none.
    world.Add("B")->GetComponent<MessageRecorder>()->set_enabled(false);
    world.Add("Sleeping", "", false);
    MessageRecorder::ClearLog();
    GetEngine().SendApplicationPause(true);
    EXPECT_EQ(MessageRecorder::Log(), (Log{"A.OnApplicationPause(true)", "B.OnApplicationPause(true)"}));
}

TEST_F(MonoBehaviourMessages, QuitEndsTheFrameLoopAfterOnApplicationQuit) {
    World world;
    world.Add("A")->GetComponent<MessageRecorder>()->onMessage = [](MessageRecorder&, std::string_view message) {
        if (message == "Start") engine::Application::Quit();
    };
    MessageRecorder::ClearLog();
    // Quit is called in the Start of the first frame, so Run returns 1 instead of using its limit
    // of 10 frames.
    EXPECT_EQ(GetEngine().Run(10), 1);
    EXPECT_EQ(MessageRecorder::Log(), (Log{"A.Start", "A.OnApplicationQuit"}));
    MessageRecorder::ClearLog();
    ShutDown();  // quit already sent: shutdown only destroys
    EXPECT_EQ(MessageRecorder::Log(), (Log{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(MonoBehaviourMessages, DebugDrawingMessagesOnlyWhenEnabled) {
    World world;
    world.Add("A")->GetComponent<MessageRecorder>()->recordFrameMessages = true;
    Step();
    MessageRecorder::ClearLog();
    // Each flag is on for just one of the two logged frames, so a single entry of each kind shows
    // that the two work independently.
    GetEngine().set_guiEnabled(true);
    Step();
    GetEngine().set_gizmosEnabled(true);
    GetEngine().set_guiEnabled(false);
    Step();
    EXPECT_EQ(MessageRecorder::Entries("OnGUI").size(), 1u);
    EXPECT_EQ(MessageRecorder::Entries("OnDrawGizmos").size(), 1u);
}

TEST_F(MonoBehaviourMessages, FixedUpdateFollowsScaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        std::size_t expected;  // FixedUpdates in one second of frames at 1/60 s
    };
    // Sixty frames of 1/60 s make one unscaled second. With a fixed step of 0.02 s that holds 1 /
    // 0.02 = 50 steps, or 100 at double speed. Frozen time gives none, while Update still runs 60
    // times.
    for (const Case& c : {Case{"normal", 1.0f, 50}, Case{"frozen", 0.0f, 0}, Case{"double", 2.0f, 100}}) {
        SCOPED_TRACE(c.name);
        World world;
        world.Add("A")->GetComponent<MessageRecorder>()->recordFrameMessages = true;
        engine::Time::set_timeScale(c.timeScale);
        Step();  // Start
        MessageRecorder::ClearLog();
        // Fixed time carries on from one case to the next, so only the difference is compared. The
        // tolerance of 0.03 s is wider than one 0.02 s step.
        const float fixedBefore = engine::Time::get_fixedTime();
        StepSeconds(1.0f);
        EXPECT_EQ(MessageRecorder::Entries("FixedUpdate").size(), c.expected);
        EXPECT_EQ(MessageRecorder::Entries("Update").size(), 60u);
        EXPECT_NEAR(engine::Time::get_fixedTime() - fixedBefore, 0.02f * static_cast<float>(c.expected), 0.03f);
        Object::DestroyImmediate(world["A"]);
    }
}

class Invokes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base SetUp has to come first, as both the engine setting and the new object rely on
        // it.
        GetEngine().set_frameStep(0.1f);
        recorder = GameObject::Create("X")->AddComponent<MessageRecorder>();
    }
    // The frames (counted from now) on which Ping ran, over `frames` frames.
    std::vector<int> PingFrames(int frames) {
        std::vector<int> seen;
        const int start = engine::Time::get_frameCount();
        for (int i = 0; i < frames; ++i) {
            const int before = recorder->pings;
            Step();
            // Each call gets its own entry, so three pings in the first frame give 1, 1, 1. The
            // frame count has already advanced by then, so numbering starts at 1.
            for (int p = before; p < recorder->pings; ++p) seen.push_back(engine::Time::get_frameCount() - start);
        }
        return seen;
    }
    MessageRecorder* recorder = nullptr;
};

TEST_F(Invokes, RunOnScaledTime) {
    // Times keep clear of frame boundaries (frames are 0.1 s of unscaled time).
    struct Case {
        const char* name;
        float timeScale;
        float time;
        float repeatRate;  // 0: Invoke
        int frames;
        std::vector<int> expected;
    };
    // Each call runs on the first frame whose scaled time has reached its due time. At normal
    // speed 0.45 falls in frame 5 (0.5 s), and at double speed in frame 3 (0.6 s). The fast repeat
    // is due at 0.01, 0.05 and 0.09, all within frame 1, then at 0.13 and 0.17 in frame 2.
    const std::vector<Case> cases = {
        {"once at normal speed", 1.0f, 0.45f, 0.0f, 10, {5}},
        {"once at double speed", 2.0f, 0.45f, 0.0f, 10, {3}},
        {"once with time frozen", 0.0f, 0.45f, 0.0f, 10, {}},
        {"at once on the next frame", 1.0f, 0.0f, 0.0f, 10, {1}},
        {"repeating", 1.0f, 0.15f, 0.3f, 10, {2, 5, 8}},
        {"repeating at double speed", 2.0f, 0.05f, 0.3f, 10, {1, 2, 4, 5, 7, 8, 10}},
        {"repeating faster than the frames catches up", 1.0f, 0.01f, 0.04f, 3, {1, 1, 1, 2, 2, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::set_timeScale(c.timeScale);
        if (c.repeatRate > 0.0f)
            recorder->InvokeRepeating("Ping", c.time, c.repeatRate);
        else
            recorder->Invoke("Ping", c.time);
        // Even a delay of zero leaves the call pending here; it runs in the next frame and not
        // inside Invoke.
        EXPECT_TRUE(recorder->IsInvoking("Ping"));
        EXPECT_EQ(PingFrames(c.frames), c.expected);
        // The cases share one recorder, so a repeating or frozen call left behind would ping in
        // the next case.
        recorder->CancelInvoke();
        EXPECT_FALSE(recorder->IsInvoking());
    }
}

TEST_F(Invokes, SurviveDisablingAndDeactivationButNotCancellationOrDestruction) {
    recorder->InvokeRepeating("Ping", 0.05f, 0.1f);
    recorder->Invoke("Hit", 0.05f);
    recorder->set_enabled(false);
    recorder->get_gameObject()->SetActive(false);
    Step(2);
    // The pings are due at 0.05 and 0.15 s, one in each frame. Hit ran once in the first frame, so
    // only Ping is still scheduled.
    EXPECT_EQ(recorder->pings, 2);
    EXPECT_EQ(MessageRecorder::Entries("Hit(0)").size(), 1u);  // a one-parameter method gets its default
    EXPECT_TRUE(recorder->IsInvoking());
    EXPECT_FALSE(recorder->IsInvoking("Hit"));

    recorder->CancelInvoke("Ping");
    Step(2);
    EXPECT_EQ(recorder->pings, 2);

    recorder->InvokeRepeating("Ping", 0.05f, 0.1f);
    Object::Destroy(recorder->get_gameObject(), 0.25f);
    // Counting from now, pings fall due at 0.05, 0.15 and 0.25 s, and the destroy also at 0.25 s.
    // All of these are reached by frame 3, where the ping runs first.
    Step(5);
    // The static log is read instead of recorder->pings, because the recorder has been destroyed
    // by now.
    EXPECT_EQ(MessageRecorder::Entries("Ping").size(), 5u);  // 2 before, then frames 1-3 before the destroy
}

TEST_F(Invokes, AMissingMethodIsLoggedAndNothingIsScheduled) {
    LogCapture capture;
    recorder->Invoke("Nope", 0.1f);
    // Ping exists, but a repeat rate of zero is refused with an error of its own and schedules
    // nothing.
    recorder->InvokeRepeating("Ping", 0.1f, 0.0f);
    EXPECT_FALSE(recorder->IsInvoking());
    EXPECT_TRUE(capture.Contains(engine::LogType::Error,
                                 "Trying to Invoke method: Tests.MessageRecorder.Nope couldn't be called."))
        << capture.Dump();
    EXPECT_TRUE(capture.Contains(engine::LogType::Error, "repeat rate"));
}

}  // namespace
