/*
 * Checks when hider components switch off the objects they list, depending on profile flags, held
 * ids or the tutorial debug option. Most cases go through Run, which builds a hider over two
 * badges, lets one frame start it and reports which badges became inactive. The hiders take their
 * answers from the current PlayerProfile and from an application-wide option, so both have to be
 * set before Run. The last tests cover the profile's required-id test and the same components read
 * from a prefab.
 */
#include "store/ObjectHider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "profile/PlayerProfile.h"
#include "store/RequiredIdMarker.h"

namespace {

using game::ObjectHider;
using game::PlayerProfile;

class ObjectHiderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Hints have to be on for most cases: with hints off a flag hider leaves its objects
        // visible, whatever the flags say.
        profile.set_HintsEnabled(true);
        PlayerProfile::SetInstance(&profile);
    }
    void TearDown() override {
        // The instance is a plain pointer to the fixture's member, so it is cleared before that
        // member is destroyed.
        PlayerProfile::SetInstance(nullptr);
        // The option belongs to the application and not to a test; left on, it would make the
        // debug hider hide in later tests.
        game::AppRoot::get_TutorialDebugOption().SetValue(false, false);
        EngineFixture::TearDown();
        assets.reset();  // after the engine, whose objects read the assets' folders
    }

    // A hider of type T, set up by `configure` while its object is inactive, over
    // two badges (and a null entry between them); started by one frame.
    template <class T, class Configure>
    std::vector<bool> Run(Configure configure) {
        std::vector<engine::GameObject*> badges = {engine::GameObject::Create("BadgeA"),
                                                   engine::GameObject::Create("BadgeB")};
        engine::GameObject* object = engine::GameObject::Create("Hider");
        // On an active object the component would wake inside AddComponent, before its keys and
        // objects are filled in.
        object->SetActive(false);
        T* hider = object->AddComponent<T>();
        // The null in the middle has to be skipped without ending the loop, otherwise the second
        // badge would stay visible.
        hider->objects = {badges[0], nullptr, badges[1]};
        configure(*hider);
        object->SetActive(true);
        Step(1);
        // True stands for hidden, the reverse of activeSelf, so the result compares directly with
        // kHidden and kShown.
        return {!badges[0]->get_activeSelf(), !badges[1]->get_activeSelf()};
    }

    PlayerProfile profile;
    // Filled by the prefab test alone; for the others the reset in TearDown does nothing.
    std::unique_ptr<TempAssets> assets;
};

const std::vector<bool> kHidden = {true, true};
const std::vector<bool> kShown = {false, false};

TEST_F(ObjectHiderTest, TheBaseHiderNeverHides) {
    EXPECT_EQ(Run<ObjectHider>([](ObjectHider&) {}), kShown);
}

TEST_F(ObjectHiderTest, FlagHidersHideWhileNoneOfTheirFlagsIsSet) {
    struct Case {
        const char* name;
        std::string flagKey;
        std::vector<std::string> flagKeys;
        std::vector<std::string> setFlags;
        bool hintsOff;
        bool hides;
    };
    // Hiding needs three things at once: hints on, at least one key, and none of the keys set.
    // flagKey counts as one more entry of flagKeys, so with hint.map and hint.store as keys,
    // setting hint.map alone keeps the badges visible.
    const Case cases[] = {
        {"no key at all never hides", "", {}, {}, false, false},
        {"a single key not set", "hint.map", {}, {}, false, true},
        {"a single key set", "hint.map", {}, {"hint.map"}, false, false},
        {"the single key joins the list", "hint.map", {"hint.store"}, {"hint.map"}, false, false},
        {"one of the list set", "", {"hint.a", "hint.b"}, {"hint.b"}, false, false},
        {"none of the list set", "", {"hint.a", "hint.b"}, {"hint.c"}, false, true},
        {"hints off", "hint.map", {}, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile for each case, so that a flag set in one cannot decide the next.
        PlayerProfile fresh;
        fresh.set_HintsEnabled(!c.hintsOff);
        for (const std::string& key : c.setFlags) fresh.SetFlag(key, -1);
        PlayerProfile::SetInstance(&fresh);
        EXPECT_EQ(Run<game::ProfileFlagObjectHider>([&](game::ProfileFlagObjectHider& hider) {
                      hider.flagKey = c.flagKey;
                      hider.flagKeys = c.flagKeys;
                  }),
                  c.hides ? kHidden : kShown);
        // `fresh` ends with this pass of the loop, so the instance goes back to the fixture's
        // profile first.
        PlayerProfile::SetInstance(&profile);
    }
    PlayerProfile::SetInstance(nullptr);
    EXPECT_EQ(Run<game::ProfileFlagObjectHider>([](game::ProfileFlagObjectHider& h) { h.flagKey = "hint.map"; }),
              kShown)
        << "no profile";
}

TEST_F(ObjectHiderTest, IdHidersTestTheHeldIdsByMode) {
    profile.AddId("m1");
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        int mode;
        bool respectHints;
        bool hintsOff;
        bool hides;
    };
    // With only m1 held, mode 0 hides when all ids are held and mode 3 when at least one is
    // missing; mode 1 hides when none is held and mode 2 when at least one is. An empty list
    // counts as all held, so mode 0 hides and mode 2 does not. Any other mode leaves the objects
    // alone.
    const Case cases[] = {
        {"mode 0, all held", {"m1"}, 0, false, false, true},
        {"mode 0, one missing", {"m1", "m2"}, 0, false, false, false},
        {"mode 0, empty", {}, 0, false, false, true},
        {"mode 1, none held", {"m2", "m3"}, 1, false, false, true},
        {"mode 1, one held", {"m2", "m1"}, 1, false, false, false},
        {"mode 2, one held", {"m2", "m1"}, 2, false, false, true},
        {"mode 2, empty", {}, 2, false, false, false},
        {"mode 3, one missing", {"m1", "m2"}, 3, false, false, true},
        {"mode 3, all held", {"m1"}, 3, false, false, false},
        {"unknown mode", {"m1"}, 4, false, false, false},
        {"hints off, switch respected", {"m1"}, 0, true, true, false},
        {"hints off, switch ignored", {"m1"}, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is shared by the cases, so the switch is written each time and not only when
        // it goes off.
        profile.set_HintsEnabled(!c.hintsOff);
        EXPECT_EQ(Run<game::ProfileIdsObjectHider>([&](game::ProfileIdsObjectHider& hider) {
                      hider.ids = c.ids;
                      hider.mode = c.mode;
                      hider.respectHintsSwitch = c.respectHints;
                  }),
                  c.hides ? kHidden : kShown);
    }
}

TEST_F(ObjectHiderTest, TheDebugHiderFollowsTheTutorialSwitchAndNeverShowsAgain) {
    EXPECT_EQ(Run<game::DebugOptionObjectHider>([](game::DebugOptionObjectHider&) {}), kShown);
    // Set before the second Run, whose new hider then finds the option on in its first frame.
    game::AppRoot::get_TutorialDebugOption().SetValue(true, false);
    EXPECT_EQ(Run<game::DebugOptionObjectHider>([](game::DebugOptionObjectHider&) {}), kHidden);
}

TEST_F(ObjectHiderTest, TheRequiredIdTestAsksTheMarkersIdOnlyWithHintsOn) {
    EXPECT_TRUE(profile.PassesRequiredIdTest()) << "no marker";
    // The marker is never handed to the profile, which finds it by itself once it exists.
    auto* marker = engine::GameObject::Create("Required")->AddComponent<game::RequiredIdMarker>();
    EXPECT_TRUE(profile.PassesRequiredIdTest()) << "no id";
    marker->set_Id("m1");
    EXPECT_FALSE(profile.PassesRequiredIdTest());
    profile.AddId("m1");
    EXPECT_TRUE(profile.PassesRequiredIdTest());
    // m2 is not held, so with hints on this would fail just as m1 did before it was added. The
    // pass comes from the hints switch alone.
    marker->set_Id("m2");
    profile.set_HintsEnabled(false);
    EXPECT_TRUE(profile.PassesRequiredIdTest()) << "hints off";
}

TEST_F(ObjectHiderTest, APrefabSetsTheHidersKeysAndObjectsAndTheMarkersId) {
    assets = std::make_unique<TempAssets>();
    assets->Write("Resources/UI/TestHiders.prefab.json", R"({"objects": [{"id": 1, "name": "Menu", "components": [
        {"id": 2, "type": "ProfileFlagObjectHider", "fields": {"flagKey": "seen.map", "flagKeys": ["seen.shop"],
                                                               "objects": [{"ref": 10}]}},
        {"id": 3, "type": "DebugOptionObjectHider", "fields": {"objects": [{"ref": 20}]}},
        {"id": 4, "type": "RequiredIdMarker", "fields": {"id": "area_2"}}],
      "children": [{"id": 10, "name": "MapBadge", "components": []},
                   {"id": 20, "name": "DebugArrow", "components": []}]}]})");
    // Comes after the write, so that the load reads the new prefab.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestHiders");
    ASSERT_NE(prefab, nullptr);
    auto* menu = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(menu, nullptr);
    auto* flags = menu->GetComponent<game::ProfileFlagObjectHider>();
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->flagKey, "seen.map");
    // The hiders act when they start, so a frame has to pass before the badges are checked.
    Step(1);
    // Neither flag is set: the badge goes; the debug switch is off: the arrow stays.
    EXPECT_EQ(flags->flagKeys, (std::vector<std::string>{"seen.shop", "seen.map"}));
    EXPECT_FALSE(menu->get_transform()->Find("MapBadge")->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(menu->get_transform()->Find("DebugArrow")->get_gameObject()->get_activeSelf());
    ASSERT_NE(game::RequiredIdMarker::get_Instance(), nullptr);
    EXPECT_EQ(game::RequiredIdMarker::get_Instance()->get_Id(), "area_2");
    // The marker's id arrived from the prefab, and the profile does not hold area_2.
    EXPECT_FALSE(profile.PassesRequiredIdTest());
    engine::Object::DestroyImmediate(menu);
}

}  // namespace
