/*
 * Builds the guns, shooters, target actors and walls that the weapon tests work with, on top of
 * the physics fixture. A gun is made in steps: MakeGunDefinition, MakeRecord, parts added to the
 * record if needed, then MakeGun, and MakeShooter takes the finished guns. Scene components
 * receive raw pointers to records and meshes, so the fixture owns these and the base TearDown runs
 * before the records are released. SetUp also installs a fresh player profile as the current one.
 */
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorHitReceiver.h"
#include "actors/AnimalActor.h"
#include "common/CubeMesh.h"
#include "common/PhysicsFixture.h"
#include "core/SkinnedMeshRaycaster.h"
#include "engine/Animation.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/ScriptableObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/SphereCollider.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "weapons/AimController.h"
#include "weapons/HitSurfaceSampler.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponMagazine.h"

// Guns, a rig, a shooter and target actors on the real physics world.
class WeaponFixture : public PhysicsFixture {
protected:
    // Default length in seconds of every clip MakeGun adds, so a test can work out how long a
    // weapon state lasts.
    static constexpr float kClipLength = 0.25f;
    static constexpr int kActorLayer = 18;
    static constexpr int kObstacleLayer = 16;

    void SetUp() override {
        PhysicsFixture::SetUp();
        profile = std::make_unique<game::PlayerProfile>();
        // The static instance merely borrows the pointer; the fixture stays the owner until
        // TearDown.
        game::PlayerProfile::SetInstance(profile.get());
        // The actors' bookkeeping is static, so entries of an earlier test have to be dropped
        // here.
        game::AnimalActor::ResetInstances();
    }

    // The base goes first, while the records that guns point to still exist. The current profile
    // is set to null before the profile is deleted, or the static pointer would be left dangling.
    void TearDown() override {
        PhysicsFixture::TearDown();
        records.clear();
        definitions.clear();
        game::PlayerProfile::SetInstance(nullptr);
        profile.reset();
    }

    // A gun of one pellet, a magazine of `capacity` and `total` shots.
    static std::shared_ptr<game::WeaponDefinition> MakeGunDefinition(const std::string& id, int weaponClass = 1,
                                                                     int capacity = 5, int total = 20) {
        auto definition = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
        definition->set_Id(id);
        definition->set_PartKind(1);
        definition->set_Class(weaponClass);
        definition->set_PelletCount(1);
        // Equal to the health MakeActor gives a target, 100, which keeps damage sums easy to
        // follow.
        definition->set_Damage(100.0f);
        definition->set_MagazineSize(capacity);
        definition->set_AmmoReserve(total);
        return definition;
    }

    // Sets a float field of the definition by its data name (as the game data would).
    static void SetDefinitionFloat(game::WeaponDefinition& definition, const char* name, float value) {
        // Finds the field through the type registry, which reaches fields that have no setter. The
        // address is computed from the object and its type and is then written as a float, so the
        // name must belong to a float field.
        const engine::TypeInfo& type = engine::TypeRegistry::Get<game::WeaponDefinition>();
        const engine::FieldInfo* field = type.FindField(name);
        // An unknown name fails the test and returns here, before anything is written.
        ASSERT_NE(field, nullptr) << name;
        *static_cast<float*>(field->Address(&definition, type)) = value;
    }

    // The slot is stored as the part's category. The tests use kind 1 for a default part and kind
    // 2, the default here, for an option that can be selected.
    static std::shared_ptr<game::WeaponDefinition> MakePart(const std::string& id, int slot, int partKind = 2) {
        auto part = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
        part->set_Id(id);
        part->set_PartKind(partKind);
        part->set_Category(slot);
        return part;
    }

    // Each record is allocated on its own, so the returned pointer stays valid when the vector
    // grows. It is good until TearDown clears the records.
    game::WeaponRecord* MakeRecord(std::shared_ptr<game::WeaponDefinition> definition) {
        records.push_back(std::make_unique<game::WeaponRecord>(std::move(definition)));
        return records.back().get();
    }

    // A gun object with every clip of the controller's states, initialised from the record.
    // With `muzzle` the model has a muzzle mount 0.5 in front of it.
    game::RangedWeapon* MakeGun(game::WeaponRecord* record, float clipLength = kClipLength, bool muzzle = false,
                                game::WeaponModelDefinition* modelDefinition = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("Gun " + record->get_Id());
        if (muzzle) {
            // The mount is created before the gun component is added and initialised, so that it
            // is already part of the model by then. Parenting with false keeps local values, and
            // the position is then set relative to the gun.
            engine::GameObject* mount = engine::GameObject::Create("Mount_Muzzle");
            mount->get_transform()->SetParent(object->get_transform(), false);
            mount->get_transform()->set_localPosition({0.0f, 0.0f, 0.5f});
        }
        using C = game::WeaponClips;
        std::vector<std::pair<std::string, float>> clips;
        // All the clips get the same length. A test that needs different lengths, or a missing
        // clip, calls MakeGunWithClips with its own list.
        for (const char* name :
             {C::kRaise, C::kIdle, C::kFire, C::kFireScoped, C::kReloadStart, C::kLoadShot, C::kReloadEnd,
              C::kMagazineReload, C::kCycle, C::kZoomEnter, C::kZoomHold, C::kZoomExit, C::kLower})
            clips.emplace_back(name, clipLength);
        return MakeGunWithClips(record, clips, object, modelDefinition);
    }

    // A gun object with exactly these clips (name, length), initialised from the record.
    game::RangedWeapon* MakeGunWithClips(game::WeaponRecord* record,
                                         const std::vector<std::pair<std::string, float>>& clips,
                                         engine::GameObject* object = nullptr,
                                         game::WeaponModelDefinition* modelDefinition = nullptr) {
        // MakeGun passes an object that may already have a muzzle mount; a direct caller may leave
        // it out and gets a bare one.
        if (object == nullptr) object = engine::GameObject::Create("Gun " + record->get_Id());
        auto* animation = object->AddComponent<engine::Animation>();
        // The clips are added before the weapon component is created and initialised, so it starts
        // with a complete animation.
        for (const auto& [name, length] : clips) animation->AddClip(engine::AnimationClip::Create(name, length), name);
        auto* weapon = object->AddComponent<game::RangedWeapon>();
        weapon->Initialize(record, modelDefinition);
        return weapon;
    }

    // A class-1 rifle whose default scope (slot 4) carries a meter from the
    // selected option of slot 6.
    game::RangedWeapon* MakeScopedGun() {
        game::WeaponRecord* record = MakeRecord(MakeGunDefinition("rifle", 1, 5, 20));
        auto scope = MakePart("scope", 4, 1);
        scope->SetScope(1, false, 4.0f, 4.0f);
        record->AddPart(scope);
        // Made with the default kind 2, an option, unlike the scope of kind 1 above. It has no
        // effect as a selected option until SelectOption is called below.
        auto meterPart = MakePart("meter", 6);
        meterPart->SetScopeModules(4.0f, 0, 0.0f);
        record->AddPart(meterPart);
        game::RangedWeapon* gun = MakeGun(record);
        // Index 0 is the first option of slot 6, the meter just added. This is an EXPECT because
        // the fatal ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(gun->SelectOption(6, 0));
        return gun;
    }

    // The user-interface sounds played from now on, by name, into uiSounds.
    void ListenToUiSounds() {
        auto* handler = engine::GameObject::Create("UiSounds")->AddComponent<game::VromiGlobalSoundHandler>();
        // Records the name instead of playing anything and returns an empty value. The lambda
        // holds this, so the handler must not be used after the fixture is gone.
        handler->set_ThemePlayer([this](const std::string& name) {
            uiSounds.push_back(name);
            return std::any();
        });
        // If another handler were the current one, sounds would go there and uiSounds would stay
        // empty without any hint why.
        ASSERT_EQ(game::VromiGlobalSoundHandler::get_Instance(), handler);
    }

    game::ShooterRig* MakeRig(const engine::Vector3& position = engine::Vector3::zero) {
        engine::GameObject* object = engine::GameObject::Create("Rig");
        object->get_transform()->set_position(position);
        // The camera is added first, so the rig component finds it on its object from the start.
        object->AddComponent<engine::Camera>();
        return object->AddComponent<game::ShooterRig>();
    }

    game::PlayerShooter* MakeShooter(const std::vector<game::RangedWeapon*>& weapons) {
        engine::GameObject* object = engine::GameObject::Create("Shooter");
        auto* shooter = object->AddComponent<game::PlayerShooter>();
        shooter->Setup(weapons);
        return shooter;
    }

    // An actor whose trigger sphere (radius `radius`, layer 18) is also its hit
    // collider, with body size `bodySize` (the radius when 0).
    game::AnimalActor* MakeActor(const engine::Vector3& position, float radius = 1.0f, float bodySize = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create("Actor");
        object->set_layer(kActorLayer);
        object->get_transform()->set_position(position);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->set_radius(radius);
        sphere->set_isTrigger(true);
        auto* actor = object->AddComponent<game::AnimalActor>();
        actor->set_TriggerCollider(sphere);
        actor->AddHitCollider(sphere);
        // A body size of 0 or less falls back to the radius: radius 0.5 with no size given makes a
        // body of 0.5, while a size of 2 is taken as it is.
        actor->set_BodySize(bodySize > 0.0f ? bodySize : radius);
        actor->set_Health(100.0f);  // set up by hand, it takes no health at its start
        return actor;
    }

    // A 1 x 1 x 1 hit-tested mesh at the local offset, in the one zone `part`,
    // asked only through the actor's hit receiver.
    game::HitSurfaceSampler* AddHitBox(game::AnimalActor* actor, const std::string& part, const engine::Vector3& offset) {
        auto* receiver = actor->get_gameObject()->GetComponent<game::ActorHitReceiver>();
        // The first box creates the receiver and connects it to the actor; further boxes on the
        // same actor reuse it.
        if (receiver == nullptr) {
            receiver = actor->get_gameObject()->AddComponent<game::ActorHitReceiver>();
            actor->set_HitReceiver(receiver);
        }
        engine::GameObject* child = engine::GameObject::Create(part);
        child->get_transform()->SetParent(actor->get_transform(), false);
        child->get_transform()->set_localPosition(offset);
        // The mesh is kept in meshes and the renderer gets a raw pointer. Growth of the vector
        // moves the owning pointers, not the meshes, so earlier boxes stay valid.
        child->AddComponent<engine::SkinnedMeshRenderer>()->set_sharedMesh(meshes.emplace_back(MakeCubeMesh()).get());
        // With culling off, a ray hits a face of the cube from either side.
        child->AddComponent<game::SkinnedMeshRaycaster>()->set_cullBackFaces(false);
        auto* sampler = child->AddComponent<game::HitSurfaceSampler>();
        sampler->set_MaterialEntries(game::HitSurfaceSampler::MakeSingleSurface(part));
        std::vector<game::HitSurfaceSampler*> samplers;
        // The receiver is given the whole list at once, so the samplers it already has are
        // gathered first and the new one goes at the end. A second box thus hands over two.
        for (const auto& known : receiver->get_Samplers()) samplers.push_back(known.get());
        samplers.push_back(sampler);
        receiver->set_Samplers(samplers);
        return sampler;
    }

    // A wall facing -z, `width` wide, on the obstacle layer.
    engine::BoxCollider* MakeWall(const engine::Vector3& position, float width = 4.0f) {
        auto* box = Place<engine::BoxCollider>("Wall", position);
        box->get_gameObject()->set_layer(kObstacleLayer);
        // The height follows the width and the thickness is fixed: width 4 gives a wall of 4 x 4 x
        // 0.2.
        box->set_size(engine::Vector3(width, width, 0.2f));
        return box;
    }

    std::shared_ptr<game::AnimalDefinition> MakeAnimalDefinition() {
        auto definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
        // A second owner is kept here, so the definition lives to the end of the test even if the
        // caller drops its pointer.
        animalDefinitions.push_back(definition);
        return definition;
    }

    // The current profile, whose shot counters the shot writes.
    std::unique_ptr<game::PlayerProfile> profile;
    // Filled in playing order, and only after ListenToUiSounds has been called.
    std::vector<std::string> uiSounds;
    std::vector<std::unique_ptr<game::WeaponRecord>> records;
    // Not cleared in TearDown; the meshes go with the fixture object, after the base TearDown has
    // run.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    std::vector<std::shared_ptr<game::WeaponDefinition>> definitions;
    std::vector<std::shared_ptr<game::AnimalDefinition>> animalDefinitions;
};
