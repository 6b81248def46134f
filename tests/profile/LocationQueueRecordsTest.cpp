/*
 * Checks the store that keeps one queue of content ids per location. Items go in as raw pointers
 * and are recorded by id in queue order, and a later Store for the same location replaces the
 * earlier list. The same rules are then checked through a profile's own store after a trip through
 * its text form.
 */
#include "profile/LocationQueueRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ScriptableObject.h"
#include "gamedata/ContentDefinition.h"
#include "profile/PlayerProfile.h"

namespace {

// The returned pointer owns the item, so a test must hold it while passing the raw pointer to
// Store.
std::shared_ptr<game::ContentDefinition> Item(const std::string& id) {
    auto item = engine::ScriptableObject::CreateInstance<game::ContentDefinition>();
    item->set_Id(id);
    return item;
}

TEST(LocationQueueRecords, EachLocationKeepsItsLatestQueueAndAnEmptyQueueStays) {
    const auto a = Item("a");
    const auto b = Item("b");
    game::LocationQueueRecords queues;
    EXPECT_EQ(queues.GetRecord("forest"), nullptr);
    queues.Store("forest", {a.get(), nullptr, b.get()});  // an item gone meanwhile is skipped
    queues.Store("canyon", {});
    ASSERT_NE(queues.GetRecord("forest"), nullptr);
    EXPECT_EQ(queues.GetRecord("forest")->get_ContentIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queues.GetRecord("forest")->get_LocationId(), "forest");
    ASSERT_NE(queues.GetRecord("canyon"), nullptr);
    EXPECT_TRUE(queues.GetRecord("canyon")->get_ContentIds().empty());
    queues.Store("forest", {b.get()});
    EXPECT_EQ(queues.GetRecord("forest")->get_ContentIds(), std::vector<std::string>{"b"});

    // Saved with the profile and read back.
    game::PlayerProfile profile;
    // b comes before a here, so the text form is shown to keep queue order and not to sort by id.
    profile.get_KeyedRecords().Store("forest", {b.get(), a.get()});
    profile.get_KeyedRecords().Store("canyon", {});
    game::PlayerProfile copy;
    copy.ReadText(profile.WriteText(false));
    ASSERT_NE(copy.get_KeyedRecords().GetRecord("forest"), nullptr);
    EXPECT_EQ(copy.get_KeyedRecords().GetRecord("forest")->get_ContentIds(), (std::vector<std::string>{"b", "a"}));
    ASSERT_NE(copy.get_KeyedRecords().GetRecord("canyon"), nullptr);
    EXPECT_TRUE(copy.get_KeyedRecords().GetRecord("canyon")->get_ContentIds().empty());
}

}  // namespace
