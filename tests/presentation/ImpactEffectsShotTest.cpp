/*
 * Drives ImpactEffects with live actors, guns and rig state, and checks which effect prefab
 * appears, where it is placed and how long it is scheduled to live. A test equips a gun, sets the
 * rig or device state, then lands a hit on the actor or reports a fired weapon, and reads the
 * outcome from the effect pool's request list. That list grows until Clear is called, so loops
 * over cases clear it before acting. The fixture has to write its asset files before the database
 * loads and build the impact sets after that. It then runs one frame, because ImpactEffects hears
 * nothing before its Start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorHitRecord.h"
#include "actors/ActorPart.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/DataAssetDocuments.h"
#include "common/MathAssertions.h"
#include "common/TempAssets.h"
#include "core/AnimationStateHelper.h"
#include "core/DriftMotion.h"
#include "engine/ParticleSystem.h"
#include "engine/iPhone.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PartModelRecords.h"
#include "gamedata/WeaponModelDefinition.h"
#include "presentation/ImpactEffects.h"
#include "presentation/ImpactVariantLibrary.h"
#include "weapons/AimController.h"
#include "weapons/EffectPool.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ImpactEffects;

// Finds the field by its registered name and writes through its raw address. V must be exactly the
// stored type, because the cast is unchecked: a bare string literal would write a pointer over a
// std::string, hence the explicit std::string at the call for the effect set. An unknown name
// stops this helper before the write, but the assertion only leaves the helper, so the calling
// code runs on.
template <class T, class V>
void SetField(T& object, const char* name, V value) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<T>();
    const engine::FieldInfo* field = type.FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->Address(&object, type)) = value;
}

// A mission scene in small: the effect pool, the impact effects listening, the
// impact sets "dust" and "fur" (prefabs Effects/<set>V0..V3, A, B, C), impact
// records for hit kinds 0 and 4, a rig with its world camera at the origin, and
// an actor of the "fur" set 10 ahead with four body parts.
class ImpactEffectsShotTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        // These four are named by gun models in the tests. Each set adds seven more, so 4 + 2 * 7
        // = 18 prefab files are written.
        std::vector<std::string> prefabs = {"GunImpact", "GunCameraImpact", "Flash", "CameraFlash"};
        std::vector<DataAssetRow> sets;
        for (const std::string set : {"dust", "fur"}) {
            for (const std::string suffix : {"V0", "V1", "V2", "V3", "A", "B", "C"}) prefabs.push_back(set + suffix);
            sets.push_back({{"id", set}, {"variantPath0", "Effects/" + set + "V0"}, {"variantPath1", "Effects/" + set + "V1"},
                            {"variantPath2", "Effects/" + set + "V2"}, {"variantPath3", "Effects/" + set + "V3"},
                            {"prefabPathA", "Effects/" + set + "A"}, {"prefabPathB", "Effects/" + set + "B"},
                            {"prefabPathC", "Effects/" + set + "C"}});
        }
        // The flash plays a second of particles.
        for (const std::string& name : prefabs)
            assets->Write("Resources/Effects/" + name + ".prefab.json",
                          R"({"objects": [{"id": 1, "name": ")" + name + R"(", "components": [)" +
                              (name == "Flash" ? R"({"id": 2, "type": "engine.ParticleSystem", "fields": {"duration": 1}})"
                                               : "") +
                              "]}]}");
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"ImpactEffects", "ImpactEffects"},
                                                                                 {"ImpactSurfaces", "ImpactSurfaces"}}));
        assets->WriteResource("GameData/ImpactEffects", DataAssetDocument("ImpactEffectDefinition", sets));
        // A record is chosen by hit kind and its column by the gun's impact kind. The four numbers
        // 1, 2, 3 and 0 all differ, so the variant that plays tells both which record and which
        // column were used: hit kind 4 with a gun of impact kind 3 gives variant 3.
        assets->WriteResource(
            "GameData/ImpactSurfaces",
            DataAssetDocument("ImpactSurfaceRecord",
                              {{{"killType", "0"}, {"variantForKind3", "1"}, {"variantForOthers", "2"}},
                               {{"killType", "4"}, {"variantForKind3", "3"}, {"variantForOthers", "0"}}}));
        // Anything cached by earlier tests has to go first, so that the tables are read from the
        // files just written.
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();

        pool = GameObject::Create("Pool")->AddComponent<game::EffectPool>();
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<game::EventScheduler>();
        effects = root->AddComponent<ImpactEffects>();
        appRoot = root->AddComponent<game::AppRoot>();
        auto* library = GameObject::Create("Library")->AddComponent<game::ImpactVariantLibrary>();
        // Ensure builds a set from the loaded tables, so it must follow LoadAllTables. Lookups of
        // an unknown id fall back to the first set added, which is "dust" here; a "fur" effect in
        // a test therefore shows that the actor's own set was found.
        library->Ensure("dust");
        library->Ensure("fur");

        // The camera stays at the origin, which is why the tests expect effects to face
        // Vector3::zero.
        GameObject* world = GameObject::Create("World");
        world->set_tag(game::ShooterRig::kWorldCameraTag);
        world->AddComponent<engine::Camera>();
        rig = MakeRig();

        actor = MakeActor(Vector3(0.0f, 0.0f, 10.0f));
        model = engine::ScriptableObject::CreateInstance<game::AnimalModelDefinition>();
        SetField(*model, "impactEffectSet", std::string("fur"));
        actor->set_Model(model.get());
        // The four offsets all differ, so the position of an effect tells which part it was placed
        // on.
        heart = AddPart(game::HitZone::Heart, Vector3(0.0f, 0.5f, 0.0f));
        leg = AddPart(game::HitZone::Leg, Vector3(0.3f, -0.5f, 0.0f));
        lungs = AddPart(game::HitZone::Lungs, Vector3(0.0f, 0.3f, 0.2f));
        spine = AddPart(game::HitZone::Spine, Vector3(0.0f, 0.7f, -0.3f));
        Step();  // Start: listening, the rig takes its world camera
    }

    // The device settings and the database are shared by all tests in the process and would leak
    // into the next one. The temporary assets go last, after the scene that loaded from them.
    void TearDown() override {
        engine::iPhone::Reset();
        game::GameDatabase::ResetInstance();
        WeaponFixture::TearDown();
        assets.reset();
    }

    // Parenting comes before the offset, so the offset is read in the actor's space. The collider
    // is needed by HitOn, and the object's name, taken from the zone, ends up in the hit record.
    GameObject* AddPart(game::HitZone zone, const Vector3& offset) {
        GameObject* part = GameObject::Create(game::HitZoneNames::NameOf(static_cast<int>(zone)));
        part->get_transform()->SetParent(actor->get_transform(), false);
        part->get_transform()->set_localPosition(offset);
        part->AddComponent<engine::SphereCollider>()->set_radius(0.2f);
        part->AddComponent<game::ActorPart>()->set_Zone(zone);
        return part;
    }

    // A ray hit on a part's collider at its centre.
    static game::ShotHitRecord HitOn(GameObject* part) {
        // No ray is cast: the record is put together by hand, so the hit point equals the part's
        // position and can be compared with it directly.
        engine::RaycastHit hit;
        hit.set_collider(part->GetComponent<engine::SphereCollider>());
        hit.set_point(part->get_transform()->get_position());
        return game::ShotHitRecord::FromRayHit(hit, part->get_name());
    }

    // The actor takes a hit of that kind (it survives) through the records given.
    void Hit(int lastKind, const std::vector<game::ShotHitRecord>& records) {
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        // This code is the hit kind that selects the impact record, even though the actor does not
        // die.
        record->info.killCode = lastKind;
        // Health stays above zero so that a test can hit the same actor again and again.
        record->healthAfter = 100.0f;
        record->zoneHits = records;
        actor->TakeHit(record);
    }

    // A gun of that impact kind (and scope kind, none for 0) made current, with
    // the effect prefabs its model names.
    game::RangedWeapon* EquipGun(int impactKind, const std::vector<std::pair<int, std::string>>& partNames = {},
                                 int scopeKind = 0) {
        auto definition = MakeGunDefinition("rifle");
        SetField(*definition, "impactKind", impactKind);
        // With scope kind 0 the definition is left as MakeGunDefinition made it.
        if (scopeKind != 0) definition->SetScope(scopeKind, false, 4.0f, 4.0f);
        // The gun gets only a raw pointer to its model, so the fixture's list owns the models
        // until the test ends, including those of guns that have since been replaced.
        gunModels.push_back(engine::ScriptableObject::CreateInstance<game::WeaponModelDefinition>());
        // The number is the slot in the model: the tests fill 6 and 7 for impacts, 13 and 14 for
        // muzzle flashes. The second of each pair is the one used under the bullet camera.
        for (const auto& [number, name] : partNames) gunModels.back()->SetPartName(number, "Effects/" + name);
        game::RangedWeapon* gun = MakeGun(MakeRecord(definition), kClipLength, true, gunModels.back().get());
        // A later call puts a new shooter in place of this one, so the last gun equipped is the
        // current one.
        appRoot->set_Shooter(MakeShooter({gun}));
        return gun;
    }

    // The names (without the pool's suffixes) of the effects spawned so far.
    [[nodiscard]] std::vector<std::string> Spawned() const {
        // Names come in the order of the requests, and requests whose object is gone are left out.
        // A name is cut at its first space or bracket, so "furV2(Clone)" becomes "furV2"; without
        // either, find_first_of returns npos and the whole name is kept.
        std::vector<std::string> names;
        for (const auto& request : pool->get_Requests())
            if (GameObject* effect = request.target.get()) names.push_back(effect->get_name().substr(0, effect->get_name().find_first_of(" (")));
        return names;
    }
    // Null when nothing was requested, and also when the last effect has been destroyed.
    [[nodiscard]] GameObject* LastEffect() const {
        return pool->get_Requests().empty() ? nullptr : pool->get_Requests().back().target.get();
    }

    std::unique_ptr<TempAssets> assets;
    game::EffectPool* pool = nullptr;
    game::AppRoot* appRoot = nullptr;
    ImpactEffects* effects = nullptr;
    game::ShooterRig* rig = nullptr;
    game::AnimalActor* actor = nullptr;
    // Owns the definition, as the actor is handed only a raw pointer.
    std::shared_ptr<game::AnimalModelDefinition> model;
    std::vector<std::shared_ptr<game::WeaponModelDefinition>> gunModels;
    GameObject* heart = nullptr;
    GameObject* leg = nullptr;
    GameObject* lungs = nullptr;
    GameObject* spine = nullptr;
};

// The hit parts are searched in order for the first one that shows an impact. The cases show the
// heart and lungs being passed over and the leg and spine being accepted.
TEST_F(ImpactEffectsShotTest, AnActorHitPlaysTheSetVariantOfItsLastHitAtTheFirstAcceptedPart) {
    struct Case {
        const char* what;
        int lastKind;
        std::vector<GameObject*> parts;
        int impactKind;
        const char* effect;  // null: none
        GameObject* at;      // null: the actor's position
    };
    // For the second case, hit kind 0 picks the first record and impact kind 3 its
    // variantForKind3, which is 1, so "furV1" plays at the leg. The fourth case uses the record of
    // hit kind 4 and variantForOthers, which is 0; both parts are skipped, so "furV0" plays at the
    // actor's position.
    const Case cases[] = {
        {"the heart is skipped, the leg taken", 0, {heart, leg}, 0, "furV2", leg},
        {"a gun of impact kind 3 has its own variant", 0, {leg}, 3, "furV1", leg},
        {"the spine shows its impact", 0, {lungs, spine, leg}, 0, "furV2", spine},
        {"every part skipped: the actor's position", 4, {heart, lungs}, 0, "furV0", nullptr},
        {"no parts hit", 4, {}, 3, "furV3", nullptr},
        {"a last kind without a record", 2, {leg}, 0, nullptr, nullptr},
        {"no kind at all", 13, {heart}, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pool->Clear();
        EquipGun(c.impactKind);
        std::vector<game::ShotHitRecord> records;
        for (GameObject* part : c.parts) records.push_back(HitOn(part));
        Hit(c.lastKind, records);
        // A hit kind without a record spawns nothing at all; there is no default variant.
        if (c.effect == nullptr) {
            EXPECT_TRUE(Spawned().empty());
            continue;
        }
        ASSERT_EQ(Spawned(), std::vector<std::string>{c.effect});
        const Vector3 point = c.at != nullptr ? c.at->get_transform()->get_position() : actor->get_Position();
        const engine::Transform* effect = LastEffect()->get_transform();
        EXPECT_TRUE(testing_math::Near(effect->get_position(), point));
        // The effect looks back at the camera: its forward is the unit vector from the hit point
        // to the origin.
        EXPECT_TRUE(testing_math::Near(effect->get_forward(), (Vector3::zero - point).get_normalized()));
        Step(2);  // past the interval of limited devices
    }
}

// The same leg hit would play "furV2" from the actor's set if the gun model named no impact
// prefab.
TEST_F(ImpactEffectsShotTest, TheGunsOwnImpactPrefabsComeFirst) {
    EquipGun(0, {{6, "GunImpact"}, {7, "GunCameraImpact"}});
    Hit(0, {HitOn(leg)});
    EXPECT_EQ(Spawned(), std::vector<std::string>{"GunImpact"});
    // An added component on the rig is what counts as the bullet camera running; the rig's own
    // transform is enough for that.
    rig->set_AddedComponent(rig->get_transform());
    Hit(0, {HitOn(leg)});
    // The pool was not cleared, so the effect of the first hit is still at the front of the list.
    EXPECT_EQ(Spawned(), (std::vector<std::string>{"GunImpact", "GunCameraImpact"}));
}

// Impact kind 3 selects prefab A of the set and kind 0 prefab B. A DriftMotion is added only when
// the actor's speed is above kDriftMinSpeed.
TEST_F(ImpactEffectsShotTest, UnderTheBulletCameraTheSpecialPrefabsPlayAndDriftWithAMovingActor) {
    rig->set_AddedComponent(rig->get_transform());
    // Both tuples must deduce to the same type for the braced list to compile, so the speeds are
    // both floats and the names both plain literals.
    for (const auto& [impactKind, speed, effect] :
         {std::tuple{3, 0.5f, "furA"}, std::tuple{0, 3.0f, "furB"}}) {
        SCOPED_TRACE(effect);
        pool->Clear();
        EquipGun(impactKind);
        // The velocity has to be set before the hit, since the drift takes it over as its launch
        // velocity when the effect spawns.
        actor->set_SmoothedVelocity(Vector3(speed, 0.0f, 0.0f));
        Hit(0, {HitOn(leg)});
        ASSERT_EQ(Spawned(), std::vector<std::string>{effect});
        const auto* drift = LastEffect()->GetComponent<game::DriftMotion>();
        // The branch reads the constant itself, so a changed threshold moves the expectation along
        // with the code.
        if (speed <= ImpactEffects::kDriftMinSpeed) {
            EXPECT_EQ(drift, nullptr);
            continue;
        }
        ASSERT_NE(drift, nullptr);
        EXPECT_TRUE(testing_math::Near(drift->launchVelocity, Vector3(speed, 0.0f, 0.0f)));
        EXPECT_FLOAT_EQ(drift->drag, 0.2f);
        EXPECT_FLOAT_EQ(drift->moveTime, 2.0f);
        const engine::Transform* moved = LastEffect()->get_transform();
        const Vector3 before = moved->get_position();
        Step();
        EXPECT_GT(moved->get_position().x, before.x);
        // Slowing under the drag, and still two seconds after the hit.
        StepSeconds(2.0f);
        // One frame plus two seconds is past the move time of 2, so the effect must have come to
        // rest. The comparison below is exact on purpose: three more frames may not shift it at
        // all, while the velocity only has to be lower than at launch.
        const Vector3 settled = moved->get_position();
        EXPECT_LT(drift->get_CurrentVelocity().x, speed);
        Step(3);
        EXPECT_EQ(moved->get_position(), settled);
    }
}

// Slot 13 of the gun model gives the flash in normal play and slot 14 the one under the bullet
// camera.
TEST_F(ImpactEffectsShotTest, AShotFlashesOnTheMuzzleMountPushedOutByTheMuzzleOffset) {
    game::RangedWeapon* gun = EquipGun(0, {{13, "Flash"}, {14, "CameraFlash"}});
    // The muzzle receives a raw pointer, so this local has to stay alive for as long as the muzzle
    // is used.
    auto muzzleRecord = engine::ScriptableObject::CreateInstance<game::MuzzleRecord>();
    SetField(*muzzleRecord, "forwardOffset", 0.25f);
    gun->get_Muzzle()->set_Record(muzzleRecord.get());
    Step();  // the controller starts its animation component
    gun->get_Controller()->get_AnimationComponent()->SetSpeedScale(2.0f);

    // This shot goes through the scheduler and so also proves that the component is listening; the
    // later shots call the handler directly.
    game::EventScheduler::get_Instance()->BroadcastWeaponFired(gun, 1.0f);
    ASSERT_EQ(Spawned(), std::vector<std::string>{"Flash"});
    GameObject* flash = LastEffect();
    engine::Transform* mount = gun->get_Muzzle()->get_Mount();
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(flash->get_transform()->get_parent(), mount);
    // The offset lies along the mount's own z axis, so the flash follows the muzzle however the
    // gun is turned.
    EXPECT_TRUE(testing_math::Near(flash->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.25f)));
    EXPECT_FLOAT_EQ(flash->GetComponent<engine::ParticleSystem>()->get_playbackSpeed(), 2.0f);
    // One second of particles at the animation's speed scale of 2 lasts 1 / 2 = 0.5 seconds.
    EXPECT_FLOAT_EQ(pool->get_Requests().back().delay, 0.5f);

    rig->set_AddedComponent(rig->get_transform());
    effects->OnWeaponFired(gun);
    EXPECT_EQ(Spawned().back(), "CameraFlash");

    pool->Clear();
    // Action type 8 gives no flash, not even with the bullet camera still on. The call with a null
    // gun must pass quietly, and one check after both calls covers the two.
    gun->get_Definition()->set_ActionType(8);
    effects->OnWeaponFired(gun);
    effects->OnWeaponFired(nullptr);
    EXPECT_TRUE(Spawned().empty());
}

// Both hits of a case land without a frame between them, so no time passes and only the limit
// decides whether the second one shows.
TEST_F(ImpactEffectsShotTest, ALimitedDeviceDropsAnActorHitWithinTheIntervalUnlessTheBulletCameraRuns) {
    struct Case {
        const char* what;
        engine::iPhoneGeneration device;
        bool bulletCamera;
        std::size_t effects;  // of two hits in one frame
    };
    const Case cases[] = {
        {"a tier-1 device", engine::iPhoneGeneration::iPad3Gen, false, 1},
        {"a tier-3 device", engine::iPhoneGeneration::iPhone5, false, 2},
        {"a tier-1 device under the bullet camera", engine::iPhoneGeneration::iPad3Gen, true, 2},
    };
    EquipGun(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::iPhoneSettings device;
        device.generation = c.device;
        engine::iPhone::Configure(device);
        // Set anew for each case, because the rig keeps the value of the case before.
        rig->set_AddedComponent(c.bulletCamera ? rig->get_transform() : nullptr);
        Step(2);  // the interval since the last case has passed
        pool->Clear();
        Hit(0, {HitOn(leg)});
        Hit(0, {HitOn(leg)});
        EXPECT_EQ(Spawned().size(), c.effects);
    }
}

// Aim state 3 counts as aiming and 5 does not. The flash is held back only when the scope is of
// kind 2, the gun is aiming and the bullet camera is off; each of the other cases changes one of
// these.
TEST_F(ImpactEffectsShotTest, AimingThroughAKind2ScopeShowsNoFlashExceptUnderTheBulletCamera) {
    struct Case {
        const char* what;
        int scopeKind;
        int aimState;
        bool bulletCamera;
        const char* flash;  // null: none
    };
    const Case cases[] = {
        {"a kind-2 scope while aiming", 2, 3, false, nullptr},
        {"a kind-2 scope under the bullet camera", 2, 3, true, "CameraFlash"},
        {"a kind-2 scope not aiming", 2, 5, false, "Flash"},
        {"a kind-1 scope while aiming", 1, 3, false, "Flash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bullet camera of the previous case is taken off before the gun is equipped and the
        // aim state changed, and comes back only once the state is set.
        rig->set_AddedComponent(nullptr);
        game::RangedWeapon* gun = EquipGun(0, {{13, "Flash"}, {14, "CameraFlash"}}, c.scopeKind);
        ASSERT_EQ(gun->IsScopeKind2(), c.scopeKind == 2);
        gun->get_Shooter()->get_AimController()->get_AimMachine().ChangeState(c.aimState);
        // No frame runs between this check and the shot, so the handler sees exactly the state
        // asserted here.
        ASSERT_EQ(gun->get_Shooter()->get_AimController()->get_AimMachine().get_CurrentStateId(), c.aimState);
        if (c.bulletCamera) rig->set_AddedComponent(rig->get_transform());
        pool->Clear();
        effects->OnWeaponFired(gun);
        if (c.flash == nullptr)
            EXPECT_TRUE(Spawned().empty());
        else
            EXPECT_EQ(Spawned(), std::vector<std::string>{c.flash});
    }
}

}  // namespace
