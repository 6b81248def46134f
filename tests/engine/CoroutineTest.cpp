/*
 * Drives coroutines through the engine's frame loop and checks when they resume, what stops them
 * and what a failure does. Runner supplies the routines, which write marks with frame numbers to
 * its trace, so an expected trace fixes both order and frame. StartCoroutine runs a routine up to
 * its first wait at once, and the Step calls that follow carry it on. The fixture makes a frame
 * 0.1 s long, so timed waits can be counted in frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/AsyncOperation.h"
#include "engine/Coroutine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::Coroutine;
using engine::GameObject;
using engine::IEnumerator;
using engine::Object;
using engine::Time;
using Trace = std::vector<std::string>;

// Sets a flag when destroyed: shows that a coroutine frame was freed.
struct FrameGuard {
    // Holds a reference, so the flag has to outlive the coroutine frame that contains the guard.
    explicit FrameGuard(bool& freed_) : freed(freed_) {}
    ~FrameGuard() { freed = true; }
    bool& freed;
};

// Opens Complete and SetProgress to the tests, which decide by hand when the operation is done.
class Operation : public engine::AsyncOperation {
public:
    using AsyncOperation::Complete;
    using AsyncOperation::SetProgress;
};

// Coroutines that write "<mark>@<frame>" to a trace.
class Runner : public engine::MonoBehaviour {
public:
    Trace trace;
    // Off by default, so that a trace holds nothing but the marks of the coroutines.
    bool recordFrames = false;
    // Assigned from what StartCoroutine returns, which is after the routine has run to its first
    // wait. A routine can therefore use its own handle only from its second part on.
    Coroutine self;

    void Mark(const std::string& mark) { trace.push_back(mark + "@" + std::to_string(Time::get_frameCount())); }
    void FixedUpdate() override {
        if (recordFrames) Mark("FixedUpdate");
    }
    void Update() override {
        if (recordFrames) Mark("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Mark("LateUpdate");
    }

    // Waits count times and marks count + 1 times: a count of 2 gives name0, name1 and name-end.
    // The name is taken by value because the coroutine frame outlives the call, and a reference to
    // a temporary would dangle.
    IEnumerator Frames(int count, std::string name) {
        for (int i = 0; i < count; ++i) {
            Mark(name + std::to_string(i));
            co_yield nullptr;
        }
        Mark(name + "-end");
    }
    template <class Wait>
    IEnumerator WaitThen(Wait wait, std::string name) {
        co_yield std::move(wait);
        Mark(name);
    }
    IEnumerator Outer() {
        Mark("outer");
        // Yields the routine itself without starting it as a coroutine; Parent below yields the
        // handle of one that was started.
        co_yield Frames(1, "inner");
        Mark("outer-end");
    }
    IEnumerator Parent() {
        Mark("parent");
        co_yield StartCoroutine(Frames(2, "child"));
        Mark("parent-end");
    }
    // Never ends on its own. The guard lives in the coroutine's frame, so freed turns true just
    // when that frame is destroyed, and ticks counts how often the body ran.
    IEnumerator Ticks(bool& freed, int& ticks) {
        FrameGuard guard(freed);
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    }
    // Kept in a member so that a test can stop the child while its parent waits for it.
    Coroutine child;
    IEnumerator ParentOfLongChild() {
        child = StartCoroutine(Frames(5, "child"));
        co_yield child;
        Mark("parent-end");
    }
    IEnumerator StopsItself() {
        Mark("a");
        co_yield nullptr;
        // Stopping takes effect at the next co_yield and does not cut the running part short, so
        // "b" is still written.
        StopCoroutine(self);
        Mark("b");
        co_yield nullptr;
        Mark("never");
    }
    IEnumerator Fails() {
        Mark("fails");
        co_yield nullptr;
        // Thrown after a wait, so the exception arises while the frame loop resumes the routine
        // and not inside StartCoroutine.
        throw engine::InvalidOperationException("broken routine");
    }
    IEnumerator SurvivesFailingChild() {
        co_yield Fails();
        Mark("after-failure");
    }
    IEnumerator WaitsOn(std::shared_ptr<Operation> operation) {
        // The routine's own shared_ptr parameter keeps the operation alive for as long as it
        // waits.
        co_yield operation;
        Mark("done");
    }
};

// Routines registered by name: one of its own and one of a registered base.
class NamedBase : public Runner {
public:
    // Not a coroutine itself: it hands on the enumerator made by Frames, which is enough for a
    // registered routine.
    IEnumerator Twice() { return Frames(2, "twice"); }
};
class NamedRunner : public NamedBase {
public:
    IEnumerator Once() { return Frames(1, "once"); }
};
// Initialising this constant runs the registration before main, hence before any test looks up a
// name. The base is registered ahead of the class that names it as its parent. Runner is not
// registered, so NamedBase gives MonoBehaviour as its base.
const bool namedRegistered = [] {
    engine::TypeRegistry::Register<NamedBase, engine::MonoBehaviour>("tests.NamedBase").Routine("Twice", &NamedBase::Twice);
    engine::TypeRegistry::Register<NamedRunner, NamedBase>("tests.NamedRunner").Routine("Once", &NamedRunner::Once);
    return true;
}();

class Coroutines : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().set_frameStep(0.1f);
        object = GameObject::Create("Host");
        runner = object->AddComponent<Runner>();
    }

    GameObject* object = nullptr;
    Runner* runner = nullptr;
};

TEST_F(Coroutines, StartRunsToTheFirstWaitAtOnceThenOncePerFrame) {
    Coroutine handle = runner->StartCoroutine(runner->Frames(2, "f"));
    EXPECT_EQ(runner->trace, (Trace{"f0@0"}));
    EXPECT_TRUE(handle.IsRunning());
    Step(3);
    // The third step adds nothing, as the routine ended in frame 2.
    EXPECT_EQ(runner->trace, (Trace{"f0@0", "f1@1", "f-end@2"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Coroutines, NextFrameResumesAfterUpdateAndBeforeLateUpdate) {
    Time::set_fixedDeltaTime(100.0f);  // no FixedUpdate in these frames
    runner->recordFrames = true;
    Step();
    // Drops the marks of the first frame. The routine then starts between frames, which is why its
    // first mark still carries frame 1.
    runner->trace.clear();
    runner->StartCoroutine(runner->Frames(1, "f"));
    Step();
    EXPECT_EQ(runner->trace, (Trace{"f0@1", "Update@2", "f-end@2", "LateUpdate@2"}));
}

TEST_F(Coroutines, TimedWaitsFollowTheirClock) {
    struct Case {
        const char* name;
        // A factory and not a ready routine, because each case needs a fresh enumerator made on
        // the runner.
        std::function<IEnumerator(Runner&)> routine;
        float timeScale;
        int expectedFrame;  // -1: still waiting after 20 frames of 0.1 s
    };
    // At normal speed 0.5 s takes five frames of 0.1 s. At double speed a frame counts 0.2 s: 0.4
    // after two frames is too little, 0.6 after three is enough. Realtime waits ignore the time
    // scale, so they take five frames even with time frozen.
    const std::vector<Case> cases = {
        {"scaled wait at normal speed", [](Runner& r) { return r.WaitThen(engine::WaitForSeconds(0.5f), "w"); }, 1.0f,
         5},
        {"scaled wait at double speed", [](Runner& r) { return r.WaitThen(engine::WaitForSeconds(0.5f), "w"); }, 2.0f,
         3},
        {"scaled wait with time frozen", [](Runner& r) { return r.WaitThen(engine::WaitForSeconds(0.5f), "w"); }, 0.0f,
         -1},
        {"zero seconds waits for the next frame",
         [](Runner& r) { return r.WaitThen(engine::WaitForSeconds(0.0f), "w"); }, 1.0f, 1},
        {"realtime wait at double speed",
         [](Runner& r) { return r.WaitThen(engine::WaitForSecondsRealtime(0.5f), "w"); }, 2.0f, 5},
        {"realtime wait with time frozen",
         [](Runner& r) { return r.WaitThen(engine::WaitForSecondsRealtime(0.5f), "w"); }, 0.0f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::set_timeScale(c.timeScale);
        runner->trace.clear();
        // The frame count runs on from case to case, so expected frames are relative to this
        // start.
        const int start = Time::get_frameCount();
        runner->StartCoroutine(c.routine(*runner));
        Step(20);
        if (c.expectedFrame < 0)
            EXPECT_TRUE(runner->trace.empty());
        else
            EXPECT_EQ(runner->trace, (Trace{"w@" + std::to_string(start + c.expectedFrame)}));
        // The frozen case is still waiting here. Left alone, it would go on once the next case
        // restores the time scale and write into that case's trace.
        runner->StopAllCoroutines();
    }
}

TEST_F(Coroutines, EndOfFrameAndFixedUpdateWaitsResumeAtTheirPoints) {
    Time::set_fixedDeltaTime(0.1f);  // one fixed round per frame
    runner->recordFrames = true;
    Step();
    runner->trace.clear();
    runner->StartCoroutine(runner->WaitThen(engine::WaitForEndOfFrame(), "end"));
    runner->StartCoroutine(runner->WaitThen(engine::WaitForFixedUpdate(), "fixed"));
    Step();
    // The fixed wait resumes after FixedUpdate but before Update, and the end-of-frame wait after
    // LateUpdate, whatever the order in which the two were started.
    EXPECT_EQ(runner->trace, (Trace{"FixedUpdate@2", "fixed@2", "Update@2", "LateUpdate@2", "end@2"}));
}

TEST_F(Coroutines, PredicateWaitsAreCheckedFromTheNextFrame) {
    // Both waits could pass at the moment they start. The trace stays empty because the condition
    // is first looked at in the next frame, when open is already false.
    bool open = true;
    runner->StartCoroutine(runner->WaitThen(engine::WaitUntil([&open] { return open; }), "until"));
    runner->StartCoroutine(runner->WaitThen(engine::WaitWhile([&open] { return !open; }), "while"));
    open = false;
    Step(3);
    EXPECT_TRUE(runner->trace.empty());
    open = true;
    Step();
    EXPECT_EQ(runner->trace, (Trace{"until@4", "while@4"}));
}

TEST_F(Coroutines, ANestedRoutineRunsAtOnceAndItsParentResumesAsItEnds) {
    runner->StartCoroutine(runner->Outer());
    EXPECT_EQ(runner->trace, (Trace{"outer@0", "inner0@0"}));
    Step();
    // The parent goes on in the very frame in which the inner routine ends, with no extra frame in
    // between.
    EXPECT_EQ(runner->trace, (Trace{"outer@0", "inner0@0", "inner-end@1", "outer-end@1"}));
}

TEST_F(Coroutines, YieldingAHandleWaitsForThatCoroutine) {
    runner->StartCoroutine(runner->Parent());
    Step(3);
    EXPECT_EQ(runner->trace, (Trace{"parent@0", "child0@0", "child1@1", "child-end@2", "parent-end@2"}));
}

TEST_F(Coroutines, AsyncOperationsResumeTheFrameTheyAreDone) {
    auto operation = std::make_shared<Operation>();
    runner->StartCoroutine(runner->WaitsOn(operation));
    Step(2);
    // Progress alone does not end the wait; Complete does, and it also brings the progress to 1.
    operation->SetProgress(0.5f);
    Step();
    EXPECT_TRUE(runner->trace.empty());
    EXPECT_FLOAT_EQ(operation->get_progress(), 0.5f);
    operation->Complete();
    Step();
    // Completed between frames 3 and 4, so the next frame resumes the routine.
    EXPECT_EQ(runner->trace, (Trace{"done@4"}));
    EXPECT_FLOAT_EQ(operation->get_progress(), 1.0f);
}

TEST_F(Coroutines, DeactivationAndDestructionStopThemAndFreeTheirFrames) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Runner&)> end;
        bool stops;
        int ticks;  // once at the start, once per frame until stopped
    };
    // The count is one tick at the start and one in the first step, then two more if nothing stops
    // the routine, so 4. Object::Destroy takes effect at the end of the next frame, which still
    // allows one tick and gives 3.
    const std::vector<Case> cases = {
        {"disabling the behaviour keeps them", [](GameObject&, Runner& r) { r.set_enabled(false); }, false, 4},
        {"deactivating the object stops them", [](GameObject& o, Runner&) { o.SetActive(false); }, true, 2},
        {"deactivating the parent stops them",
         [](GameObject& o, Runner&) {
             GameObject* parent = GameObject::Create("Parent");
             o.get_transform()->SetParent(parent->get_transform());
             parent->SetActive(false);
         },
         true, 2},
        {"StopAllCoroutines stops them", [](GameObject&, Runner& r) { r.StopAllCoroutines(); }, true, 2},
        {"StopCoroutine stops it", [](GameObject&, Runner& r) { r.StopCoroutine(r.self); }, true, 2},
        {"destroying the behaviour at the end of the frame stops them",
         [](GameObject&, Runner& r) { Object::Destroy(&r); }, true, 3},
        {"destroying the object stops them", [](GameObject& o, Runner&) { Object::DestroyImmediate(&o); }, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* host = GameObject::Create("Host");
        // Tells whether the host still exists. The raw pointer would dangle after the case that
        // destroys the object.
        const engine::Ref<GameObject> alive(host);
        Runner* r = host->AddComponent<Runner>();
        bool freed = false;
        int ticks = 0;
        r->self = r->StartCoroutine(r->Ticks(freed, ticks));
        const Coroutine handle = r->self;
        Step();
        c.end(*host, *r);
        Step(2);
        EXPECT_EQ(freed, c.stops);
        EXPECT_EQ(handle.IsRunning(), !c.stops);
        EXPECT_EQ(ticks, c.ticks);
        // Destroys from the root up, since one case has put the host under a new parent that must
        // go too. After this the frame has to be freed in the disabled case as well.
        if (alive != nullptr) Object::DestroyImmediate(host->get_transform()->get_root()->get_gameObject());
        EXPECT_TRUE(freed);
    }
}

TEST_F(Coroutines, ReactivationDoesNotRestartThemAndInactiveObjectsCannotStartAny) {
    LogCapture capture;
    runner->StartCoroutine(runner->Frames(5, "f"));
    // Off and on again before the next frame is enough to stop the routine for good.
    object->SetActive(false);
    object->SetActive(true);
    Step(3);
    EXPECT_EQ(runner->trace, (Trace{"f0@0"}));

    object->SetActive(false);
    Coroutine handle = runner->StartCoroutine(runner->Frames(1, "g"));
    // The refused start yields an empty handle and an error in the log, not an exception.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(capture.Contains(engine::LogType::Error,
                                 "Coroutine couldn't be started because the game object 'Host' is inactive!"))
        << capture.Dump();
}

TEST_F(Coroutines, StopCoroutineFromInsideEndsItAtItsNextWait) {
    runner->self = runner->StartCoroutine(runner->StopsItself());
    Step(3);
    EXPECT_EQ(runner->trace, (Trace{"a@0", "b@1"}));
    EXPECT_FALSE(runner->self.IsRunning());
}

TEST_F(Coroutines, AFailureIsLoggedAndEndsOnlyTheFailingRoutine) {
    LogCapture capture;
    Coroutine failing = runner->StartCoroutine(runner->Fails());
    runner->StartCoroutine(runner->SurvivesFailingChild());
    Step(2);
    EXPECT_FALSE(failing.IsRunning());
    // Both routines reach "fails" in frame 0 and throw in frame 1. The parent goes on as if its
    // nested routine had ended normally.
    EXPECT_EQ(runner->trace, (Trace{"fails@0", "fails@0", "after-failure@1"}));
    EXPECT_EQ(capture.Count(engine::LogType::Exception), 2);
    EXPECT_TRUE(capture.Contains(engine::LogType::Exception, "broken routine"));
    // The messages name the object the failing routine ran on, so a log entry can be traced to its
    // host.
    for (const engine::LogMessage& message : capture.Messages()) EXPECT_EQ(message.contextName, "Host");
}

TEST_F(Coroutines, AParentWaitingOnAStoppedCoroutineResumesOnTheNextPass) {
    runner->StartCoroutine(runner->ParentOfLongChild());
    Step();
    runner->StopCoroutine(runner->child);
    Step();
    // The child is stopped after frame 1, so there is no child2 mark. The parent is not stuck on
    // the dead handle and resumes in frame 2.
    EXPECT_EQ(runner->trace, (Trace{"child0@0", "child1@1", "parent-end@2"}));
}

TEST_F(Coroutines, ARoutineStartsByItsRegisteredNameOwnOrInherited) {
    struct Case {
        const char* name;
        Trace trace;  // after the start and two frames
        int errors;
    };
    // "Once" is registered on the class itself and "Twice" on its registered base. An unknown name
    // starts nothing and logs one error that contains the name.
    const Case cases[] = {
        {"Once", {"once0@0", "once-end@1"}, 0},
        {"Twice", {"twice0@0", "twice1@1", "twice-end@2"}, 0},
        {"Missing", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        GameObject* host = GameObject::Create("Named");
        auto* named = host->AddComponent<NamedRunner>();
        const int start = Time::get_frameCount();
        const Coroutine handle = named->StartCoroutine(std::string(c.name));
        EXPECT_EQ(handle.IsRunning(), c.errors == 0);
        Step(2);
        // Frame numbers run on between cases, so each mark is rewritten relative to the start:
        // with start 2, "twice1@3" becomes "twice1@1".
        for (std::string& mark : named->trace) {
            const std::size_t at = mark.find('@');
            mark = mark.substr(0, at + 1) + std::to_string(std::stoi(mark.substr(at + 1)) - start);
        }
        EXPECT_EQ(named->trace, c.trace);
        EXPECT_EQ(capture.Count(engine::LogType::Error), c.errors);
        if (c.errors != 0) {
            EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Missing"));
        }
        Object::DestroyImmediate(host);
    }
}

}  // namespace
