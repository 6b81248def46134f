/*
 * Checks how the option ids unlocked in a player's profile become the options of weapon slot 17.
 * Each test starts from freshly written tables and a new profile registered as the current one; a
 * grant, a refresh, a validation, reading a profile or a debug button then rebuilds the slot on
 * the owned guns. Database, profile and content tracker are reached through static instances, so
 * tear-down clears them. A test that replaces the option table must forget the loaded assets and
 * then reload all tables, in that order. The last two tests follow an option's texture to a
 * projector.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "common/DataAssetDocuments.h"
#include "debug/DebugOptionBool.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Projector.h"
#include "engine/Texture2D.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "engine/Resources.h"
#include "weapons/WeaponCollection.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponSlotHelper.h"

namespace {

using game::GameDatabase;
using game::PlayerProfile;
using game::WeaponSlotHelper;

// Two guns with a scope slot each and option records for the ids 2, 3 and 7.
class WeaponSlotHelperTest : public EngineFixture {
protected:
    // The assets folder is made after the engine's data folder, which it replaces.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        // Records left by an earlier test must go before the tables are loaded from the new
        // folder.
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Weapons", "Weapons"}, {"ProjectorTextures", "ProjectorTextures"}}));
        assets->WriteResource("GameData/Weapons",
                             DataAssetDocument("WeaponDefinition",
                                               {{{"id", "rifle"}, {"weaponClass", "1"}},
                                                {{"id", "scope_a"}, {"category", "4"}, {"partKind", "2"}},
                                                {{"id", "scope_b"}, {"category", "4"}, {"partKind", "2"}},
                                                {{"id", "bow"}, {"weaponClass", "3"}}}));
        // Option 2 names a texture that exists, 3 one that does not, 7 none.
        assets->WriteResource("GameData/ProjectorTextures",
                             DataAssetDocument("ProjectorTextureRecord",
                                               {{{"id", WeaponSlotHelper::OptionKey(2)}, {"textureName", "Decals/star"}},
                                                {{"id", WeaponSlotHelper::OptionKey(3)}, {"textureName", "Decals/none"}},
                                                {{"id", WeaponSlotHelper::OptionKey(7)}}}));
        // The image has to be a real PNG for the load to succeed, so a 2 by 2 texture is encoded
        // for it.
        const std::vector<std::uint8_t> png = engine::Texture2D(2, 2).EncodeToPNG();
        assets->Write("Resources/Decals/star.png", std::string(png.begin(), png.end()));
        // Comes after the last write and before the tables load, so that nothing read earlier is
        // served in place of the new files.
        TempAssets::ForgetLoaded();
        {
            const LogCapture missingTables;  // the other tables stay empty
            GameDatabase::get_Instance().LoadAllTables();
        }
        // The registered pointer refers to a member of the fixture, so tear-down has to clear it
        // before the fixture goes.
        PlayerProfile::SetInstance(&profile);
    }
    // The static instances are cleared while the engine is still up, and the folder is removed
    // last.
    void TearDown() override {
        game::WeaponContentTracker::ClearInstance();
        PlayerProfile::SetInstance(nullptr);
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        EngineFixture::TearDown();
        assets.reset();
    }

    // Gives the gun's generated slot, or null while it has no options. The id must name a loaded
    // record, because the lookup's result is dereferenced directly.
    [[nodiscard]] static game::WeaponModuleSlot* Slot17(const char* weaponId) {
        return GameDatabase::get_Instance().GetWeapon(weaponId)->GetModuleSlot(17);
    }
    // Reads the option ids back in slot order: a generated option carries its id as its minimum
    // range. A gun without the slot gives an empty list.
    [[nodiscard]] static std::vector<int> Slot17Numbers(const char* weaponId) {
        std::vector<int> numbers;
        if (const game::WeaponModuleSlot* slot = Slot17(weaponId))
            for (const game::WeaponDefinition* option : slot->EnumerateOptions()) numbers.push_back(option->get_RangeMin());
        return numbers;
    }

    std::unique_ptr<TempAssets> assets;
    PlayerProfile profile;
};

TEST_F(WeaponSlotHelperTest, AGrantAddsTheParsedIdsAndRebuildsEveryOwnedGun) {
    game::WeaponCollection& owned = profile.get_OwnedWeapons();
    (void)owned.AddWeapon("rifle");
    (void)owned.AddWeapon("bow");
    // The text is split at commas and trimmed. The empty entry and x are no numbers, 2000 lies
    // outside the range and +2 reads as 2, which leaves 3, 7 and 2 in the order given.
    WeaponSlotHelper::GrantSlot17Options("3, 7,,x,2000, +2");
    EXPECT_EQ(profile.get_Numbers(), (std::vector<std::int32_t>{3, 7, 2}));
    for (const char* id : {"rifle", "bow"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Slot17Numbers(id), (std::vector<int>{3, 7, 2}));
        // The selection is an index into the slot, not an id: index 2 is the third option, which
        // here happens to have id 2 as well.
        EXPECT_EQ(owned.GetUnlocked(id, 17), 2) << "the newest option is selected";
        const game::WeaponDefinition* blank = GameDatabase::get_Instance().GetWeapon(id)->GetDefaultModuleOfSlot(17);
        ASSERT_NE(blank, nullptr);
        // The blank part carries -1, which cannot be confused with an option, since ids start at
        // 0.
        EXPECT_EQ(blank->get_RangeMin(), -1);
        EXPECT_EQ(Slot17(id)->GetOption(0)->get_ModelKey(), WeaponSlotHelper::kGeneratedModelKey);
    }
    // -1 means nothing is unlocked. Slot 4 of the rifle has two options in the table, but a grant
    // does not touch it.
    EXPECT_EQ(owned.GetUnlocked("rifle", 4), -1) << "other slots stay";
}

TEST_F(WeaponSlotHelperTest, EachOwnedGunShowsTheUnlockedIdsUpToTheFirstWithoutARecordAndSelectsTheNewest) {
    // This table adds ids 0 and 1000, so that the ends of the range can be shown, and still has no
    // record for 5 and 6.
    assets->WriteResource("GameData/ProjectorTextures",
                          DataAssetDocument("ProjectorTextureRecord", {{{"id", WeaponSlotHelper::OptionKey(0)}},
                                                                       {{"id", WeaponSlotHelper::OptionKey(2)}},
                                                                       {{"id", WeaponSlotHelper::OptionKey(3)}},
                                                                       {{"id", WeaponSlotHelper::OptionKey(7)}},
                                                                       {{"id", WeaponSlotHelper::OptionKey(1000)}}}));
    TempAssets::ForgetLoaded();
    {
        const LogCapture missingTables;
        GameDatabase::get_Instance().LoadAllTables();
    }
    struct Case {
        const char* name;
        std::vector<std::int32_t> unlocked;
        std::vector<int> shown;  // slot 17's options after the blank default part
        // An index into shown, or -1 when the slot has no options.
        int selected;
        bool warned;  // the first id without a record is named in the log
    };
    // For 3, 5, 7 the slot stops at 5, so 7 is not shown although it has a record, and the
    // selection is index 0. The order shown is that of unlocking, not of size.
    const Case cases[] = {
        {"none", {}, {}, -1, false},
        {"in order", {3, 7, 2}, {3, 7, 2}, 2, false},
        {"a gap without a record ends the slot", {3, 5, 7}, {3}, 0, true},
        {"a last id without a record", {3, 7, 5}, {3, 7}, 1, true},
        {"only ids without records", {5, 6}, {}, -1, true},
        {"the ends of the range", {1000, 0}, {1000, 0}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            const LogCapture missingTables;
            GameDatabase::get_Instance().LoadAllTables();  // fresh records: slot 17 only ever grows
        }
        PlayerProfile fresh;
        // The refresh works on the registered profile, so the fresh one takes the place of the
        // fixture's. The fixture's is put back at the end of the round, before the fresh one goes
        // out of scope.
        PlayerProfile::SetInstance(&fresh);
        (void)fresh.get_OwnedWeapons().AddWeapon("rifle");
        (void)fresh.get_OwnedWeapons().AddWeapon("bow");
        for (const std::int32_t id : c.unlocked) fresh.AddUnlockedOption(id);
        // Starts after the tables are loaded, so that messages about absent tables are not
        // mistaken for the one about an id.
        const LogCapture log;
        WeaponSlotHelper::RefreshSlot17();
        for (const char* id : {"rifle", "bow"}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Slot17Numbers(id), c.shown);
            EXPECT_EQ(fresh.get_OwnedWeapons().GetUnlocked(id, 17), c.selected);
        }
        EXPECT_EQ(fresh.get_Numbers(), c.unlocked) << "ids without records stay unlocked";
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "has no option record"), c.warned) << log.Dump();
        PlayerProfile::SetInstance(&profile);
    }
}

TEST_F(WeaponSlotHelperTest, AKnownIdLeavesTheProfileUnchangedAndEmptyTextDoesNothing) {
    (void)profile.get_OwnedWeapons().AddWeapon("rifle");
    WeaponSlotHelper::GrantSlot17Options("7");
    EXPECT_TRUE(profile.get_IsDirty());
    // The flag is cleared by hand so that the next two grants are measured alone: 7 is already
    // unlocked and the empty text holds no id, so neither may set it again.
    profile.set_IsDirty(false);
    WeaponSlotHelper::GrantSlot17Options(" 7 ");
    WeaponSlotHelper::GrantSlot17Options("");
    EXPECT_FALSE(profile.get_IsDirty());
    EXPECT_EQ(profile.get_Numbers(), (std::vector<std::int32_t>{7}));
    EXPECT_EQ(profile.get_OwnedWeapons().GetUnlocked("rifle", 17), 0);
}

TEST_F(WeaponSlotHelperTest, ValidateRebuildsSlot17BeforeClamping) {
    game::WeaponCollection& owned = profile.get_OwnedWeapons();
    (void)owned.AddWeapon("rifle");
    (void)owned.AddWeapon("unknown");  // no record: left alone
    // With no ids unlocked the rebuild still supplies the blank default part, and the selection
    // stays at -1.
    owned.Validate();
    EXPECT_TRUE(Slot17Numbers("rifle").empty()) << "no ids: only the blank default part";
    EXPECT_NE(GameDatabase::get_Instance().GetWeapon("rifle")->GetDefaultModuleOfSlot(17), nullptr);
    EXPECT_EQ(owned.GetUnlocked("rifle", 17), -1);

    profile.AddUnlockedOption(2);
    profile.AddUnlockedOption(3);
    // Index 5 is past the end of the slot that ids 2 and 3 will give, whose last index is 1.
    // Clamping before the rebuild would measure it against a slot without options.
    owned.SetInstalled("rifle", 17, 5);
    owned.Validate();
    EXPECT_EQ(Slot17Numbers("rifle"), (std::vector<int>{2, 3}));
    EXPECT_EQ(owned.GetInstalled("rifle", 17), 1) << "clamped to the rebuilt slot";
    EXPECT_EQ(owned.GetUnlocked("rifle", 17), 1);
}

TEST_F(WeaponSlotHelperTest, ReadingACreatedProfileRebuildsSlot17) {
    (void)profile.get_OwnedWeapons().AddWeapon("bow");
    profile.AddUnlockedOption(7);
    profile.AddUnlockedOption(2);
    std::string text;
    // Writes the profile out and joins its entries again with the created entry forced to True, so
    // that the text reads back as that of a created profile.
    for (const auto& entry : game::Ser::SerializableObject::ParseEntries(profile.WriteText(false)))
        text += (text.empty() ? "" : ",") + entry.key + "=" + (entry.key == "created" ? "True" : entry.value);
    // Adding ids does not build the slot by itself, so the options found later must come from
    // reading the text.
    ASSERT_EQ(Slot17("bow"), nullptr);
    PlayerProfile read;
    // Registered before the text is read, because the rebuild goes by the current profile. The
    // fixture's profile is put back before this local one ends.
    PlayerProfile::SetInstance(&read);
    read.ReadText(text);
    EXPECT_EQ(Slot17Numbers("bow"), (std::vector<int>{7, 2}));
    EXPECT_EQ(read.get_OwnedWeapons().GetUnlocked("bow", 17), 1);
    PlayerProfile::SetInstance(&profile);
}

TEST_F(WeaponSlotHelperTest, TheUnlockAllButtonUnlocksTheLeadingIdsWithRecords) {
    (void)profile.get_OwnedWeapons().AddWeapon("rifle");
    profile.AddUnlockedOption(3);
    // The walk starts at id 0 and ends at the first id without a record, so with records for 2, 3
    // and 7 it ends at once.
    game::AppRoot::DebugUnlockAllNumbered();
    EXPECT_EQ(profile.get_Numbers(), (std::vector<std::int32_t>{3})) << "id 0 has no record: nothing more";

    assets->WriteResource("GameData/ProjectorTextures",
                          DataAssetDocument("ProjectorTextureRecord", {{{"id", WeaponSlotHelper::OptionKey(0)}},
                                                                       {{"id", WeaponSlotHelper::OptionKey(1)}},
                                                                       {{"id", WeaponSlotHelper::OptionKey(3)}}}));
    TempAssets::ForgetLoaded();
    {
        const LogCapture missingTables;
        GameDatabase::get_Instance().LoadAllTables();
    }
    // The cast relies on debug option 17 being a boolean one. This 17 is an index into the debug
    // options, not the weapon slot.
    auto& button = static_cast<game::DebugOptionBool&>(game::AppRoot::GetDebugOption(17));
    ASSERT_FALSE(button.get_BoolValue());
    button.set_Value(true);
    EXPECT_FALSE(button.get_BoolValue()) << "a button turns itself off again";
    // 0 and 1 are added behind the 3 already there, and the walk ends at 2, which has no record.
    // The newest, id 1, sits at index 2.
    EXPECT_EQ(profile.get_Numbers(), (std::vector<std::int32_t>{3, 0, 1}));
    EXPECT_EQ(Slot17Numbers("rifle"), (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(profile.get_OwnedWeapons().GetUnlocked("rifle", 17), 2);

    // A second press acts again: the next id with a record is unlocked too.
    assets->WriteResource("GameData/ProjectorTextures",
                          DataAssetDocument("ProjectorTextureRecord", {{{"id", WeaponSlotHelper::OptionKey(0)}},
                                                                       {{"id", WeaponSlotHelper::OptionKey(1)}},
                                                                       {{"id", WeaponSlotHelper::OptionKey(2)}}}));
    TempAssets::ForgetLoaded();
    {
        const LogCapture missingTables;
        GameDatabase::get_Instance().LoadAllTables();
    }
    button.set_Value(true);
    EXPECT_FALSE(button.get_BoolValue());
    // 2 joins at the end and the walk stops at 3, which has no record in this table but stays
    // unlocked.
    EXPECT_EQ(profile.get_Numbers(), (std::vector<std::int32_t>{3, 0, 1, 2}));
}

TEST_F(WeaponSlotHelperTest, WithoutAProfileNothingHappens) {
    PlayerProfile::SetInstance(nullptr);
    WeaponSlotHelper::GrantSlot17Options("3");
    WeaponSlotHelper::RefreshSlot17();
    // The fixture's profile still exists but is no longer registered, so neither call may reach it
    // or build a slot.
    EXPECT_EQ(Slot17("rifle"), nullptr);
    EXPECT_TRUE(profile.get_Numbers().empty());
}

TEST_F(WeaponSlotHelperTest, TheOptionsTextureGoesOnTheGunsProjector) {
    struct Case {
        const char* name;
        int option;
        bool textured;
        bool enabled;
    };
    // Whether the record names a texture decides if the projector is on; whether that texture
    // loads decides if the material gets one. Option 3 shows the difference: it names an absent
    // file, so the projector stays on without a texture.
    const Case cases[] = {{"a loading texture", 2, true, true},
                          {"a texture that does not load", 3, false, true},
                          {"a record without a texture name", 7, false, false},
                          {"no record", 9, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* gun = engine::GameObject::Create("Gun");
        auto* projector = gun->AddComponent<engine::Projector>();
        // Each case has its own material, so a texture from the case before cannot be seen. It
        // outlives the gun, which is destroyed before the round ends. The cast gives the null its
        // shader type.
        auto material = std::make_unique<engine::Material>(static_cast<engine::Shader*>(nullptr));
        projector->set_material(material.get());
        WeaponSlotHelper::ApplyProjectorTexture(gun, c.option);
        engine::Texture* texture = material->GetTexture(WeaponSlotHelper::kProjectorTextureProperty);
        EXPECT_EQ(texture != nullptr, c.textured);
        if (c.textured) {
            EXPECT_EQ(texture->get_name(), "star");
        }
        EXPECT_EQ(projector->get_enabled(), c.enabled);
        engine::Object::DestroyImmediate(gun);
    }
    WeaponSlotHelper::ApplyProjectorTexture(nullptr, 2);
    engine::GameObject* bare = engine::GameObject::Create("Bare gun");
    WeaponSlotHelper::ApplyProjectorTexture(bare, 2);  // no projector: nothing
    engine::GameObject* unpainted = engine::GameObject::Create("Gun without material");
    auto* projector = unpainted->AddComponent<engine::Projector>();
    // This projector has no material to take the texture: the error is logged and the projector
    // stays enabled.
    const LogCapture log;
    WeaponSlotHelper::ApplyProjectorTexture(unpainted, 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no material"));
    EXPECT_TRUE(projector->get_enabled());
    engine::Object::DestroyImmediate(bare);
    engine::Object::DestroyImmediate(unpainted);
}

// A slot-17 part loaded for a gun gets its option's texture on its projector
// before the caller sees it.
TEST_F(WeaponSlotHelperTest, ALoadedSlot17PartShowsItsOptionOnItsProjector) {
    assets->Write(std::string("Resources/") + WeaponSlotHelper::kGeneratedModelKey + ".prefab.json",
                  R"({"objects": [{"id": 1, "name": "Decal", "components": [
            {"id": 2, "type": "engine.Transform"}, {"id": 3, "type": "engine.Projector"}]}]})");
    TempAssets::ForgetLoaded();
    // Loading the prefab here gives the test the object that the loaded parts are copied from, so
    // a material set on it reaches each copy.
    auto* prefab = dynamic_cast<engine::GameObject*>(engine::Resources::Load(WeaponSlotHelper::kGeneratedModelKey));
    ASSERT_NE(prefab, nullptr);
    engine::Material material(static_cast<engine::Shader*>(nullptr));
    prefab->GetComponent<engine::Projector>()->set_material(&material);
    (void)profile.get_OwnedWeapons().AddWeapon("rifle");
    // The grant puts option 2 at index 0 and option 7 at index 1, the indexes used by the cases
    // below.
    WeaponSlotHelper::GrantSlot17Options("2,7");
    game::WeaponRecord* rifle = GameDatabase::get_Instance().GetWeapon("rifle");
    struct Case {
        const char* name;
        int index;
        bool textured;
        bool enabled;
    };
    const Case cases[] = {{"option 2 names a texture", 0, true, true}, {"option 7 names none", 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copies share one material, so the texture of the first case would otherwise still be
        // there in the second.
        material.SetTexture(WeaponSlotHelper::kProjectorTextureProperty, nullptr);
        engine::GameObject* loaded = nullptr;
        bool enabledWhenHanded = true;
        // The callback has to run before the call returns, since the checks right after it need
        // the object it hands over.
        ASSERT_TRUE(game::WeaponContentTracker::get_Instance().LoadPartObject(
            rifle, 17, c.index, [&](engine::GameObject* object, game::WeaponDefinition* part) {
                loaded = object;
                EXPECT_EQ(part, Slot17("rifle")->GetOption(c.index));
                // Sampled inside the callback, because a check after the call could not tell
                // whether the projector was set before or after the hand-over.
                if (object != nullptr) enabledWhenHanded = object->GetComponent<engine::Projector>()->get_enabled();
            }));
        ASSERT_NE(loaded, nullptr);
        // The object is destroyed at the end of the round, so it has to be a copy and not the
        // prefab that the next case needs.
        EXPECT_NE(loaded, prefab);
        EXPECT_EQ(material.GetTexture(WeaponSlotHelper::kProjectorTextureProperty) != nullptr, c.textured);
        EXPECT_EQ(enabledWhenHanded, c.enabled);
        engine::Object::DestroyImmediate(loaded);
    }
    // The prefab may stay loaded after this test, while the material is a local that ends here.
    prefab->GetComponent<engine::Projector>()->set_material(nullptr);
}

}  // namespace
