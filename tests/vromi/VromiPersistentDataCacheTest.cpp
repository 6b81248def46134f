#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiPersistentDataLog.h"
#include "vromi/VromiPersistentDataRef.h"

namespace {

using game::VromiPersistentDataCache;
using game::VromiPersistentDataLog;
using game::VromiPersistentDataRef;
using Value = VromiPersistentDataCache::Value;

std::string Text(const Value& value) {
    if (value == nullptr) return "null";
    if (const auto* text = std::any_cast<std::string>(value.get())) return *text;
    if (const auto* number = std::any_cast<int>(value.get())) return std::to_string(*number);
    return "?";
}

// Writes "<label> added|changed|removed <key>=<value>" for every report it gets.
class RecordingDataLog : public VromiPersistentDataLog {
public:
    std::string label;
    std::vector<std::string>* lines = nullptr;

protected:
    void OnAdded(const PersistentData& data) override { Write("added", data); }
    void OnChanged(const PersistentData& data) override { Write("changed", data); }
    void OnRemoved(const PersistentData& data) override { Write("removed", data); }

private:
    void Write(const std::string& what, const PersistentData& data) {
        lines->push_back(label + " " + what + " " + data.key + "=" + Text(data.value));
    }
};

class VromiPersistentDataCacheTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cache = VromiPersistentDataCache::get_Instance();
        ASSERT_NE(cache, nullptr);
    }
    // Subscribes a listener that writes "<label> <key>=<value>" to `heard`.
    void Listen(const std::string& label) {
        (void)cache->AddChanged([this, label](const VromiPersistentDataCache::PersistentData& data) {
            heard.push_back(label + " " + data.key + "=" + Text(data.value));
        });
    }

    VromiPersistentDataCache* cache = nullptr;
    std::vector<std::string> heard;
};

TEST_F(VromiPersistentDataCacheTest, EveryWriteNotifiesTheListenersInRegistrationOrder) {
    Listen("first");
    Listen("second");
    const Value box = VromiPersistentDataCache::Box(std::string("Ann"));
    cache->SetValue("name", box);
    cache->SetValue("name", box);  // the very same box again still notifies
    EXPECT_EQ(heard,
              (std::vector<std::string>{"first name=Ann", "second name=Ann", "first name=Ann", "second name=Ann"}));
    ASSERT_EQ(cache->get_Entries().size(), 1u);
    EXPECT_EQ(cache->GetValue("name"), box);
}

TEST_F(VromiPersistentDataCacheTest, SetValueIfChangedComparesBoxesByIdentity) {
    struct Case {
        const char* name;
        const char* key;
        Value next;
        bool notifies;
    };
    const Value stored = VromiPersistentDataCache::Box(std::string("Ann"));
    const Value number = VromiPersistentDataCache::Box(5);
    const Case cases[] = {
        {"the same box", "k", stored, false},
        {"an equal string in another box", "k", VromiPersistentDataCache::Box(std::string("Ann")), true},
        {"a freshly boxed equal number", "n", VromiPersistentDataCache::Box(5), true},
        {"the same number box", "n", number, false},
        {"null over a value", "k", nullptr, true},
        {"a key without an entry", "new", nullptr, true},
    };
    Listen("l");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache->SetValue("k", stored);
        cache->SetValue("n", number);
        heard.clear();
        cache->Remove("new");
        cache->SetValueIfChanged(c.key, c.next);
        EXPECT_EQ(heard.size(), c.notifies ? 1u : 0u);
    }
}

TEST_F(VromiPersistentDataCacheTest, TheEmptyKeyIsStoredButReadsAsNull) {
    cache->SetValue("", VromiPersistentDataCache::Box(1));
    ASSERT_NE(cache->Find(""), nullptr);
    EXPECT_EQ(Text(cache->Find("")->value), "1");
    EXPECT_EQ(cache->GetValue(""), nullptr);
}

TEST_F(VromiPersistentDataCacheTest, RemoveDropsTheEntrySilentlyAndIgnoresMissingKeys) {
    cache->SetValue("a", VromiPersistentDataCache::Box(1));
    cache->SetValue("b", VromiPersistentDataCache::Box(2));
    Listen("l");
    cache->Remove("missing");
    cache->Remove("a");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(cache->GetValue("a"), nullptr);
    ASSERT_EQ(cache->get_Entries().size(), 1u);
    EXPECT_EQ(cache->get_Entries().front()->key, "b");
}

TEST_F(VromiPersistentDataCacheTest, CopyValueFromAnAbsentKeyStoresNullAndNotifies) {
    Listen("l");
    cache->CopyValue("target", "absent");
    EXPECT_EQ(heard, (std::vector<std::string>{"l target=null"}));
    EXPECT_NE(cache->Find("target"), nullptr);
    cache->SetValue("source", VromiPersistentDataCache::Box(4));
    cache->CopyValue("target", "source");
    EXPECT_EQ(Text(cache->GetValue("target")), "4");
}

TEST_F(VromiPersistentDataCacheTest, AListenerThatRemovesItselfDuringANotificationIsSafe) {
    std::vector<std::string> order;
    std::uint64_t selfId = 0;
    (void)cache->AddChanged([&](const VromiPersistentDataCache::PersistentData&) { order.push_back("a"); });
    selfId = cache->AddChanged([&](const VromiPersistentDataCache::PersistentData&) {
        order.push_back("once");
        EXPECT_TRUE(cache->RemoveChanged(selfId));
    });
    (void)cache->AddChanged([&](const VromiPersistentDataCache::PersistentData&) { order.push_back("c"); });
    cache->SetValue("k", VromiPersistentDataCache::Box(1));
    cache->SetValue("k", VromiPersistentDataCache::Box(2));
    EXPECT_EQ(order, (std::vector<std::string>{"a", "once", "c", "a", "c"}));
    EXPECT_EQ(cache->get_ListenerCount(), 2);
}

TEST_F(VromiPersistentDataCacheTest, AListenerMayWriteAndRemoveTheEntryItHears) {
    (void)cache->AddChanged([&](const VromiPersistentDataCache::PersistentData& data) {
        heard.push_back(data.key + "=" + Text(data.value));
        if (data.key == "trigger") {
            cache->Remove("trigger");
            cache->SetValue("echo", data.value);
        }
    });
    cache->SetValue("trigger", VromiPersistentDataCache::Box(9));
    EXPECT_EQ(heard, (std::vector<std::string>{"trigger=9", "echo=9"}));
    EXPECT_EQ(cache->GetValue("trigger"), nullptr);
}

TEST_F(VromiPersistentDataCacheTest, ARefHearsOtherWritersOfItsKeyButNotItsOwnEcho) {
    VromiPersistentDataRef first("score");
    VromiPersistentDataRef second("score");
    std::vector<std::string> firstHeard, secondHeard;
    (void)first.AddListener([&](const Value& value) { firstHeard.push_back(Text(value)); });
    (void)second.AddListener([&](const Value& value) { secondHeard.push_back(Text(value)); });
    first.EnsureSubscribed();
    second.EnsureSubscribed();
    first.EnsureSubscribed();  // a second subscription is harmless

    first.SetValue(VromiPersistentDataCache::Box(10));
    cache->SetValue("score", VromiPersistentDataCache::Box(20));
    cache->SetValue("other", VromiPersistentDataCache::Box(30));
    EXPECT_EQ(firstHeard, (std::vector<std::string>{"20"}));
    EXPECT_EQ(secondHeard, (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(Text(first.GetValue()), "20");

    second.Unsubscribe();
    cache->SetValue("score", VromiPersistentDataCache::Box(40));
    EXPECT_EQ(secondHeard.size(), 2u);
    EXPECT_FALSE(second.get_Subscribed());
}

TEST_F(VromiPersistentDataCacheTest, ARefWithTheEmptyKeyNeverSubscribes) {
    VromiPersistentDataRef empty;
    int calls = 0;
    (void)empty.AddListener([&](const Value&) { ++calls; });
    empty.EnsureSubscribed();
    EXPECT_FALSE(empty.get_Subscribed());
    cache->SetValue("", VromiPersistentDataCache::Box(1));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(empty.GetValue(), nullptr);
}

TEST_F(VromiPersistentDataCacheTest, AListenerAddedTwiceRunsTwiceAndADestroyedRefLeavesTheCache) {
    int calls = 0;
    {
        VromiPersistentDataRef ref("k");
        const auto handler = [&](const Value&) { ++calls; };
        (void)ref.AddListener(handler);
        (void)ref.AddListener(handler);
        ref.EnsureSubscribed();
        cache->SetValue("k", VromiPersistentDataCache::Box(1));
        EXPECT_EQ(calls, 2);
    }
    EXPECT_EQ(cache->get_ListenerCount(), 0);
    cache->SetValue("k", VromiPersistentDataCache::Box(2));
    EXPECT_EQ(calls, 2);
}

TEST_F(VromiPersistentDataCacheTest, ListeningAgainKeepsOneHandlerAndStoppingLeavesTheCache) {
    int calls = 0;
    VromiPersistentDataRef ref("k");
    (void)ref.AddListener([&](const Value&) { calls += 10; });  // another owner's handler stays
    for (int i = 0; i < 3; ++i) ref.Listen([&](const Value&) { ++calls; });
    cache->SetValue("k", VromiPersistentDataCache::Box(1));
    EXPECT_EQ(calls, 11);
    ref.StopListening();
    EXPECT_FALSE(ref.get_Subscribed());
    EXPECT_EQ(cache->get_ListenerCount(), 0);
    ref.Listen([&](const Value&) { ++calls; });
    cache->SetValue("k", VromiPersistentDataCache::Box(2));
    EXPECT_EQ(calls, 22);
}

TEST_F(VromiPersistentDataCacheTest, TheFloatReaderGivesItsDefaultUntilAFloatIsStored) {
    game::VromiPersistentFloat reader;
    reader.key = "volume";
    reader.defaultValue = 0.5f;
    EXPECT_FLOAT_EQ(reader.get_Value(), 0.5f);
    cache->SetValue("volume", VromiPersistentDataCache::Box(0.25f));
    EXPECT_FLOAT_EQ(reader.get_Value(), 0.25f);
    cache->SetValue("volume", VromiPersistentDataCache::Box(std::string("loud")));
    EXPECT_THROW((void)reader.get_Value(), engine::InvalidCastException);
    reader.key = "";
    EXPECT_FLOAT_EQ(reader.get_Value(), 0.5f);
}

TEST_F(VromiPersistentDataCacheTest, ATypedReadGivesItsDefaultForAMissingOrNullEntry) {
    using Shared = std::shared_ptr<int>;
    const Shared fallback = std::make_shared<int>(7);
    EXPECT_EQ(game::VromiPersistentValue<Shared>::GetValue("pick", fallback), fallback) << "nothing stored";
    EXPECT_EQ(game::VromiPersistentValue<int>::GetValue("count", 4), 4) << "nothing stored";
    cache->SetValue("pick", nullptr);
    cache->SetValue("count", nullptr);
    EXPECT_EQ(game::VromiPersistentValue<Shared>::GetValue("pick", fallback), fallback) << "stored as null";
    EXPECT_EQ(game::VromiPersistentValue<int>::GetValue("count", 4), 4) << "stored as null";
    const Shared stored = std::make_shared<int>(9);
    cache->SetValue("pick", VromiPersistentDataCache::Box(stored));
    EXPECT_EQ(game::VromiPersistentValue<Shared>::GetValue("pick", fallback), stored);
    EXPECT_THROW((void)game::VromiPersistentValue<int>::GetValue("pick", 4), engine::InvalidCastException);
}

TEST_F(VromiPersistentDataCacheTest, EntriesDescribeThemselvesByValueKind) {
    struct Case {
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, "k = null"},
        {VromiPersistentDataCache::Box(std::string("hi")), "k = \"hi\""},
        {VromiPersistentDataCache::Box(3), "k = [3]"},
        {VromiPersistentDataCache::Box(true), "k = [True]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VromiPersistentDataCache::PersistentData("k", c.value).ToString(), c.text);
    }
}

TEST_F(VromiPersistentDataCacheTest, TheDataLogThatWokeLastHearsAddsChangesAndRemovalsWhileItLives) {
    std::vector<std::string> lines;
    const auto makeLog = [&lines](const std::string& label) {
        auto* log = engine::GameObject::Create(label)->AddComponent<RecordingDataLog>();
        log->label = label;
        log->lines = &lines;
        return log;
    };
    (void)makeLog("first");
    RecordingDataLog* second = makeLog("second");
    ASSERT_EQ(VromiPersistentDataLog::get_Instance(), second);

    cache->SetValue("score", VromiPersistentDataCache::Box(1));
    cache->SetValue("score", VromiPersistentDataCache::Box(2));
    cache->Remove("score");
    cache->Remove("score");  // an absent key reports nothing
    EXPECT_EQ(lines, (std::vector<std::string>{"second added score=1", "second changed score=2",
                                               "second removed score=2"}));

    // Nothing takes over from a destroyed log: the earlier one stays silent.
    engine::Object::DestroyImmediate(second->get_gameObject());
    lines.clear();
    cache->SetValue("score", VromiPersistentDataCache::Box(3));
    EXPECT_EQ(VromiPersistentDataLog::get_Instance(), nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(VromiPersistentDataCacheTest, TheCacheIsOneObjectKeptAcrossLevelLoads) {
    EXPECT_EQ(VromiPersistentDataCache::get_Instance(), cache);
    EXPECT_TRUE(VromiPersistentDataCache::get_Exists());
}

}  // namespace
