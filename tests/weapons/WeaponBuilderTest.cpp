/*
 * Checks that guns are assembled from table rows and prefabs: the model, its mounts, attachments,
 * selected parts, effects and clips, and the controller on top. One fixture writes tiny tables and
 * prefabs to a temporary folder, so that missing records, failed downloads and odd names can be
 * staged; the other runs the same builder over the shipped data. Builds are coroutines, so tests
 * start one, step frames and wait for its callback. Tables, content loader and content tracker are
 * statics, which makes the order of set-up and teardown matter.
 */
#include "common/ProjectPaths.h"
#include "weapons/WeaponBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoadScope.h"
#include "core/AnimationStateHelper.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "core/TransformUtils.h"
#include "engine/Animation.h"
#include "engine/AnimationState.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PartModelRecords.h"
#include "gamedata/WeaponRecord.h"
#include "presentation/BulletCamera.h"
#include "presentation/ImpactEffects.h"
#include "presentation/ViewEffectsManager.h"
#include "weapons/EffectPool.h"
#include "weapons/ModelAttachment.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/ScriptedContentEntry.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponMagazine.h"
#include "weapons/WeaponPartsDisplay.h"

namespace {

using game::RangedWeapon;
using game::TransformUtils;
using game::WeaponBuilder;
using game::WeaponBuildRequest;
using game::WeaponContentTracker;

// "gun": a model with an effect mount, an extra object, a muzzle-flash
// attachment and two grip options of slot 12 that have part models;
// "broken": a model whose prefab is missing; "bare": no model record.
class WeaponBuilderTest : public WeaponFixture {
protected:
    // Documents and prefabs have to be on disk before the loaded resources are forgotten and the
    // tables are read at the end. The builder comes last, once the data it reads is there.
    void SetUp() override {
        WeaponFixture::SetUp();
        assetsFolder = std::make_unique<TempAssets>();  // after the engine's data folder
        TempAssets& assets = *assetsFolder;
        game::GameDatabase::ResetInstance();
        WeaponContentTracker::ClearInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Weapons", "Weapons"},
                                                     {"WeaponModels", "WeaponModels"},
                                                     {"PartModels", "PartModels"},
                                                     {"MuzzleRecords", "MuzzleRecords"}}));
        // each part model is named by the record of its slot's kind
        assets.WriteResource("GameData/PartModels",
                             DataAssetDocument("PartModelRecord", {{{"key", "Parts/GripA"}, {"assetName", "Parts/GripA"}},
                                                                   {{"key", "Parts/GripB"}, {"assetName", "Parts/GripB"}}}));
        // GripB is listed both here and among the part models, because the tests use it in two
        // roles: as an option of slot 12 and as the muzzle part of a parts display.
        assets.WriteResource("GameData/MuzzleRecords",
                             DataAssetDocument("MuzzleRecord", {{{"key", "Parts/GripB"}, {"assetName", "Parts/GripB"}}}));
        // The grip rows have no gun id and follow the gun they belong to. The row of partKind 1 is
        // the default and is not counted as an option; the partKind 2 rows are, so grip_a is
        // option 0 and grip_b option 1. "bare" names a model key that has no row in WeaponModels.
        assets.WriteResource(
            "GameData/Weapons",
            DataAssetDocument("WeaponDefinition",
                              {{{"id", "gun"}, {"modelKey", "gun_model"}, {"magazineSize", "4"}},
                               {{"id", "grip_plain"}, {"partKind", "1"}, {"category", "12"}},
                               {{"id", "grip_a"}, {"partKind", "2"}, {"category", "12"}, {"modelKey", "Parts/GripA"}},
                               {{"id", "grip_b"}, {"partKind", "2"}, {"category", "12"}, {"modelKey", "Parts/GripB"}},
                               {{"id", "broken"}, {"modelKey", "broken_model"}},
                               {{"id", "bare"}, {"modelKey", "no_model"}},
                               {{"id", "plain"}, {"modelKey", "plain_model"}},
                               {{"id", "clipped"}, {"modelKey", "clipped_model"}},
                               {{"id", "nested"}, {"modelKey", "nested_model"}}}));
        // partName1 names the model prefab and partName2 the name given to the finished gun.
        // broken_model points at a prefab that is not written, so its record is found but its
        // content is not.
        assets.WriteResource("GameData/WeaponModels",
                             DataAssetDocument("WeaponModelDefinition",
                                               {{{"key", "gun_model"},
                                                 {"partName1", "Weapons/Gun"},
                                                 {"partName2", "Guns/Hunter"},
                                                 {"partName4", "Weapons/Flash"},
                                                 {"partName5", "Weapons/Extra"},
                                                 {"partName8", "Weapons/Flash"},
                                                 {"partName9", "Parts/GripA"},
                                                 {"partName13", "Weapons/Flash"}},
                                                {{"key", "broken_model"}, {"partName1", "Weapons/Missing"}},
                                                {{"key", "plain_model"},
                                                 {"partName1", "Weapons/Extra"},
                                                 {"partName2", "Plain/"},
                                                 {"partName4", "Weapons/Flash"}},
                                                {{"key", "clipped_model"}, {"partName1", "Weapons/Clipped"}},
                                                {{"key", "nested_model"}, {"partName1", "Weapons/Nested"}}}));
        // Each mount takes two ids, its own and the next for its transform, so the ids go up in
        // tens and stay clear of the 1 and 2 used by the root.
        assets.Write("Resources/Weapons/Gun.prefab.json", Prefab("Gun", R"([)" + Child(10, "Mount_Effect") + "," +
                                                                            Child(20, "Mount_Rail") + "," + Child(30, "Mount_Magazine") + "," +
                                                                            Child(40, "Mount_Muzzle") + "," +
                                                                            Child(50, "Mount_Projectile") + "]"));
        assets.Write("Resources/Weapons/Flash.prefab.json", Prefab("Flash", "[]"));
        // run-time clips "fire" and its alternate, and a drawn body
        assets.Write("Resources/Weapons/Clipped.prefab.json", R"({"objects": [{"id": 1, "name": "Clipped",
            "components": [{"id": 2, "type": "engine.Transform"},
                           {"id": 3, "type": "AnimationClipBuilder", "fields": {"clips": [
                               {"name": "fire", "length": 0.2, "wrapMode": "ClampForever", "events": []},
                               {"name": "alternate/alt_fire", "length": 0.2, "wrapMode": "ClampForever", "events": []}]}}],
            "children": [{"id": 10, "name": "Body", "components": [{"id": 11, "type": "engine.Transform"},
                                                                  {"id": 12, "type": "engine.MeshRenderer"}]}]}]})");
        // clips on a child object only, none on the model itself
        assets.Write("Resources/Weapons/Nested.prefab.json", R"({"objects": [{"id": 1, "name": "Nested",
            "components": [{"id": 2, "type": "engine.Transform"}],
            "children": [{"id": 10, "name": "Body", "components": [{"id": 11, "type": "engine.Transform"},
                {"id": 12, "type": "AnimationClipBuilder", "fields": {"clips": [
                    {"name": "fire", "length": 0.2, "wrapMode": "ClampForever", "events": []}]}}]}]}]})");
        assets.Write("Resources/Weapons/Extra.prefab.json", Prefab("Extra", "[]"));
        assets.Write("Resources/Parts/GripA.prefab.json", Prefab("GripA", "[]"));
        assets.Write("Resources/Parts/GripB.prefab.json", Prefab("GripB", "[]"));
        // Resources remembered from before the writes are dropped first, so that the tables come
        // from the documents above.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
        builder = engine::GameObject::Create("Builder")->AddComponent<WeaponBuilder>();
    }
    // The loading mode is put back because DownloadableGun changes it for the whole process. The
    // temporary folder goes last, after the base teardown, so it is still there while the rest is
    // taken down.
    void TearDown() override {
        WeaponContentTracker::ClearInstance();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
        WeaponFixture::TearDown();
        assetsFolder.reset();
    }

    // Makes one child object as prefab text. The name goes in unescaped, so it must not contain
    // quotes or backslashes.
    static std::string Child(int id, const std::string& name) {
        return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name +
               R"(", "components": [{"id": )" + std::to_string(id + 1) + R"(, "type": "engine.Transform"}]})";
    }
    // Wraps the children, given as a complete JSON array, in a single root object; pass "[]" for
    // none.
    static std::string Prefab(const std::string& name, const std::string& children) {
        return R"({"objects": [{"id": 1, "name": ")" + name +
               R"(", "components": [{"id": 2, "type": "engine.Transform"}], "children": )" + children + "}]}";
    }

    // Runs a build to its end (or gives up after 60 frames).
    std::vector<RangedWeapon*> Build(const std::vector<WeaponBuildRequest>& requests, int* calls = nullptr) {
        // The callback is counted as well as stored, so a caller can check that a build answers
        // exactly once.
        std::vector<RangedWeapon*> built;
        int answers = 0;
        builder->StartCoroutine(builder->LoadWeapons(requests, [&](const std::vector<RangedWeapon*>& weapons) {
            built = weapons;
            ++answers;
        }));
        // Stops at the first answer. The limit keeps a build that never answers from hanging the
        // test.
        for (int frame = 0; frame < 60 && answers == 0; ++frame) Step(1);
        // Two more frames give a second, unwanted answer time to show up in the count and let the
        // coroutine finish, so that the busy flag below is settled.
        Step(2);
        if (calls != nullptr) *calls = answers;
        EXPECT_FALSE(builder->get_Busy());
        return built;
    }

    // Switches to downloadable content in which the gun's prefab must be fetched first.
    static std::shared_ptr<ScriptedEntry> DownloadableGun() {
        // The new catalog holds the gun's prefab alone. Names without an entry, such as the flash,
        // still load in the ordinary way, so the returned entry is the one thing that a build of
        // "gun" has to wait for. The test decides through Complete when and how the download ends.
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
        auto catalog = std::make_shared<game::ContentCatalog>();
        game::ContentLoader::set_Catalog(catalog);
        game::ContentLoader::SetInitialized(true);
        auto entry = std::make_shared<ScriptedEntry>();
        entry->set_Kind(game::ContentKind::Bundle);
        entry->set_Name("Weapons/Gun");
        entry->set_AssetName("Weapons/Gun");
        catalog->Register(entry);
        return entry;
    }

    // Gives null both when the slot has no module and when its module has no model, so the tests
    // need not tell these apart.
    static engine::GameObject* ModelOf(RangedWeapon* weapon, int slot) {
        const game::ModelAttachment* module = weapon->GetModule(slot);
        return module != nullptr ? module->get_Model() : nullptr;
    }

    // Held by pointer because the folder must be created after the base set-up and removed after
    // the base teardown, which a plain member could not do.
    std::unique_ptr<TempAssets> assetsFolder;
    LogCapture log;
    // Not owned here: it is a component of a game object.
    WeaponBuilder* builder = nullptr;
};

TEST_F(WeaponBuilderTest, EmptySlotsAreSkippedAndOneGunIsBuiltWithItsModel) {
    int calls = 0;
    // Requests with an empty id are dropped from the result rather than answered with null, so
    // three requests give one element. A gun that fails keeps its place instead, as a later test
    // shows.
    const std::vector<RangedWeapon*> built = Build({{"", {}}, {"gun", {}}, {"", {}}}, &calls);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(built.size(), 1u);
    RangedWeapon* gun = built[0];
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->get_Record(), game::GameDatabase::get_Instance().GetWeapon("gun"));
    // The record says "Guns/Hunter"; only the part after the last slash becomes the object's name.
    EXPECT_EQ(gun->get_gameObject()->get_name(), "Hunter");
    EXPECT_NE(gun->get_Controller(), nullptr);
    EXPECT_EQ(gun->get_gameObject()->get_layer(), RangedWeapon::kWeaponLayer);
    // the extra object hangs under the model, the attachment under the effect mount
    EXPECT_NE(TransformUtils::FindDescendant(gun->get_transform(), "Extra(Clone)"), nullptr);
    // The flash is looked for below the mount and not below the whole gun, since finding it
    // elsewhere would mean it was hung in the wrong place.
    engine::Transform* effect = TransformUtils::FindDescendant(gun->get_transform(), "Mount_Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(TransformUtils::FindDescendant(effect, "Flash(Clone)"), nullptr);
    // no options: only the record's default part is in force
    EXPECT_EQ(gun->GetSelectedIndex(12), -1);
    EXPECT_EQ(ModelOf(gun, 12), nullptr);
}

TEST_F(WeaponBuilderTest, SelectedOptionsGetTheirPartModels) {
    // Entry i holds the choice for slot i + 1, and -1 means no choice. Slot 12 therefore needs a
    // list of twelve, with its choice at index 11.
    std::vector<std::int32_t> options(12, -1);
    options[11] = 1;  // slot 12: grip_b
    const std::vector<RangedWeapon*> built = Build({{"gun", options}});
    ASSERT_EQ(built.size(), 1u);
    ASSERT_NE(built[0], nullptr);
    EXPECT_EQ(built[0]->GetSelectedIndex(12), 1);
    engine::GameObject* grip = ModelOf(built[0], 12);
    ASSERT_NE(grip, nullptr);
    // Option 1 is the second partKind 2 row, grip_b. An index that also counted the default row
    // would give GripA here.
    EXPECT_EQ(grip->get_name(), "GripB(Clone)");
    EXPECT_EQ(grip->get_layer(), RangedWeapon::kWeaponLayer);
}

TEST_F(WeaponBuilderTest, AFailedGunGivesNullOnceAndTheOthersStillBuild) {
    int calls = 0;
    // The three requests stand for a missing prefab, a good gun and a missing model record.
    // Failures leave a null at their own index, so callers can match results to requests by
    // position.
    const std::vector<RangedWeapon*> built = Build({{"broken", {}}, {"gun", {}}, {"bare", {}}}, &calls);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0], nullptr);  // the content answered, but no prefab was there
    EXPECT_NE(built[1], nullptr);
    EXPECT_EQ(built[2], nullptr);  // refused: no model record
}

// A rebuild replaces the weapon component and its controller on the same game object. Selections,
// the part model objects, a muzzle record and the object's active flag are carried over. The old
// weapon pointer must not be used afterwards.
TEST_F(WeaponBuilderTest, ARebuildKeepsSelectionsAndPartModelsWithAFreshController) {
    std::vector<std::int32_t> options(12, -1);
    options[11] = 0;
    const std::vector<RangedWeapon*> built = Build({{"gun", options}});
    ASSERT_EQ(built.size(), 1u);
    RangedWeapon* old = built[0];
    ASSERT_NE(old, nullptr);
    engine::GameObject* object = old->get_gameObject();
    // Switched off first to show that a rebuild does not turn the object on again.
    object->SetActive(false);
    engine::GameObject* grip = ModelOf(old, 12);
    ASSERT_NE(grip, nullptr);
    // The reference reads as null once its target is destroyed, so it can be asked after the
    // rebuild, when a plain pointer would dangle.
    engine::Ref<engine::Object> oldController = old->get_Controller();
    // A muzzle record given directly (not from a part's key) goes over unchanged.
    auto muzzleRecord = engine::ScriptableObject::CreateInstance<game::MuzzleRecord>();
    ASSERT_NE(old->get_Muzzle(), nullptr);
    old->get_Muzzle()->set_Record(muzzleRecord.get());

    RangedWeapon* rebuilt = builder->RebuildWeapon(old);
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_NE(rebuilt->get_Muzzle(), nullptr);
    EXPECT_EQ(rebuilt->get_Muzzle()->get_Record(), muzzleRecord.get());
    EXPECT_EQ(rebuilt->get_gameObject(), object);
    // No frame has run since the rebuild, so the old component must already be off the object by
    // the time the call returns.
    EXPECT_EQ(object->GetComponents<RangedWeapon>().size(), 1u);
    // Slots count from 1. Checking all of them shows that the choice in slot 12 did not spill into
    // others.
    for (int slot = 1; slot <= RangedWeapon::kSlotCount; ++slot)
        EXPECT_EQ(rebuilt->GetSelectedIndex(slot), slot == 12 ? 0 : -1) << slot;
    // The very same object is expected, not a new copy of the same prefab.
    EXPECT_EQ(ModelOf(rebuilt, 12), grip);
    EXPECT_EQ(oldController.get(), nullptr);
    EXPECT_NE(rebuilt->get_Controller(), nullptr);
    EXPECT_FALSE(object->get_activeSelf());
}

TEST_F(WeaponBuilderTest, ReadinessAsksEveryPart) {
    // An empty id needs no content and counts as ready. The option list may be shorter than the
    // number of slots; the slots beyond it have no choice.
    EXPECT_TRUE(WeaponBuilder::AreWeaponsReady({{"", {}}, {"gun", {-1, 0}}}));
    // the model record is missing: not ready, noted once however often it is asked
    EXPECT_FALSE(WeaponBuilder::AreModulesReady("bare", {}));
    // One gun that is not ready makes the whole list not ready. This is the second time "bare" is
    // asked about, and the tracker below still holds one note.
    EXPECT_FALSE(WeaponBuilder::AreWeaponsReady({{"gun", {}}, {"bare", {}}}));
    const auto pending = WeaponContentTracker::get_Instance().GetPendingRecords();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending[0]->get_IsModel());
    // Without a model record there is no prefab name to note, so the content name stays empty.
    EXPECT_EQ(pending[0]->get_ContentName(), "");
}

TEST_F(WeaponBuilderTest, APartsDisplayHangsItsPartsOnTheModelsMounts) {
    // Taken as a baseline, so the check at the end counts only errors that the displays add.
    const int errors = log.Count(engine::LogType::Error);  // the partial test tables report theirs
    auto* prefab = dynamic_cast<engine::GameObject*>(engine::Resources::Load("Weapons/Gun"));
    ASSERT_NE(prefab, nullptr);
    auto* model = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    auto* display = engine::GameObject::Create("Display")->AddComponent<game::WeaponPartsDisplay>();
    // The fields are set before the first frame, since the display hangs its parts when that frame
    // runs.
    display->model = model;
    display->magazinePart = "Parts/GripA";
    display->muzzlePart = "Parts/GripB";
    display->layerName = "Water";
    Step(1);
    engine::Transform* magazine = TransformUtils::FindDescendant(model->get_transform(), "Mount_Magazine");
    ASSERT_NE(magazine, nullptr);
    engine::Transform* grip = TransformUtils::FindDescendant(magazine, "GripA(Clone)");
    ASSERT_NE(grip, nullptr);
    // The layer is given by name: "Water" is the built-in layer 4, and it reaches the part that
    // was hung.
    EXPECT_EQ(grip->get_gameObject()->get_layer(), 4);
    engine::Transform* muzzle = TransformUtils::FindDescendant(model->get_transform(), "GripB(Clone)");
    ASSERT_NE(muzzle, nullptr);
    // The muzzle part is found by its clone name and then checked for its direct parent, so
    // hanging it on the wrong mount would fail here.
    EXPECT_EQ(muzzle->get_parent()->get_name(), "Mount_Muzzle");
    EXPECT_TRUE(display->get_Entries().empty()) << "the built-in resources have no entries";

    auto* bare = engine::GameObject::Create("Bare")->AddComponent<game::WeaponPartsDisplay>();
    bare->magazinePart = "Parts/GripA";
    Step(1);  // no model: nothing is loaded
    EXPECT_EQ(log.Count(engine::LogType::Error), errors) << log.Dump();
}

TEST_F(WeaponBuilderTest, EffectsTheProjectileModelAndTheMuzzleEffectComeFromTheModel) {
    // Built without options, so everything checked here comes from the model's record and not from
    // a chosen part.
    const std::vector<RangedWeapon*> built = Build({{"gun", {}}});
    ASSERT_EQ(built.size(), 1u);
    RangedWeapon* gun = built[0];
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->get_EffectPrefab(1), nullptr) << "an empty name loads nothing";
    // Effect prefabs are kept as loaded prefabs, so the name has no "(Clone)" suffix, unlike the
    // objects made from them.
    ASSERT_NE(gun->get_EffectPrefab(3), nullptr);
    EXPECT_EQ(gun->get_EffectPrefab(3)->get_name(), "Flash");
    ASSERT_NE(gun->get_EffectPrefab(7), nullptr);
    EXPECT_EQ(gun->get_EffectPrefab(10), nullptr);

    // an empty magazine outside the reload states hides the projectile instead
    game::WeaponMagazine* magazine = gun->get_Magazine();
    while (magazine->get_Loaded() > 0) magazine->UseShot();
    gun->SetProjectileModelVisible(true);
    EXPECT_EQ(gun->get_ProjectileModel(), nullptr);
    magazine->LoadShot();
    gun->SetProjectileModelVisible(true);
    engine::GameObject* projectile = gun->get_ProjectileModel();
    ASSERT_NE(projectile, nullptr);
    // Owned means that the weapon made this object itself and must destroy it on release, as the
    // end of the test checks.
    EXPECT_TRUE(gun->get_ProjectileModelOwned());
    EXPECT_EQ(projectile->get_transform()->get_parent()->get_name(), "Mount_Projectile");
    EXPECT_EQ(projectile->get_layer(), RangedWeapon::kWeaponLayer);
    EXPECT_TRUE(projectile->get_activeSelf());

    // The gun is moved away from the origin so that the position check means something: a copy
    // placed without regard to the mount would otherwise sit at the origin and could pass.
    gun->get_transform()->set_position({1, 2, 3});
    engine::GameObject* copy = gun->DetachProjectileModel();
    ASSERT_NE(copy, nullptr);
    // The shot flies as a separate copy without a parent, on layer 0 instead of the weapon layer.
    // The gun's own model is only hidden, so it can be shown again later.
    EXPECT_NE(copy, projectile);
    EXPECT_EQ(copy->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(copy->get_transform()->get_position(), projectile->get_transform()->get_position());
    EXPECT_EQ(copy->get_layer(), 0);
    EXPECT_FALSE(projectile->get_activeSelf());
    // The model is hidden now; a copy of it still flies (an inactive one would never be removed).
    engine::GameObject* second = gun->DetachProjectileModel();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->get_activeSelf());

    gun->SpawnMuzzleEffect();
    engine::GameObject* flash = gun->get_MuzzleEffect();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->get_transform()->get_parent()->get_name(), "Mount_Muzzle");
    gun->SpawnMuzzleEffect();
    EXPECT_NE(gun->get_MuzzleEffect(), flash) << "a new flash replaces the old one";

    // Watches the projectile across its destruction, which is checked one frame after the release.
    engine::Ref<engine::GameObject> owned = projectile;
    gun->ReleaseAssets();
    // Releasing twice must be harmless, as the first call has already cleared the prefabs and the
    // owned model.
    gun->ReleaseAssets();  // nothing left the second time
    EXPECT_EQ(gun->get_EffectPrefab(3), nullptr);
    EXPECT_EQ(gun->get_ProjectileModel(), nullptr);
    Step(1);
    EXPECT_EQ(owned.get(), nullptr) << "the owned projectile model is destroyed";
}

TEST_F(WeaponBuilderTest, RepeatFireShowsTheMuzzleEffectUntilItEnds) {
    const std::vector<RangedWeapon*> built = Build({{"gun", {}}});
    ASSERT_EQ(built.size(), 1u);
    RangedWeapon* gun = built[0];
    ASSERT_NE(gun, nullptr);
    // The action type is changed on the gun's own definition before the shooter is made and the
    // first frame runs. With type 8, entering the firing state starts the muzzle effect.
    gun->get_Definition()->set_ActionType(8);
    (void)MakeShooter({gun});
    Step(1);
    game::WeaponController* controller = gun->get_Controller();
    // State 1 is the resting state, from which a fire request leads to state 3.
    controller->get_Machine()->ChangeState(1);
    ASSERT_EQ(gun->get_MuzzleEffect(), nullptr);
    controller->RequestAction(game::WeaponAction::Fire);
    ASSERT_EQ(controller->get_CurrentState(), 3);
    // Held as a reference so that its destruction can be seen after the state is left.
    engine::Ref<engine::GameObject> flash = gun->get_MuzzleEffect();
    ASSERT_NE(flash.get(), nullptr);
    EXPECT_EQ(flash->get_transform()->get_parent()->get_name(), "Mount_Muzzle");
    // Leaving state 3 has to remove both the object and the weapon's pointer to it, so both are
    // checked one frame later.
    controller->Reset();  // leaving the state ends the effect
    Step(1);
    EXPECT_EQ(flash.get(), nullptr);
    EXPECT_EQ(gun->get_MuzzleEffect(), nullptr);
}

TEST_F(WeaponBuilderTest, TheMuzzleFlashEventPutsThePooledFlashUnderTheEffectMount) {
    const std::vector<RangedWeapon*> built = Build({{"gun", {}}});
    ASSERT_EQ(built.size(), 1u);
    RangedWeapon* gun = built[0];
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->get_EffectPrefab(4), nullptr);
    engine::Transform* mount = gun->get_Mounts().GetObject(10);
    ASSERT_EQ(mount->get_name(), "Mount_Effect");
    // Counts direct children whose name starts with "Flash". The model's own attachment is one of
    // them, so the checks compare with a count taken beforehand and not with zero.
    const auto flashes = [mount] {
        int count = 0;
        for (int i = 0; i < mount->get_childCount(); ++i)
            if (mount->GetChild(i)->get_name().starts_with("Flash")) ++count;
        return count;
    };
    const int before = flashes();  // the model's own attachment
    // Without the impact effects and the pool the event does nothing.
    gun->get_gameObject()->SendMessage("SpawnMuzzleFlash");
    EXPECT_EQ(flashes(), before);
    engine::GameObject* effects = engine::GameObject::Create("Effects");
    effects->AddComponent<game::ImpactEffects>();
    effects->AddComponent<game::EffectPool>();
    // One frame lets the two new components start before the event relies on them.
    Step(1);
    gun->get_gameObject()->SendMessage("SpawnMuzzleFlash");
    EXPECT_EQ(flashes(), before + 1);
    gun->get_gameObject()->SendMessage("HideProjectileModel");
    EXPECT_EQ(gun->get_ProjectileModel(), nullptr) << "hiding makes none";
    // The magazine is still full, so the projectile can be shown. The first hide found no model
    // and made none; the second has one and only switches it off.
    gun->get_gameObject()->SendMessage("ShowProjectileModel");
    ASSERT_NE(gun->get_ProjectileModel(), nullptr);
    EXPECT_TRUE(gun->get_ProjectileModel()->get_activeSelf());
    gun->get_gameObject()->SendMessage("HideProjectileModel");
    EXPECT_FALSE(gun->get_ProjectileModel()->get_activeSelf());
}

TEST_F(WeaponBuilderTest, TheAssetTrackerRecordsTheEntriesItLoadedFromAndReleasesThemTogether) {
    const engine::TypeInfo* prefabType = &engine::TypeRegistry::Get<engine::GameObject>();
    {
        // The inner block ends this scope while the built-in resources are still in use, before
        // the loading mode changes.
        game::ContentLoadScope tracker;  // built-in resources: no entries
        EXPECT_NE(tracker.Load("Weapons/Flash", prefabType, 1), nullptr);
        EXPECT_TRUE(tracker.get_Entries().empty());
    }
    (void)DownloadableGun();
    auto flash = std::make_shared<ScriptedEntry>();
    flash->set_Kind(game::ContentKind::Bundle);
    flash->set_Name("Weapons/Flash");
    flash->set_AssetName("Weapons/Flash");
    game::ContentLoader::get_Catalog()->Register(flash);
    // Use counts are shared by all scopes, so the later check is relative to this value.
    const int usesBefore = game::ContentEntry::GetUseCount("Weapons/Flash");

    game::ContentLoadScope tracker;
    // The scripted entry starts as not available, so the load is refused and the scope keeps no
    // record of it.
    EXPECT_EQ(tracker.Load("Weapons/Flash", prefabType, 1), nullptr) << "an entry not on the device is refused";
    EXPECT_TRUE(tracker.get_Entries().empty());
    flash->available = true;
    (void)tracker.Load("Weapons/Flash", prefabType, 1);
    (void)tracker.Load("Weapons/Flash", prefabType, 1);
    (void)tracker.Load("Weapons/Extra", prefabType, 1);  // no entry: loads as the loader finds it
    // Three loads leave one entry: the second flash load finds it tracked already, and
    // "Weapons/Extra" has none to track. The load and use counts below rise by one for the same
    // reason.
    ASSERT_EQ(tracker.get_Entries().size(), 1u) << "each entry once";
    EXPECT_EQ(tracker.get_Entries()[0], flash);
    EXPECT_EQ(flash->loads, 1) << "a tracked entry that is not loaded is started loading";
    EXPECT_EQ(game::ContentEntry::GetUseCount("Weapons/Flash"), usesBefore + 1) << "one use per tracked entry";
    tracker.ReleaseAll();
    EXPECT_FALSE(flash->loaded);
    EXPECT_TRUE(tracker.get_Entries().empty());
    // Set by hand after the release. If the scope still knew the entry, the next release would
    // clear the flag again.
    flash->loaded = true;
    tracker.ReleaseAll();  // forgotten: nothing is released again
    EXPECT_TRUE(flash->loaded);
    // The counts are static and the fixture's teardown does not clear them, so this keeps them out
    // of later tests.
    game::ContentEntry::ClearUseCounts();
}

TEST_F(WeaponBuilderTest, AFailedDownloadGivesNullOnceAndAFetchedOneBuilds) {
    const std::shared_ptr<ScriptedEntry> entry = DownloadableGun();

    // Asking whether a gun is ready also leaves a note of what it lacks, and the retry further
    // down works from that note.
    EXPECT_FALSE(WeaponBuilder::AreModulesReady("gun", {}));
    EXPECT_FALSE(WeaponBuilder::AreModulesReady("gun", {}));
    EXPECT_EQ(WeaponContentTracker::get_Instance().GetPendingRecords().size(), 1u) << "one note per gun";

    int answers = 0;
    RangedWeapon* delivered = nullptr;
    builder->StartCoroutine(builder->LoadWeapon("gun", {}, [&](RangedWeapon* weapon) {
        ++answers;
        delivered = weapon;
    }));
    Step(3);
    // The prefab's entry has been asked to fetch but has not answered. The builder must stay busy
    // and keep its callback back until then.
    EXPECT_EQ(answers, 0) << "the build waits for the download";
    EXPECT_TRUE(builder->get_Busy());
    ASSERT_TRUE(entry->fetch);
    // A failed download still ends the build: one answer, with null, and the builder is free for
    // the next request.
    entry->Complete(game::ContentRequestStatus::Failed);
    Step(3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(delivered, nullptr);
    EXPECT_FALSE(builder->get_Busy());
    EXPECT_TRUE(WeaponContentTracker::get_Instance().get_Loaded().empty());

    // the noted gun is fetched again; once there, the build needs no download
    std::vector<bool> retried;
    std::vector<WeaponContentTracker::EntryPtr> entries;
    EXPECT_TRUE(WeaponContentTracker::get_Instance().RetryPending([&](bool ok) { retried.push_back(ok); }, entries));
    // The retry hands out the entries it fetches, here the gun's alone.
    EXPECT_EQ(entries, (std::vector<WeaponContentTracker::EntryPtr>{entry}));
    ASSERT_TRUE(entry->fetch);
    entry->Complete(game::ContentRequestStatus::Ok);
    // The number of answers is left open; the list is compared with one of equal length filled
    // with true, and the next line rules out an empty list.
    EXPECT_EQ(retried, std::vector<bool>(retried.size(), true));
    EXPECT_FALSE(retried.empty());
    builder->StartCoroutine(builder->LoadWeapon("gun", {}, [&](RangedWeapon* weapon) {
        ++answers;
        delivered = weapon;
    }));
    // No download is completed in between, so the gun can arrive within these frames only if the
    // fetched content is used directly.
    Step(5);
    EXPECT_FALSE(entry->fetch) << "nothing more to download";
    EXPECT_EQ(answers, 2);
    EXPECT_NE(delivered, nullptr);
    // The tracker lists the content that it holds loaded, so releasing it below can unload the
    // entry.
    EXPECT_EQ(WeaponContentTracker::get_Instance().get_Loaded(), (std::vector<std::string>{"Weapons/Gun"}));
    WeaponContentTracker::get_Instance().ReleaseLoaded();
    EXPECT_FALSE(entry->loaded) << "release leaves no loaded entry behind";
}

TEST_F(WeaponBuilderTest, ADownloadThatEndsAfterTheBuilderIsGoneIsHarmless) {
    const std::shared_ptr<ScriptedEntry> entry = DownloadableGun();
    int answers = 0;
    builder->StartCoroutine(builder->LoadWeapons({{"gun", {}}}, [&](const std::vector<RangedWeapon*>&) { ++answers; }));
    Step(2);
    ASSERT_TRUE(entry->fetch);
    // The coroutine belongs to the builder, so destroying its object ends the build while the
    // download is still open.
    engine::Object::Destroy(builder->get_gameObject());
    Step(2);
    // The entry still calls back whoever asked for the content. That late call must not touch the
    // destroyed builder or answer the caller.
    entry->Complete(game::ContentRequestStatus::Ok);
    Step(2);
    EXPECT_EQ(answers, 0);
}

TEST_F(WeaponBuilderTest, AModelWithoutAnEffectMountIsDeliveredWithoutItsAttachment) {
    const std::vector<RangedWeapon*> built = Build({{"plain", {}}});
    ASSERT_EQ(built.size(), 1u);
    ASSERT_NE(built[0], nullptr);
    // The record's name ends in a slash, so no segment follows it and the full text is used as it
    // stands.
    EXPECT_EQ(built[0]->get_gameObject()->get_name(), "Plain/");
    // The Extra prefab has no children and so no effect mount. The gun is still delivered, and its
    // flash is left out instead of being hung somewhere else.
    EXPECT_EQ(TransformUtils::FindDescendant(built[0]->get_transform(), "Flash(Clone)"), nullptr);
}

TEST(WeaponBuilderNames, TheModelNameIsItsLastSegment) {
    // A trailing slash returns the input unchanged, because the last segment would be empty and
    // leave the gun without a name. An empty input stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Guns/Hunter", "Hunter"}, {"Hunter", "Hunter"}, {"Guns/", "Guns/"}, {"a/b/c", "c"}, {"", ""}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(WeaponBuilder::LastSegment(name), expected) << name;
}

}  // namespace

namespace {

using game::RangedWeapon;
using game::WeaponBuilder;

// The shipped guns from the shipped game data and models.
TEST_F(WeaponBuilderTest, TheModelsClipsAndViewEffectFollowTheGunThroughARebuild) {
    // The manager has to exist before the build, since the gun's renderers are registered with it
    // while the gun is assembled.
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
    const std::vector<RangedWeapon*> built = Build({{"clipped", {}}});
    ASSERT_EQ(built.size(), 1u);
    RangedWeapon* gun = built[0];
    ASSERT_NE(gun, nullptr);
    auto* clips = gun->get_gameObject()->GetComponent<game::AnimationClipBuilder>();
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(gun->get_ClipBuilder(), clips);
    // Asks for a clip and returns the name of the state that really started, which shows whether
    // the gun redirected the request to an alternate clip.
    const auto playing = [clips](const char* clip) {
        clips->Play(clip, 1.0f, engine::WrapMode::ClampForever);
        return clips->currentState != nullptr ? clips->currentState->get_name() : std::string();
    };
    gun->set_AlternateValue(1.0f);
    // With the alternate value at 1, a request for "fire" plays the clip listed under
    // "alternate/".
    EXPECT_EQ(playing("fire"), "alternate/alt_fire");
    auto* body = gun->get_gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(body, nullptr);
    const game::ViewEffectsManager::EffectAttributes* attributes = effects->GetAttributes(body);
    ASSERT_NE(attributes, nullptr);
    EXPECT_FLOAT_EQ(attributes->paramA, RangedWeapon::kViewEffectParamA);
    EXPECT_EQ(attributes->excludeTag, game::ViewEffectsManager::kObjectExcludeTag);

    // With the registration wiped here, finding the body again after the rebuild proves that the
    // rebuild registers it anew.
    effects->ResetAll();  // a mission's end forgets every registration
    RangedWeapon* rebuilt = builder->RebuildWeapon(gun);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->get_ClipBuilder(), clips);
    EXPECT_NE(effects->GetAttributes(body), nullptr);
    // The clip builder survives the rebuild, but its link to the old gun does not; the new gun
    // connects itself in its first frame.
    Step(1);  // the new gun hooks the clips
    // The alternate value is not carried over, so the plain clip plays until the value is set on
    // the new gun.
    EXPECT_EQ(playing("fire"), "fire");
    rebuilt->set_AlternateValue(1.0f);
    EXPECT_EQ(playing("fire"), "alternate/alt_fire");
}

TEST_F(WeaponBuilderTest, TheClipBuilderIsTheModelsOwnComponent) {
    const std::vector<RangedWeapon*> built = Build({{"clipped", {}}, {"nested", {}}});
    ASSERT_EQ(built.size(), 2u);
    ASSERT_NE(built[0], nullptr);
    ASSERT_NE(built[1], nullptr);
    EXPECT_EQ(built[0]->get_ClipBuilder(), built[0]->get_gameObject()->GetComponent<game::AnimationClipBuilder>());
    EXPECT_NE(built[0]->get_ClipBuilder(), nullptr);
    // Makes sure that the nested model really has clips on a child, since otherwise the null below
    // would prove nothing.
    ASSERT_NE(built[1]->get_gameObject()->GetComponentInChildren<game::AnimationClipBuilder>(true), nullptr);
    EXPECT_EQ(built[1]->get_ClipBuilder(), nullptr) << "a child's clips are not the model's";
}

// Runs the builder over the shipped tables and prefabs. No table is written here, so these tests
// fail when a shipped record, mount, clip or texture no longer fits the code.
class ShippedWeaponBuild : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        shipped = std::make_unique<TempDataFolder>(ShippedAssetsDir());  // after the engine's data folder
        // Resources already loaded under the same names from another folder would otherwise be
        // served instead of the shipped ones.
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        game::WeaponContentTracker::ClearInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        builder = engine::GameObject::Create("Builder")->AddComponent<WeaponBuilder>();
    }
    void TearDown() override {
        game::WeaponContentTracker::ClearInstance();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        WeaponFixture::TearDown();
        // Unloading while the shipped folder is still in place keeps its assets from leaking into
        // the next test.
        engine::Resources::UnloadAll();
        shipped.reset();
    }
    // Builds the shipped gun alone; null when it did not build within a second.
    RangedWeapon* BuildAlone(const char* weapon) {
        // A failed gun is answered with a list holding one null, which ends the wait too, so null
        // covers both a failure and a timeout.
        std::vector<RangedWeapon*> built;
        builder->StartCoroutine(
            builder->LoadWeapons({{weapon, {}}}, [&](const std::vector<RangedWeapon*>& weapons) { built = weapons; }));
        for (int frame = 0; frame < 60 && built.empty(); ++frame) Step(1);
        return built.size() == 1 ? built[0] : nullptr;
    }
    std::unique_ptr<TempDataFolder> shipped;
    LogCapture log;
    WeaponBuilder* builder = nullptr;
};

TEST_F(ShippedWeaponBuild, TheThreeShippedGunsBuildFromTheirModels) {
    ASSERT_TRUE(WeaponBuilder::AreWeaponsReady({{"rifle_hunter", {}}, {"bow_recurve", {}}, {"rifle_marksman", {}}}));
    std::vector<RangedWeapon*> built;
    // The rifle's list reaches only to slot 4, where option 0 picks a scope. The three entries
    // before it leave slots 1 to 3 at their defaults.
    builder->StartCoroutine(builder->LoadWeapons({{"rifle_hunter", {-1, -1, -1, 0}}, {"bow_recurve", {}}, {"rifle_marksman", {}}},
                                                 [&](const std::vector<RangedWeapon*>& weapons) { built = weapons; }));
    for (int frame = 0; frame < 60 && built.empty(); ++frame) Step(1);
    ASSERT_EQ(built.size(), 3u);
    const char* names[] = {"Hunter", "Recurve", "Marksman"};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(built[i], nullptr) << names[i] << log.Dump();
        EXPECT_EQ(built[i]->get_gameObject()->get_name(), names[i]);
    }
    // The scope sits in the scope slot, 4.
    const game::ModelAttachment* scope = built[0]->GetModule(4);
    ASSERT_NE(scope, nullptr);
    ASSERT_NE(scope->get_Model(), nullptr);
    EXPECT_EQ(scope->get_Model()->get_name(), "Scope8x(Clone)");
    EXPECT_NE(TransformUtils::FindDescendant(built[0]->get_transform(), "RifleBolt(Clone)"), nullptr);
    EXPECT_NE(TransformUtils::FindDescendant(built[2]->get_transform(), "RifleReceiver(Clone)"), nullptr);
    EXPECT_NE(TransformUtils::FindDescendant(built[2]->get_transform(), "ScopeMount(Clone)"), nullptr);
    // Warnings count as failures too, so the shipped data has to build without a single complaint.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(ShippedWeaponBuild, EachShippedGunGetsTheDefaultGeneratedPartMountBesideItsBody) {
    for (const char* weapon : {"rifle_hunter", "bow_recurve", "rifle_marksman"}) {
        SCOPED_TRACE(weapon);
        RangedWeapon* gun = BuildAlone(weapon);
        ASSERT_NE(gun, nullptr) << log.Dump();
        const game::WeaponSlotObjects& mounts = gun->get_Mounts();
        // Object 8 is the body and object 13 the mount that the builder generates when a model
        // brings none.
        ASSERT_TRUE(mounts.HasObject(8));
        ASSERT_TRUE(mounts.HasObject(13)) << "the shipped models have no mount of their own for slot 17";
        // A mount that was merely the gun's root would be found as well, so that is ruled out
        // before the mount is checked to be a sibling of the body.
        EXPECT_NE(mounts.GetObject(13), gun->get_transform());
        EXPECT_EQ(mounts.GetObject(13)->get_parent(), mounts.GetObject(8)->get_parent());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(ShippedWeaponBuild, BarrelsAndTheSuppressorHangTheirModelsWithTheirMuzzleRecords) {
    struct Case {
        const char* weapon;
        std::vector<std::int32_t> options;
        const char* model;
        const char* key;
        float offset;
    };
    // Index 1 is slot 2. With -1 the gun's default barrel still brings a model and a record, while
    // 0 replaces it with the first option. The offset comes from the muzzle record, so it shows
    // that the record matches the model on the gun.
    const Case cases[] = {
        {"rifle_hunter", {-1, -1}, "BarrelLong(Clone)", "barrel_long", 0.08f},  // the default barrel
        {"rifle_hunter", {-1, 0}, "BarrelFluted(Clone)", "barrel_fluted", 0.06f},  // its option
        {"rifle_marksman", {-1, 0}, "Suppressor(Clone)", "suppressor", 0.18f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        std::vector<RangedWeapon*> built;
        builder->StartCoroutine(builder->LoadWeapons({{c.weapon, c.options}},
                                                     [&](const std::vector<RangedWeapon*>& weapons) { built = weapons; }));
        for (int frame = 0; frame < 60 && built.empty(); ++frame) Step(1);
        ASSERT_EQ(built.size(), 1u);
        ASSERT_NE(built[0], nullptr) << log.Dump();
        const game::MuzzleAttachment* muzzle = built[0]->get_Muzzle();
        ASSERT_NE(muzzle, nullptr);
        ASSERT_NE(muzzle->get_Model(), nullptr);
        EXPECT_EQ(muzzle->get_Model()->get_name(), c.model);
        EXPECT_TRUE(muzzle->get_Model()->get_transform()->IsChildOf(built[0]->get_transform()));
        ASSERT_NE(muzzle->get_Record(), nullptr);
        EXPECT_EQ(muzzle->get_Record()->get_Key(), c.key);
        EXPECT_FLOAT_EQ(muzzle->GetForwardOffset(), c.offset);
        // Destroyed at once, so that the next case starts without the previous gun in the scene.
        engine::Object::DestroyImmediate(built[0]->get_gameObject());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(ShippedWeaponBuild, EachShippedGunWearsItsModelsTextureAndFiresItsOwnClips) {
    std::vector<RangedWeapon*> built;
    builder->StartCoroutine(builder->LoadWeapons({{"rifle_hunter", {}}, {"bow_recurve", {}}, {"rifle_marksman", {}}},
                                                 [&](const std::vector<RangedWeapon*>& weapons) { built = weapons; }));
    for (int frame = 0; frame < 60 && built.empty(); ++frame) Step(1);
    ASSERT_EQ(built.size(), 3u);
    const char* textures[] = {"Rifle", "Bow", "Marksman"};
    // Holds the previous gun's material, so each gun is compared with the one built before it.
    // Guns sharing one material would show each other's texture.
    const engine::Material* shared = nullptr;
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(built[i], nullptr) << log.Dump();
        engine::Transform* body = TransformUtils::FindDescendant(built[i]->get_transform(), "Body");
        ASSERT_NE(body, nullptr) << textures[i];
        auto* renderer = body->get_gameObject()->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const engine::Material* material = renderer->get_sharedMaterial();
        ASSERT_NE(material, nullptr);
        ASSERT_NE(material->get_mainTexture(), nullptr) << textures[i];
        EXPECT_EQ(material->get_mainTexture()->get_name(), textures[i]);
        EXPECT_NE(material, shared);  // each gun its own copy
        shared = material;
        const game::AnimationClipBuilder* clips = built[i]->get_ClipBuilder();
        ASSERT_NE(clips, nullptr) << textures[i];
        EXPECT_TRUE(clips->HasClip("fire") && clips->HasClip("fire_scoped")) << textures[i];
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The rifles' bullets fly with a trail on the kill camera (its normal trail
// prefab); the bow's arrow has none.
TEST_F(ShippedWeaponBuild, TheRiflesCarryTheKillCamerasBulletTrail) {
    struct Case {
        const char* weapon;
        bool trail;
    };
    const Case cases[] = {{"rifle_hunter", true}, {"rifle_marksman", true}, {"bow_recurve", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        RangedWeapon* gun = BuildAlone(c.weapon);
        ASSERT_NE(gun, nullptr) << log.Dump();
        // These are the same prefab slots that the kill camera reads, taken from its own constants
        // so that the test follows them.
        engine::GameObject* trail = gun->get_EffectPrefab(game::BulletCamera::kTrailPrefab);
        if (c.trail) {
            ASSERT_NE(trail, nullptr);
            EXPECT_EQ(trail->get_name(), "BulletTrail");
            EXPECT_NE(trail->GetComponent<engine::ParticleSystem>(), nullptr);
        } else {
            EXPECT_EQ(trail, nullptr);
        }
        // None of the three guns has a special trail, the rifles included.
        EXPECT_EQ(gun->get_EffectPrefab(game::BulletCamera::kSpecialTrailPrefab), nullptr);
        engine::GameObject* flash = gun->get_EffectPrefab(4);
        // The flash is checked for the rifles alone; nothing is claimed here about the bow.
        if (c.trail) {
            ASSERT_NE(flash, nullptr) << "the muzzle flash";
            EXPECT_EQ(flash->get_name(), "MuzzleFlash");
        }
        engine::Object::DestroyImmediate(gun->get_gameObject());
    }
}

// The rifle's cycle clip chambers the next round: its event shows the model's
// bullet on the projectile mount, and a shot detaches a free copy of it to fly.
TEST_F(ShippedWeaponBuild, TheRiflesCycleChambersTheBulletThatItsShotDetaches) {
    struct Case {
        const char* weapon;
        bool chambers;
    };
    // The bow has no cycle clip, so firing that clip's events does nothing and there is no bullet
    // to detach.
    const Case cases[] = {{"rifle_hunter", true}, {"rifle_marksman", true}, {"bow_recurve", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        RangedWeapon* gun = BuildAlone(c.weapon);
        ASSERT_NE(gun, nullptr) << log.Dump();
        game::AnimationClipBuilder* clips = gun->get_ClipBuilder();
        ASSERT_NE(clips, nullptr);
        EXPECT_EQ(clips->HasClip("cycle"), c.chambers);
        // Building a gun does not chamber a round, even with a full magazine. The bullet found
        // below must therefore come from the clip's event.
        EXPECT_EQ(gun->get_ProjectileModel(), nullptr);  // nothing shown before a clip chambers it
        (void)clips->FireEventsInRange("cycle", 0.0f, 0.6f);
        engine::GameObject* bullet = gun->get_ProjectileModel();
        if (!c.chambers) {
            EXPECT_EQ(bullet, nullptr);
            // Detaching without a chambered model gives null, so a caller has to check the result.
            EXPECT_EQ(gun->DetachProjectileModel(), nullptr);
            engine::Object::DestroyImmediate(gun->get_gameObject());
            continue;
        }
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->get_name(), "RifleBullet(Clone)");
        EXPECT_TRUE(gun->get_ProjectileModelOwned());
        EXPECT_TRUE(bullet->get_activeSelf());
        EXPECT_EQ(bullet->get_transform()->get_parent()->get_name(), "Mount_Projectile");
        EXPECT_EQ(bullet->get_layer(), 19);
        // The copy flies while the original stays on its mount, switched off, ready for the next
        // cycle event to show it.
        engine::GameObject* flying = gun->DetachProjectileModel();
        ASSERT_NE(flying, nullptr);
        EXPECT_NE(flying, bullet);
        EXPECT_EQ(flying->get_layer(), 0);
        EXPECT_TRUE(flying->get_activeSelf());
        EXPECT_FALSE(bullet->get_activeSelf());  // the chamber is empty until the next cycle
        // The copy has no parent, so destroying the gun would leave it in the scene.
        engine::Object::DestroyImmediate(flying);
        engine::Object::DestroyImmediate(gun->get_gameObject());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace

// The shipped guns' clips of the resting and aiming states: the raise clip (the
// rifles have none: they are ready at the next frame) and the lower clip last
// their length, the idle clips loop (and, on guns that chamber a bullet, show
// it), the scope and zoom clips play and hand back to the idle clip.
TEST_F(ShippedWeaponBuild, TheShippedGunsRestAimZoomAndLowerOnTheirOwnClips) {
    struct Case {
        const char* weapon;
        bool showsBullet;
        int raiseFrames;  // frames in the raising state
    };
    // At 60 frames a second, 30 frames are a raise clip of half a second. The rifles have no such
    // clip and leave the state at the next frame.
    const Case cases[] = {
        {"rifle_hunter", true, 1}, {"rifle_marksman", true, 1}, {"pistol_ranger", true, 30}, {"bow_recurve", false, 30}};
    using game::WeaponAction;
    using game::WeaponClips;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        RangedWeapon* gun = BuildAlone(c.weapon);
        ASSERT_NE(gun, nullptr) << log.Dump();
        game::WeaponController* controller = gun->get_Controller();
        ASSERT_NE(controller, nullptr);
        const game::AnimationClipBuilder* clips = gun->get_ClipBuilder();
        ASSERT_NE(clips, nullptr);
        // No reload clip: the reloading state ends at its next frame.
        for (const char* clip :
             {WeaponClips::kReloadStart, WeaponClips::kLoadShot, WeaponClips::kReloadEnd, WeaponClips::kMagazineReload})
            EXPECT_FALSE(clips->HasClip(clip)) << clip;
        // Reads the name of the playing clip anew at each call.
        const auto current = [&] { return controller->get_AnimationComponent()->get_CurrentName(); };

        // Raised over the raise clip, then resting on the looping idle clip.
        controller->get_Machine()->ChangeState(0);
        // The machine was put in state 0, the lowered state, first, so the request has something
        // to raise from. State 7 is the raising state.
        controller->RequestAction(WeaponAction::Raise);
        Step(1);
        EXPECT_EQ(controller->get_CurrentState(), 7);
        int raising = 0;
        // The cap ends the loop if the state is never left; the check after it then fails instead
        // of the test hanging.
        while (controller->get_CurrentState() == 7 && raising < 120) {
            Step(1);
            ++raising;
        }
        EXPECT_EQ(controller->get_CurrentState(), 1);
        // One frame either way is allowed: 29 to 31 for a 30-frame raise.
        EXPECT_GE(raising, c.raiseFrames - 1);
        EXPECT_LE(raising, c.raiseFrames + 1);
        EXPECT_EQ(current(), WeaponClips::kIdle);
        // One more frame lets the idle clip reach the event that shows the bullet.
        Step(1);
        engine::GameObject* bullet = gun->get_ProjectileModel();
        EXPECT_EQ(bullet != nullptr && bullet->get_activeSelf(), c.showsBullet);
        StepSeconds(3.0f);  // longer than the idle clip: it loops
        EXPECT_EQ(controller->get_CurrentState(), 1);
        EXPECT_EQ(current(), WeaponClips::kIdle);

        // The scope view's entry plays scope clip A, then the gun rests again.
        controller->SendStateEvent(0, {});
        EXPECT_EQ(current(), WeaponClips::kScopeA);
        StepSeconds(0.5f);
        EXPECT_EQ(current(), WeaponClips::kIdle);
        controller->SendStateEvent(1, {});
        EXPECT_EQ(current(), WeaponClips::kScopeB);
        StepSeconds(0.5f);
        EXPECT_EQ(current(), WeaponClips::kIdle);

        // A held zoom enters, then holds; at its release the gun is ready and rests again.
        std::vector<std::string> zoomClips;
        // The request is repeated in every frame because that is what holding the zoom means; a
        // frame without it counts as a release.
        for (int frame = 0; frame < 60; ++frame) {
            controller->RequestAction(WeaponAction::ZoomIn);
            Step(1);
            // A name is added only when it differs from the last, so sixty frames shrink to the
            // order of clips: enter, then hold. Dropping back to enter or idle in between would
            // lengthen the list.
            if (zoomClips.empty() || zoomClips.back() != current()) zoomClips.push_back(current());
        }
        EXPECT_EQ(controller->get_CurrentState(), 6);
        EXPECT_EQ(zoomClips, (std::vector<std::string>{WeaponClips::kZoomEnter, WeaponClips::kZoomHold}));
        // The first frame without a request already takes the gun from state 6 back to rest.
        Step(1);
        EXPECT_EQ(controller->get_CurrentState(), 1);
        EXPECT_EQ(current(), WeaponClips::kIdle);

        // Lowered: the lower clip's 0.3 s, then the gun rests lowered.
        controller->RequestAction(WeaponAction::Lower);
        Step(1);
        EXPECT_EQ(controller->get_CurrentState(), 8);
        EXPECT_EQ(current(), WeaponClips::kLower);
        // Starts at 1 because one frame of lowering has already run. At 60 frames a second, 0.3 s
        // is 18 frames, so 17 to 20 leaves room for the frames of entering and leaving the state.
        int lowering = 1;
        while (controller->get_CurrentState() == 8 && lowering < 120) {
            Step(1);
            ++lowering;
        }
        EXPECT_EQ(controller->get_CurrentState(), 0);
        EXPECT_GE(lowering, 17);
        EXPECT_LE(lowering, 20);
        engine::Object::DestroyImmediate(gun->get_gameObject());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}
