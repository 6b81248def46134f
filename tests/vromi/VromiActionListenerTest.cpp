/*
 * Checks how a dispatched action meets the listener components and the tutorial filter. Most tests
 * send an action from an object below a parent that carries a recorder and compare a shared
 * journal with the expected lines. A missing line means the action was stopped on its way up, and
 * the order of the lines shows who ran first. The filter tests reuse the same object tree and
 * register a filter with the dispatch, which is reached through static calls, so they also have to
 * take it out again.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiActionListener.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiTutorialFilter.h"

namespace {

using engine::GameObject;
using game::VromiActionDispatch;
using game::VromiFilterEntry;
using game::VromiTutorialFilter;

// Shared by the handlers and lambdas below. It outlives a single test, so SetUp clears it, and the
// table tests clear it again for each case.
std::vector<std::string> journal;

// Records every action that reaches it and takes none.
class Recorder : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    // Returning false leaves the action unconsumed, so handlers asked after this one still get it.
    bool HandleAction(const std::string& action, GameObject*, const std::any&) override {
        journal.push_back("saw " + action);
        return false;
    }
};

class MethodReceiver : public engine::MonoBehaviour {
public:
    // The any_cast throws std::bad_any_cast unless the action was sent with an int as its data.
    void OnTapped(game::VromiActionArgs args) {
        journal.push_back("method from " + args.sender->get_name() + " with " +
                          std::to_string(std::any_cast<int>(args.data)));
    }
    static const bool registered;
};
// The initializer does the registration as a side effect, so no test has to call it. The listener
// knows the method only by the string given here, which must match its methodName.
const bool MethodReceiver::registered = [] {
    engine::TypeRegistry::Register<MethodReceiver, engine::MonoBehaviour>("VromiListenerTestReceiver")
        .Method("OnTapped", &MethodReceiver::OnTapped);
    return true;
}();

class VromiActionListenerTest : public EngineFixture {
protected:
    // The base SetUp comes first because the objects below need the engine fixture. The child
    // hangs under the parent so that an action sent from it climbs to the Recorder when nothing
    // takes it earlier.
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        VromiActionDispatch::set_GlobalHandler({});
        parent = GameObject::Create("Parent");
        parent->AddComponent<Recorder>();
        child = GameObject::Create("Child");
        child->get_transform()->SetParent(parent->get_transform(), false);
    }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(VromiActionListenerTest, AListenerConsumesItsActionUnlessItPassesItThrough) {
    struct Case {
        const char* name;
        const char* action;
        bool passThrough;
        std::vector<std::string> journal;
    };
    // With "tap" the listener sends "split" first, which climbs to the Recorder. Only then does
    // the original go on, and only if passThrough is set, hence "saw split" before "saw tap".
    // "other" does not match the listener's action, so no "split" is sent.
    const Case cases[] = {
        {"its action, consumed", "tap", false, {"saw split"}},
        {"its action, passed through", "tap", true, {"saw split", "saw tap"}},
        {"another action", "other", false, {"saw other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own sender and listener, so no setting carries over from the case
        // before.
        GameObject* sender = GameObject::Create("Sender");
        sender->get_transform()->SetParent(parent->get_transform(), false);
        auto* listener = sender->AddComponent<game::VromiSplitterListener>();
        listener->action = "tap";
        listener->passThrough = c.passThrough;
        listener->actions = {"split"};
        journal.clear();
        (void)VromiActionDispatch::SendAction(c.action, sender, {});
        EXPECT_EQ(journal, c.journal);
        engine::Object::DestroyImmediate(sender);
    }
}

TEST_F(VromiActionListenerTest, TheSplitterSendsEveryNonEmptyEntryInOrderWithTheSameSenderAndData) {
    auto* splitter = child->AddComponent<game::VromiSplitterListener>();
    splitter->action = "tap";
    // The empty entry sits between two real ones to show that it is skipped without ending the
    // run.
    splitter->actions = {"one", "", "two"};
    // Takes what it is handed and notes the sender and data. It is added after the Recorder on the
    // same parent; the Recorder returns false, so both write a line for "one" before "two" is
    // sent. No "saw tap" appears because the splitter consumed the original.
    class DataRecorder : public engine::MonoBehaviour, public game::IVromiActionHandler {
    public:
        bool HandleAction(const std::string& action, GameObject* sender, const std::any& data) override {
            journal.push_back(action + " " + sender->get_name() + " " + std::to_string(std::any_cast<int>(data)));
            return true;
        }
    };
    parent->AddComponent<DataRecorder>();
    (void)VromiActionDispatch::SendAction("tap", child, std::any(5));
    EXPECT_EQ(journal, (std::vector<std::string>{"saw one", "one Child 5", "saw two", "two Child 5"}));
}

TEST_F(VromiActionListenerTest, TheMethodListenerCallsTheMethodOnItsOwnObject) {
    // Receiver and listener share the child while the action starts one level lower. The expected
    // line therefore shows two things: the method is looked up on the listener's object, and the
    // arguments still name the original sender.
    child->AddComponent<MethodReceiver>();
    auto* listener = child->AddComponent<game::VromiMethodListener>();
    listener->action = "tap";
    listener->methodName = "OnTapped";
    GameObject* sender = GameObject::Create("Sender");
    sender->get_transform()->SetParent(child->get_transform(), false);
    (void)VromiActionDispatch::SendAction("tap", sender, std::any(3));
    EXPECT_EQ(journal, (std::vector<std::string>{"method from Sender with 3"}));
}

TEST_F(VromiActionListenerTest, AMissingMethodIsReportedByTheEngineAndTheActionStillConsumed) {
    // Has to exist before the send, since the error is logged during it.
    LogCapture log;
    auto* listener = child->AddComponent<game::VromiMethodListener>();
    listener->action = "tap";
    listener->methodName = "NoSuchMethod";
    (void)VromiActionDispatch::SendAction("tap", child, {});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "NoSuchMethod has no receiver"));
    EXPECT_TRUE(journal.empty());  // consumed: the parent's recorder never saw it
}

TEST_F(VromiActionListenerTest, TheSetPersistentListenerWritesItsValueUnderItsKey) {
    auto* listener = child->AddComponent<game::VromiSetPersistentListener>();
    listener->action = "tap";
    listener->key = "tab";
    listener->value = "weapons";
    (void)VromiActionDispatch::SendAction("tap", child, {});
    const auto value = game::VromiPersistentDataCache::get_Instance()->GetValue("tab");
    // An assertion rather than an expectation, because the next line dereferences the value. That
    // line also requires the cache to hold a std::string, as any_cast accepts no other type.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(*value), "weapons");
}

TEST_F(VromiActionListenerTest, TheSoundListenerPlaysThroughTheGlobalSoundHandler) {
    auto* sounds = GameObject::Create("Sounds")->AddComponent<game::VromiGlobalSoundHandler>();
    // The player only notes the name, so the journal shows which sound the listener asked for.
    sounds->set_ThemePlayer([](const std::string& name) {
        journal.push_back("play " + name);
        return std::any(1);
    });
    auto* listener = child->AddComponent<game::VromiSoundListener>();
    listener->action = "tap";
    listener->soundName = "Whoosh";
    (void)VromiActionDispatch::SendAction("tap", child, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"play Whoosh"}));
}

// The tutorial filter as a pre-filter of the dispatch.
class VromiTutorialFilterTest : public VromiActionListenerTest {
protected:
    // The base SetUp clears the journal and builds the object tree, so it runs first. The two
    // subscriptions write a line for each action the filter allows or intercepts, which separates
    // the filter's events from the entry's own callbacks.
    void SetUp() override {
        VromiActionListenerTest::SetUp();
        filter = GameObject::Create("Tutorial")->AddComponent<VromiTutorialFilter>();
        VromiActionDispatch::AddFilter(filter);
        (void)filter->ActionAllowed.Add(
            [](const std::string& action, GameObject*, const std::any&) { journal.push_back("allowed " + action); });
        (void)filter->ActionIntercepted.Add([](const std::string& action, GameObject*, const std::any&) {
            journal.push_back("intercepted " + action);
        });
    }
    // Without the removal the dispatch would keep the filter after the test. The result is ignored
    // because a test may have removed the filter itself.
    void TearDown() override {
        (void)VromiActionDispatch::RemoveFilter(filter);
        VromiActionListenerTest::TearDown();
    }

    VromiTutorialFilter* filter = nullptr;
};

TEST_F(VromiTutorialFilterTest, EntriesDecideWhichActionsPassAreTakenOrAreBlocked) {
    struct Case {
        const char* name;
        bool blockOthers;
        bool blockUnlisted;
        const char* action;
        std::vector<std::string> journal;
    };
    // For "next" the filter's event comes first, then the entry's callback, then the entry's
    // "hint", which is itself filtered and climbs to the Recorder, and last the original. "back"
    // ends after "skip" with no "saw back", as it was intercepted. "menu" is in no list and is
    // stopped only when blockOthers and blockUnlisted are both true.
    const Case cases[] = {
        {"an allowed action passes and sends the entry's action",
         true,
         true,
         "next",
         {"allowed next", "entry allowed next", "allowed hint", "saw hint", "saw next"}},
        {"an intercepted action is taken and answered",
         true,
         true,
         "back",
         {"intercepted back", "entry intercepted back", "allowed skip", "saw skip"}},
        {"allowed by one entry and intercepted by another: allowed",
         true,
         true,
         "both",
         {"allowed both", "entry allowed both", "allowed hint", "saw hint", "saw both"}},
        {"an unlisted action is blocked silently", true, true, "menu", {}},
        {"without blockUnlisted the unlisted action passes", true, false, "menu", {"saw menu"}},
        {"without blockOthers the unlisted action passes", false, true, "menu", {"saw menu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first list holds the allowed actions, the second the intercepted ones.
        auto step = std::make_shared<VromiFilterEntry>(std::vector<std::string>{"next", "both"},
                                                       std::vector<std::string>{"back"});
        step->blockOthers = c.blockOthers;
        step->allowedSendAction = "hint";
        step->interceptedSendAction = "skip";
        step->onAllowed = [](const std::string& a, GameObject*, const std::any&) {
            journal.push_back("entry allowed " + a);
        };
        step->onIntercepted = [](const std::string& a, GameObject*, const std::any&) {
            journal.push_back("entry intercepted " + a);
        };
        // The actions the entry sends pass the filter too: another entry allows them.
        auto other = std::make_shared<VromiFilterEntry>(std::vector<std::string>{"hint", "skip"},
                                                        std::vector<std::string>{"both"});
        // The keys are the same in each case, so these calls replace the entries of the case
        // before and nothing has to be removed.
        filter->SetEntry(step, "step");
        filter->SetEntry(other, "other");
        filter->blockUnlisted = c.blockUnlisted;
        journal.clear();
        (void)VromiActionDispatch::SendAction(c.action, child, {});
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(VromiTutorialFilterTest, AFilterWithoutEntriesLetsEveryActionPass) {
    // False means the filter did not take the action, so the dispatch carries on with it.
    EXPECT_FALSE(filter->HandleAction("anything", nullptr, {}));
    (void)VromiActionDispatch::SendAction("anything", child, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"saw anything"}));
}

TEST_F(VromiTutorialFilterTest, SetEntryReplacesByKeyAndRemoveEntryReportsWhetherItRemoved) {
    auto blocking = std::make_shared<VromiFilterEntry>(std::vector<std::string>{});
    blocking->blockOthers = true;
    filter->SetEntry(blocking, "a");
    filter->SetEntry(std::make_shared<VromiFilterEntry>(std::vector<std::string>{}), "b");
    // Replacing "a" keeps the count at two but moves the key to the end, which is why the
    // description reads "b | a".
    filter->SetEntry(std::make_shared<VromiFilterEntry>(std::vector<std::string>{}), "a");
    EXPECT_EQ(filter->get_EntryCount(), 2);
    EXPECT_EQ(filter->Describe(), "Tutorial filter | b | a");
    EXPECT_FALSE(filter->HandleAction("menu", nullptr, {}));  // the blocking entry was replaced
    EXPECT_TRUE(filter->RemoveEntry("a"));
    EXPECT_FALSE(filter->RemoveEntry("a"));
    EXPECT_EQ(filter->Describe(), "Tutorial filter | b");
}

TEST_F(VromiTutorialFilterTest, AnEntryThatRemovesTheFilterWhileAllowingIsSafe) {
    auto step = std::make_shared<VromiFilterEntry>(std::vector<std::string>{"done"});
    // Runs while the filter is still handling "done". The first send is allowed and goes on to the
    // Recorder; the second no longer meets the filter, so it leaves "saw done" without "allowed
    // done". A second run of this callback would fail its expectation.
    step->onAllowed = [this](const std::string&, GameObject*, const std::any&) {
        EXPECT_TRUE(VromiActionDispatch::RemoveFilter(filter));
    };
    filter->SetEntry(step, "last");
    (void)VromiActionDispatch::SendAction("done", child, {});
    (void)VromiActionDispatch::SendAction("done", child, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"allowed done", "saw done", "saw done"}));
}

}  // namespace
