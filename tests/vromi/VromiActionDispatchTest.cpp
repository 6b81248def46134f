/*
 * Drives actions through the dispatcher and compares who was asked, and what was logged, with the
 * expected order. An action passes the filters, the global handler's priority objects, the
 * sender's object and its parents, the global handler itself and last its fallback objects, until
 * one of them takes it. The test handlers write their label to a shared journal and most answer
 * from a shared set of takers, while a recording log turns reports into text lines. The fixture
 * resets this shared state before each test and takes its filters out again afterwards, because
 * the dispatcher's registrations are static.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiActionLog.h"
#include "vromi/VromiGlobalHandler.h"

namespace {

using engine::GameObject;
using game::IVromiActionHandler;
using game::VromiActionDispatch;
using game::VromiActionLog;
using game::VromiGlobalHandler;

// Who was asked, in order, and what the action log heard.
std::vector<std::string> journal;
std::vector<std::string> logLines;
// Labels of the handlers that take the action.
std::set<std::string> takers;

// The answer is looked up in takers at the moment of the call, so a test can change who takes an
// action between two sends without touching the components.
class LabelledHandler : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    std::string label;
    bool HandleAction(const std::string&, GameObject*, const std::any&) override {
        journal.push_back(label);
        return takers.count(label) != 0;
    }
};

// Overrides only the handler's own step. Its label therefore lands in the journal between those of
// the priority objects and those of the fallback objects, which the base class asks.
class TestGlobalHandler : public VromiGlobalHandler {
public:
    std::string label = "G";

protected:
    bool OnHandleAction(const std::string&, GameObject*, const std::any&) override {
        journal.push_back(label);
        return takers.count(label) != 0;
    }
};

class RecordingLog : public VromiActionLog {
public:
    void LogHandled(const std::string& action, GameObject*, const std::string& senderName,
                    IVromiActionHandler* handler) override {
        // The report carries only the interface pointer, so the label is found by trying both
        // labelled types. A handler of neither type is logged as "?".
        std::string label = "?";
        if (auto* labelled = dynamic_cast<LabelledHandler*>(handler)) label = labelled->label;
        if (auto* global = dynamic_cast<TestGlobalHandler*>(handler)) label = global->label;
        logLines.push_back("handled " + action + " from " + senderName + " by " + label);
    }
    void LogUnhandled(const std::string& action, GameObject*, const std::string& senderName) override {
        logLines.push_back("unhandled " + action + " from " + senderName);
    }
};

// A plain object rather than a component, so the test owns its lifetime and can free it in the
// middle of a dispatch. It answers from its own field and not from takers, which lets a filter
// decline while handlers further on accept.
class FilterHandler : public IVromiActionHandler {
public:
    std::string label;
    bool takes = false;
    std::function<void()> whenAsked;  // runs after the journal line
    bool HandleAction(const std::string&, GameObject*, const std::any&) override {
        journal.push_back(label);
        if (whenAsked) whenAsked();
        return takes;
    }
};

class VromiActionDispatchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal, log lines and takers live at namespace scope and would otherwise carry over
        // from the test before.
        journal.clear();
        logLines.clear();
        takers.clear();
        VromiActionDispatch::set_GlobalHandler({});
        // The log receives reports from the moment it wakes, so it has to exist before a test
        // sends its first action.
        GameObject::Create("Log")->AddComponent<RecordingLog>();
    }
    void TearDown() override {
        // A filter can be registered more than once and RemoveFilter drops one occurrence per
        // call, so the loop runs until it returns false. The filters are still alive here, since
        // ownedFilters is released only with the fixture, after TearDown.
        for (FilterHandler* filter : filters)
            while (VromiActionDispatch::RemoveFilter(filter)) {
            }
        EngineFixture::TearDown();
    }

    static LabelledHandler* AddHandler(GameObject* object, const std::string& label) {
        auto* handler = object->AddComponent<LabelledHandler>();
        handler->label = label;
        return handler;
    }
    static GameObject* Below(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }

    // Root(R) > Mid(M1, M2) > Leaf(L) = the sender, beside Leaf a sibling (S) and
    // below it a child (C); the global handler (G) asks Priority(P1, P2, P3) first and
    // Fallback(F) last.
    void BuildScene() {
        GameObject* root = GameObject::Create("Root");
        AddHandler(root, "R");
        GameObject* mid = Below(root, "Mid");
        AddHandler(mid, "M1");
        AddHandler(mid, "M2");
        leaf = Below(mid, "Leaf");
        AddHandler(leaf, "L");
        // The sibling and the child are there to show where an action does not go: S and C appear
        // in no expected journal, because the walk leads from the sender upwards.
        AddHandler(Below(mid, "Sibling"), "S");
        AddHandler(Below(leaf, "Child"), "C");
        GameObject* priority = GameObject::Create("Priority");
        AddHandler(priority, "P1");
        AddHandler(priority, "P2");
        AddHandler(priority, "P3");
        GameObject* fallback = GameObject::Create("Fallback");
        AddHandler(fallback, "F");
        GameObject* globalObject = GameObject::Create("Global");
        global = globalObject->AddComponent<TestGlobalHandler>();
        // The lists hold objects, not components. Each object's handlers are asked in the order
        // they were added, so this one entry yields P1, P2 and P3.
        global->priorityHandlers = {priority};
        global->fallbackHandlers = {fallback};
    }

    FilterHandler* AddFilter(const std::string& label, bool takes) {
        auto filter = std::make_unique<FilterHandler>();
        filter->label = label;
        filter->takes = takes;
        // The dispatcher and this list hold raw pointers, while ownedFilters keeps the object
        // alive. The filter sits on the heap, so the returned pointer stays valid when either
        // vector grows.
        filters.push_back(filter.get());
        VromiActionDispatch::AddFilter(filter.get());
        ownedFilters.push_back(std::move(filter));
        return filters.back();
    }

    GameObject* leaf = nullptr;
    TestGlobalHandler* global = nullptr;
    std::vector<FilterHandler*> filters;
    std::vector<std::unique_ptr<FilterHandler>> ownedFilters;
};

// All cases run on one scene. A handler that takes the action ends the walk after its level, but
// the other handlers of that level are still asked: with M1, M2 and R as takers, M1 and M2 are
// both asked and logged, and R is not reached. A priority object differs, since it stops at the
// component that takes the action. The log then names the object's first handler, so P2 taking it
// is reported as P1.
TEST_F(VromiActionDispatchTest, AnActionTravelsFiltersPriorityHierarchyGlobalAndFallbackInOrder) {
    struct Case {
        const char* name;
        std::string action;
        bool nullSender;
        bool filterTakes;
        std::set<std::string> takers;
        std::vector<std::string> journal;
        std::vector<std::string> log;
    };
    // The whole route of an action that nobody takes before the fallback object.
    const std::vector<std::string> everyone = {"X", "P1", "P2", "P3", "L", "M1", "M2", "R", "G", "F"};
    const Case cases[] = {
        {"empty action asks nobody", "", false, false, {"L"}, {}, {}},
        {"a filter that takes it ends it unlogged", "tap", false, true, {}, {"X"}, {}},
        {"the sender's own handler first",
         "tap",
         false,
         false,
         {"L", "M1"},
         {"X", "P1", "P2", "P3", "L"},
         {"handled tap from Leaf by L"}},
        {"both handlers of a level are asked and logged",
         "tap",
         false,
         false,
         {"M1", "M2", "R"},
         {"X", "P1", "P2", "P3", "L", "M1", "M2"},
         {"handled tap from Leaf by M1", "handled tap from Leaf by M2"}},
        {"the parent only after every level below declined",
         "tap",
         false,
         false,
         {"R"},
         {"X", "P1", "P2", "P3", "L", "M1", "M2", "R"},
         {"handled tap from Leaf by R"}},
        {"a priority object stops at its taking component",
         "tap",
         false,
         false,
         {"P2", "P3", "L"},
         {"X", "P1", "P2"},
         {"handled tap from Leaf by P1"}},
        {"the global handler's own handling",
         "tap",
         false,
         false,
         {"G", "F"},
         {"X", "P1", "P2", "P3", "L", "M1", "M2", "R", "G"},
         {"handled tap from Leaf by G"}},
        {"the fallback list after the global handler declined",
         "tap",
         false,
         false,
         {"F"},
         everyone,
         {"handled tap from Leaf by F"}},
        {"nobody takes it", "tap", false, false, {}, everyone, {"unhandled tap from Leaf"}},
        {"a null sender skips the hierarchy",
         "tap",
         true,
         false,
         {"L", "R"},
         {"X", "P1", "P2", "P3", "G", "F"},
         {"unhandled tap from <no sender>"}},
    };
    BuildScene();
    AddFilter("X", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        logLines.clear();
        takers = c.takers;
        // X is the only filter here, and its answer comes from its own field, so it is set
        // separately from takers.
        filters.front()->takes = c.filterTakes;
        const bool result = VromiActionDispatch::SendAction(c.action, c.nullSender ? nullptr : leaf, {});
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(logLines, c.log);
        // The expected result is derived from the case. An empty action and one taken by a filter
        // return true without a log line; otherwise the first line must start with "handled".
        // Searching with rfind from position 0 matches only at the start, so "unhandled tap from
        // Leaf" counts as false although it contains the word.
        EXPECT_EQ(result,
                  c.action.empty() || c.filterTakes || (!c.log.empty() && c.log.front().rfind("handled", 0) == 0));
    }
}

TEST_F(VromiActionDispatchTest, WithoutAGlobalHandlerAnUntakenActionIsReportedUnhandled) {
    GameObject* sender = GameObject::Create("Button");
    AddHandler(sender, "L");
    EXPECT_FALSE(VromiActionDispatch::SendAction("tap", sender, {}));
    EXPECT_EQ(journal, (std::vector<std::string>{"L"}));
    EXPECT_EQ(logLines, (std::vector<std::string>{"unhandled tap from Button"}));
}

TEST_F(VromiActionDispatchTest, ADisabledHandlerComponentStillReceivesActions) {
    GameObject* sender = GameObject::Create("Button");
    // Disabling the component does not take it out of the walk. Compare the named handler lists
    // below, where an inactive object is passed over.
    AddHandler(sender, "L")->set_enabled(false);
    takers = {"L"};
    EXPECT_TRUE(VromiActionDispatch::SendAction("tap", sender, {}));
    EXPECT_EQ(logLines, (std::vector<std::string>{"handled tap from Button by L"}));
}

TEST_F(VromiActionDispatchTest, TheFirstGlobalHandlerServesUntilDestroyedThenTheNextToWake) {
    auto* first = GameObject::Create("First")->AddComponent<TestGlobalHandler>();
    first->label = "G1";
    auto* second = GameObject::Create("Second")->AddComponent<TestGlobalHandler>();
    second->label = "G2";
    EXPECT_EQ(VromiGlobalHandler::get_Instance(), first);
    (void)VromiActionDispatch::SendAction("tap", nullptr, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"G1"}));

    // Destroyed at once, so the instance can be checked on the next line without stepping a frame.
    engine::Object::DestroyImmediate(first->get_gameObject());
    EXPECT_EQ(VromiGlobalHandler::get_Instance(), nullptr);  // the awake second one does not take over by itself
    auto* third = GameObject::Create("Third")->AddComponent<TestGlobalHandler>();
    third->label = "G3";
    takers = {"G3"};
    journal.clear();
    logLines.clear();
    EXPECT_TRUE(VromiActionDispatch::SendAction("tap", nullptr, {}));
    EXPECT_EQ(journal, (std::vector<std::string>{"G3"}));
    EXPECT_EQ(logLines, (std::vector<std::string>{"handled tap from <no sender> by G3"}));
    (void)second;
}

TEST_F(VromiActionDispatchTest, APriorityTakerBecomesLastHandlerAndLaterComponentsAreNotAsked) {
    BuildScene();
    takers = {"P2"};
    (void)VromiActionDispatch::SendAction("tap", leaf, {});
    // The last handler is recorded as the object from the priority list, not as the component P2
    // that took the action.
    ASSERT_NE(global->lastHandler.get(), nullptr);
    EXPECT_EQ(global->lastHandler->get_name(), "Priority");
    EXPECT_EQ(journal, (std::vector<std::string>{"P1", "P2"}));
}

TEST_F(VromiActionDispatchTest, NamedHandlerListsAskOnlyTheFirstHandlerOfActiveObjects) {
    GameObject* named = GameObject::Create("Named");
    AddHandler(named, "N1");
    AddHandler(named, "N2");
    GameObject* hidden = GameObject::Create("Hidden");
    AddHandler(hidden, "H");
    hidden->SetActive(false);
    auto* simple = GameObject::Create("Global")->AddComponent<game::VromiSimpleGlobalHandler>();
    // Names are tried in order: "Missing" matches no object and "Hidden" is inactive, so both are
    // passed over and only "Named" is asked.
    simple->fallbackHandlerNames = {"Missing", "Hidden", "Named"};
    // Both would take the action if they were asked. The false result thus shows that N2, the
    // second handler of its object, and H, on the inactive object, were left out. Lists of
    // objects, by contrast, go on to the later components.
    takers = {"N2", "H"};
    EXPECT_FALSE(VromiActionDispatch::SendAction("tap", nullptr, {}));
    EXPECT_EQ(journal, (std::vector<std::string>{"N1"}));
    takers = {"N1"};
    journal.clear();
    EXPECT_TRUE(VromiActionDispatch::SendAction("tap", nullptr, {}));
    EXPECT_EQ(simple->lastHandler.get(), named);
}

TEST_F(VromiActionDispatchTest, ASimpleGlobalHandlerWithEmptyListsDeclinesEverything) {
    GameObject::Create("Global")->AddComponent<game::VromiSimpleGlobalHandler>();
    // With no names to look up, the simple handler has nobody to ask, and the action goes to the
    // log as unhandled.
    EXPECT_FALSE(VromiActionDispatch::SendAction("tap", nullptr, {}));
    EXPECT_EQ(logLines, (std::vector<std::string>{"unhandled tap from <no sender>"}));
}

TEST_F(VromiActionDispatchTest, AFilterAddedTwiceIsAskedTwiceAndRemovedOneOccurrenceAtATime) {
    FilterHandler* filter = AddFilter("X", false);
    // Registers the same pointer a second time without deduplication, so one action asks X twice.
    VromiActionDispatch::AddFilter(filter);
    (void)VromiActionDispatch::SendAction("tap", nullptr, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"X", "X"}));
    EXPECT_TRUE(VromiActionDispatch::RemoveFilter(filter));
    journal.clear();
    (void)VromiActionDispatch::SendAction("tap", nullptr, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"X"}));
    EXPECT_TRUE(VromiActionDispatch::RemoveFilter(filter));
    // Two registrations allow two successful removals; the third finds no occurrence left.
    EXPECT_FALSE(VromiActionDispatch::RemoveFilter(filter));
}

// In each case A makes V disappear while the dispatch is under way. V must then be skipped, and Z,
// registered after it, must still be asked.
TEST_F(VromiActionDispatchTest, AFilterThatAnEarlierOneRemovesOrDestroysIsNotAsked) {
    enum class Fate { Removed, RemovedAndFreed, ComponentDestroyed };
    struct Case {
        const char* name;
        Fate fate;
    };
    const Case cases[] = {
        {"removed", Fate::Removed},
        {"removed and freed", Fate::RemovedAndFreed},
        {"a component destroyed at once", Fate::ComponentDestroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        FilterHandler* first = AddFilter("A", false);
        // Owned here instead of through AddFilter, which would keep the object alive to the end of
        // the test and leave nothing to free during the dispatch.
        auto victim = std::make_unique<FilterHandler>();
        victim->label = "V";
        LabelledHandler* component = nullptr;
        if (c.fate == Fate::ComponentDestroyed) {
            component = AddHandler(GameObject::Create("Filter"), "V");
            // This filter is a component and is destroyed without a call to RemoveFilter, so the
            // dispatcher has to notice by itself that it is gone.
            VromiActionDispatch::AddFilter(component);
        } else {
            VromiActionDispatch::AddFilter(victim.get());
        }
        FilterHandler* last = AddFilter("Z", false);
        // The callback captures the locals of this loop pass by reference, so it must not run
        // after the pass ends.
        first->whenAsked = [&] {
            if (c.fate == Fate::ComponentDestroyed) {
                engine::Object::DestroyImmediate(component->get_gameObject());
                return;
            }
            EXPECT_TRUE(VromiActionDispatch::RemoveFilter(victim.get()));
            if (c.fate == Fate::RemovedAndFreed) victim.reset();
        };

        (void)VromiActionDispatch::SendAction("tap", nullptr, {});
        EXPECT_EQ(journal, (std::vector<std::string>{"A", "Z"}));
        // V can be removed or destroyed only once. Left in place, the callback would run again in
        // the second send and work on a filter that is already gone.
        first->whenAsked = nullptr;
        journal.clear();
        (void)VromiActionDispatch::SendAction("tap", nullptr, {});
        EXPECT_EQ(journal, (std::vector<std::string>{"A", "Z"}));
        // A and Z leave the static list here, so the next case starts with only its own filters.
        EXPECT_TRUE(VromiActionDispatch::RemoveFilter(first));
        EXPECT_TRUE(VromiActionDispatch::RemoveFilter(last));
        // The pointer is null in the case that freed the filter. In the other two V's plain object
        // is not registered: it was either removed already or not added, because the component
        // took its place.
        if (victim) {
            EXPECT_FALSE(VromiActionDispatch::RemoveFilter(victim.get()));
        }
    }
}

TEST_F(VromiActionDispatchTest, AHandlerDestroyedByAnEarlierOneOfItsLevelIsNotAsked) {
    class Destroyer : public engine::MonoBehaviour, public IVromiActionHandler {
    public:
        engine::Object* victim = nullptr;
        bool HandleAction(const std::string&, GameObject*, const std::any&) override {
            journal.push_back("D");
            engine::Object::DestroyImmediate(victim);
            return false;
        }
    };
    GameObject* parent = GameObject::Create("Parent");
    AddHandler(parent, "R");
    GameObject* sender = Below(parent, "Sender");
    auto* destroyer = sender->AddComponent<Destroyer>();
    // The victim is added after the destroyer because components of one object are asked in the
    // order they were added. Only the component V is destroyed, so the sender object stays and the
    // walk goes on to its parent's R.
    destroyer->victim = AddHandler(sender, "V");
    (void)VromiActionDispatch::SendAction("tap", sender, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"D", "R"}));
}

TEST_F(VromiActionDispatchTest, AFilterMayRemoveItselfAndAddOneThatWaitsForTheNextAction) {
    FilterHandler* first = AddFilter("A", false);
    FilterHandler* second = AddFilter("B", false);
    FilterHandler* added = nullptr;
    first->whenAsked = [&] {
        // Removing the filter only unregisters it. The fixture still owns the object, so the
        // callback stored in it can finish.
        EXPECT_TRUE(VromiActionDispatch::RemoveFilter(first));
        // Added while the action is being passed around, so N misses this one: the first journal
        // is A, B and the next is B, N.
        added = AddFilter("N", false);
    };
    (void)VromiActionDispatch::SendAction("tap", nullptr, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B"}));
    journal.clear();
    first->whenAsked = nullptr;
    (void)VromiActionDispatch::SendAction("tap", nullptr, {});
    EXPECT_EQ(journal, (std::vector<std::string>{"B", "N"}));
    EXPECT_FALSE(VromiActionDispatch::RemoveFilter(first));
    EXPECT_TRUE(VromiActionDispatch::RemoveFilter(second));
    EXPECT_TRUE(VromiActionDispatch::RemoveFilter(added));
}

TEST_F(VromiActionDispatchTest, DataReachesHandlersUntouchedAndNestedDispatchRunsToItsEnd) {
    class Relay : public engine::MonoBehaviour, public IVromiActionHandler {
    public:
        bool HandleAction(const std::string& action, GameObject* sender, const std::any& data) override {
            // The cast throws std::bad_any_cast if the data does not hold an int, so a changed
            // type would fail the test as well as a changed value.
            journal.push_back(action + ":" + std::to_string(std::any_cast<int>(data)));
            // Only "outer" sends again, so the nesting is one level deep. The inner action runs to
            // its end inside this call, which puts "end inner" before "end outer" in the journal.
            if (action == "outer") (void)VromiActionDispatch::SendAction("inner", sender, std::any(7));
            journal.push_back("end " + action);
            return true;
        }
    };
    GameObject* sender = GameObject::Create("Button");
    sender->AddComponent<Relay>();
    (void)VromiActionDispatch::SendAction("outer", sender, std::any(3));
    EXPECT_EQ(journal, (std::vector<std::string>{"outer:3", "inner:7", "end inner", "end outer"}));
}

TEST_F(VromiActionDispatchTest, SendDirectSkipsFiltersAndHierarchyAndLogsTheGlobalHandler) {
    BuildScene();
    // This filter would end an action sent the usual way, so its absence from the journal shows
    // that SendDirect went past the filters. P1 to P3 are missing too: the priority objects are
    // not asked either. The log gives the global handler's own object as the sender.
    AddFilter("X", true);
    takers = {"G"};
    EXPECT_TRUE(global->SendDirect("tap"));
    EXPECT_EQ(journal, (std::vector<std::string>{"G"}));
    EXPECT_EQ(logLines, (std::vector<std::string>{"handled tap from Global by G"}));
}

TEST_F(VromiActionDispatchTest, ReportsReachTheLogThatWokeLastAndNothingWhenItIsGone) {
    // Replaces the log made in SetUp, since the latest to wake receives the reports. Global
    // handlers work the other way round, where the first one keeps its place.
    auto* later = GameObject::Create("Later")->AddComponent<RecordingLog>();
    EXPECT_EQ(VromiActionLog::get_Instance(), later);
    engine::Object::DestroyImmediate(later->get_gameObject());
    // The log from SetUp still exists but does not step back in, so the unhandled action below
    // leaves no line.
    EXPECT_EQ(VromiActionLog::get_Instance(), nullptr);
    (void)VromiActionDispatch::SendAction("tap", nullptr, {});
    EXPECT_TRUE(logLines.empty());
}

}  // namespace
