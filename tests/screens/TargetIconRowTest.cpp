/*
 * Checks how a row of target icons places, sorts and refreshes its icons. The row copies an icon
 * prefab for each placeholder or actor and puts the copies on a layout made for their number, or
 * in a line with equal steps. Actor icons are sorted again whenever actors are added, and an icon
 * keeps working after its actor has been destroyed. The fixture owns the animal definitions,
 * because actors are given raw pointers to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/AnimalActor.h"
#include "app/EventScheduler.h"
#include "common/EngineFixture.h"
#include "content/AssetReference.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "screens/TargetIconRow.h"

namespace {

using game::AnimalActor;
using game::TargetIcon;
using game::TargetIconRow;

// A row whose icon prefab has marks but no model anchor, so no model loads.
class TargetIconRowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scheduler has to exist before any icon is made: it carries the broadcasts that tell
        // an icon its actor has left play.
        engine::GameObject::Create("Events")->AddComponent<game::EventScheduler>();
        engine::GameObject* prefab = engine::GameObject::Create("IconPrefab");
        prefab->SetActive(false);
        auto* icon = prefab->AddComponent<TargetIcon>();
        // The mark is a child of the prefab, so each copied icon gets a mark of its own and
        // switching one leaves the others alone.
        icon->doneMark = engine::GameObject::Create("Done");
        icon->doneMark->get_transform()->SetParent(prefab->get_transform());
        row = engine::GameObject::Create("Row")->AddComponent<TargetIconRow>();
        row->iconPrefab = prefab;
        deer = std::make_shared<game::AnimalDefinition>();
        deer->set_Id("deer");
        boar = std::make_shared<game::AnimalDefinition>();
        boar->set_Id("boar");
    }

    AnimalActor* MakeActor(const std::shared_ptr<game::AnimalDefinition>& definition, const std::string& name) {
        auto* actor = engine::GameObject::Create(name)->AddComponent<AnimalActor>();
        actor->set_Definition(definition.get());
        return actor;
    }
    [[nodiscard]] std::vector<std::string> Order() const {
        std::vector<std::string> names;
        // Names are read through each icon's actor, so this helper can be used only while all of
        // those actors exist; get_Actor returns null for a destroyed one.
        for (const auto& icon : row->get_Icons()) names.push_back(icon->get_Actor()->get_gameObject()->get_name());
        return names;
    }

    TargetIconRow* row = nullptr;
    std::shared_ptr<game::AnimalDefinition> deer;
    std::shared_ptr<game::AnimalDefinition> boar;
};

TEST_F(TargetIconRowTest, IconsSitOnTheLayoutForTheirCountElseInASpacedRow) {
    game::AssetReference asset("Icons/Deer");
    // The layout for n icons is entry n - 1. Two entries cover one and two icons, so three icons
    // fall back to the spaced row at x = 0, 40 and 80.
    row->layouts.resize(2);
    row->AddPlaceholderIcons(&asset, 3, false);
    ASSERT_EQ(row->get_Icons().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* transform = row->get_Icons()[static_cast<std::size_t>(i)]->get_transform();
        EXPECT_EQ(transform->get_parent(), row->get_transform());
        EXPECT_FLOAT_EQ(transform->get_localPosition().x, 40.0f * static_cast<float>(i));
    }

    TargetIconRow* laidOut = engine::GameObject::Create("Row2")->AddComponent<TargetIconRow>();
    laidOut->iconPrefab = row->iconPrefab;
    // Now entry 2 exists and serves exactly three icons, one for each of its anchors.
    laidOut->layouts.resize(3);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* anchor = engine::GameObject::Create("Anchor" + std::to_string(i));
        // The anchors are scaled by 2 while the icons are expected to have a local scale of 1, so
        // an icon takes on its anchor's size instead of cancelling it out.
        anchor->get_transform()->set_localScale({2.0f, 2.0f, 2.0f});
        laidOut->layouts[2].anchors.emplace_back(anchor->get_transform());
    }
    laidOut->AddPlaceholderIcons(&asset, 3, true);
    for (int i = 0; i < 3; ++i) {
        const TargetIcon* icon = laidOut->get_Icons()[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(icon->get_transform()->get_parent(), laidOut->layouts[2].anchors[static_cast<std::size_t>(i)].get());
        EXPECT_FLOAT_EQ(icon->get_transform()->get_localScale().x, 1.0f);
        EXPECT_TRUE(icon->get_IsDone());
        EXPECT_TRUE(icon->doneMark->get_activeSelf());
    }

    // no icons for a count of 0 or without an asset; each icon took a serial
    const int next = TargetIcon::get_NextSerial();
    laidOut->AddPlaceholderIcons(&asset, 0, false);
    laidOut->AddPlaceholderIcons(nullptr, 2, false);
    EXPECT_EQ(laidOut->get_Icons().size(), 3u);
    EXPECT_EQ(TargetIcon::get_NextSerial(), next);
    EXPECT_EQ(laidOut->get_Icons()[2]->get_Serial(), next - 1);
}

TEST_F(TargetIconRowTest, ActorIconsSortByKindThenDeadThenSpottedThenCreation) {
    AnimalActor* deerA = MakeActor(deer, "deerA");
    AnimalActor* deerB = MakeActor(deer, "deerB");
    AnimalActor* deerDead = MakeActor(deer, "deerDead");
    AnimalActor* boarA = MakeActor(boar, "boarA");
    AnimalActor* deerSpotted = MakeActor(deer, "deerSpotted");
    // The actors get a frame before one is killed and another is spotted.
    Step();
    deerDead->Die(false, nullptr);
    deerSpotted->MarkSpotted(true);
    const std::vector<AnimalActor*> actors = {deerA, nullptr, deerB, deerDead, boarA, deerSpotted};
    row->AddActorIcons(&actors);  // the missing element is passed over
    // The boar comes first although it was the fifth element, so kind outweighs the rest. Among
    // the deer the dead one leads, then the spotted one, and deerA and deerB keep the order in
    // which they were made.
    EXPECT_EQ(Order(), (std::vector<std::string>{"boarA", "deerDead", "deerSpotted", "deerA", "deerB"}));
    for (std::size_t i = 0; i < row->get_Icons().size(); ++i)
        EXPECT_FLOAT_EQ(row->get_Icons()[i]->get_transform()->get_localPosition().x, 40.0f * static_cast<float>(i));
}

TEST_F(TargetIconRowTest, AGoneActorKeepsCreationOrderAndItsIconCountsAsDone) {
    AnimalActor* deerA = MakeActor(deer, "deerA");
    AnimalActor* boarA = MakeActor(boar, "boarA");
    Step();
    const std::vector<AnimalActor*> first = {deerA};
    row->AddActorIcons(&first);
    // Destroyed at once, so the actor is already gone when the second call sorts the row again.
    engine::Object::DestroyImmediate(deerA->get_gameObject());
    const std::vector<AnimalActor*> second = {boarA};
    row->AddActorIcons(&second);
    ASSERT_EQ(row->get_Icons().size(), 2u);
    // By kind the boar would move ahead of the deer, as in the test above. The gone actor has no
    // kind left to compare, so its icon keeps the earlier place.
    EXPECT_EQ(row->get_Icons()[0]->get_Actor(), nullptr);
    EXPECT_EQ(row->get_Icons()[1]->get_Actor(), boarA);
    row->get_Icons()[0]->Refresh();
    EXPECT_TRUE(row->get_Icons()[0]->get_IsDone());
}

TEST_F(TargetIconRowTest, AnActorLeavingPlayShowsItsIconsRemovedMarkAndKeepsItFromCountingAsDone) {
    // The mark is added to the prefab before the row copies it, since icons made earlier would not
    // have one.
    auto* prefabIcon = row->iconPrefab->GetComponent<TargetIcon>();
    prefabIcon->removedMark = engine::GameObject::Create("Removed");
    prefabIcon->removedMark->get_transform()->SetParent(row->iconPrefab->get_transform());
    AnimalActor* deerA = MakeActor(deer, "deerA");
    AnimalActor* boarA = MakeActor(boar, "boarA");
    Step();
    const std::vector<AnimalActor*> actors = {deerA};
    row->AddActorIcons(&actors);
    TargetIcon* icon = row->get_Icons()[0].get();
    // The prefab is inactive, so the icon is switched on before the broadcasts are sent.
    icon->get_gameObject()->SetActive(true);
    engine::GameObject* removed = icon->removedMark.get();
    ASSERT_NE(removed, nullptr);
    EXPECT_FALSE(removed->get_activeSelf());

    auto* events = game::EventScheduler::get_Instance();
    events->BroadcastActorStateChanged(boarA);  // another actor leaving
    EXPECT_FALSE(removed->get_activeSelf());
    events->BroadcastPropDestroyed(deerA);  // a prop's end is not the actor's
    EXPECT_FALSE(removed->get_activeSelf());
    events->BroadcastActorStateChanged(deerA);
    EXPECT_TRUE(removed->get_activeSelf());

    // An icon whose actor is gone counts as done in the test above. Here the removed mark was
    // shown first, and that keeps Refresh from counting it.
    engine::Object::DestroyImmediate(deerA->get_gameObject());
    icon->Refresh();
    EXPECT_FALSE(icon->get_IsDone());
}

}  // namespace
