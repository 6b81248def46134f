#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorKindComponent.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

class AnimalActor;
class BlastHit;
struct ExplosionSettings;

// Kinds 5 and 6, and default kinds whose definition names explosion settings:
// an actor that blows up. Vehicles (no kind companion) drive on a curve mover
// instead of an agent, wear props from their model's folder and carry riders
// on numbered points. Once its health is gone it waits the settings' delay,
// then kills its riders, the actors within the blast radius and the hits
// queued on it, leaves its effect and sound, tells the listeners and goes.
class ExplosiveActor : public ActorKindComponent {
public:
    // Fixed names.
    static constexpr const char* kDefaultAttachRootName = "AttachRoot";
    static constexpr const char* kFrontPointName = "FrontPoint";
    static constexpr const char* kRearPointName = "RearPoint";
    static constexpr const char* kRiderPointPrefix = "RiderPoint";  // followed by the rider's number, from 1
    static constexpr const char* kAttachMarker = "Attach";          // a prop with it in its name rides the attach root
    static constexpr const char* kPropSeparator = "/";
    static constexpr const char* kDefaultSettingsId = "default";
    static constexpr const char* kDefaultEffectPath = "Effects/Explosion";
    static constexpr const char* kExplosionSound = "Explosion";
    static constexpr std::array<const char*, 6> kPropNames = {"Body",       "Body_Attach", "Idle",
                                                              "Idle_Attach", "Active",     "Active_Attach"};
    // Without settings the blast waits this long; a countdown never starts below the floor.
    static constexpr float kFallbackDelay = 0.33f;
    static constexpr float kMinimumDelay = 0.001f;
    static constexpr float kEffectLift = 1.0f;

    // One prop model: shown always (0), while the active look is off (1), or on (2).
    struct PropEntry {
        std::string name;
        int showMode = 0;
        engine::Ref<engine::GameObject> instance;
    };

    ExplosiveActor();

    // The record of the id, of the default id when it is empty or unknown; null without either.
    [[nodiscard]] static const ExplosionSettings* GetSettings(const std::string& id);

    void Awake() override;
    // With the behaviour record's carving flag, the navigation obstacles of the
    // object and its active children carve the mesh.
    void Start() override;
    void Update() override;

    // Shows and hides the props by their show mode.
    void SetActiveLook(bool on);
    void AttachProps();
    // Code 4 plays the call of a killed kind-5 actor; never consumes an event.
    bool OnActorEvent(int eventId, const StateArgs& args);
    bool HandleEvent(int eventId, const StateArgs& args) override { return OnActorEvent(eventId, args); }
    // Puts the rider on the next numbered point; a missing point still uses up its number.
    void AttachRider(AnimalActor* rider);
    // The riders (no push), then the actors in reach that ride nothing; kind-3 actors first.
    [[nodiscard]] std::vector<std::shared_ptr<BlastHit>> GetBlastTargets() const;
    void AddPendingHit(const std::vector<std::shared_ptr<BlastHit>>* hits);
    // The blast record of another live actor in reach: pushed away and lifted; null otherwise.
    [[nodiscard]] std::shared_ptr<BlastHit> MakeBlastHit(AnimalActor* other) const;
    void Explode();

    [[nodiscard]] const std::vector<engine::Ref<AnimalActor>>& get_Riders() const { return riders; }
    [[nodiscard]] const std::vector<std::shared_ptr<BlastHit>>& get_PendingHits() const { return pendingHits; }
    [[nodiscard]] const std::array<PropEntry, 6>& get_Props() const { return props; }
    [[nodiscard]] const std::string& get_ModelFolder() const { return modelFolder; }
    void set_ModelFolder(std::string value) { modelFolder = std::move(value); }
    [[nodiscard]] const ExplosionSettings* get_Settings() const { return settings; }
    void set_Settings(const ExplosionSettings* value) { settings = value; }
    [[nodiscard]] engine::GameObject* get_FrontPoint() const { return frontPoint.get(); }
    void set_FrontPoint(engine::GameObject* value) { frontPoint = value; }
    [[nodiscard]] engine::GameObject* get_RearPoint() const { return rearPoint.get(); }
    void set_RearPoint(engine::GameObject* value) { rearPoint = value; }
    [[nodiscard]] engine::Transform* get_AttachRoot() const { return attachRoot.get(); }
    void set_AttachRoot(engine::Transform* value) { attachRoot = value; }
    [[nodiscard]] int get_RiderCount() const { return riderCount; }
    void set_RiderCount(int value) { riderCount = value; }
    [[nodiscard]] float get_BlastCountdown() const { return blastCountdown; }
    [[nodiscard]] AnimalActor* get_Actor() const { return actor.get(); }

    std::string attachRootName = kDefaultAttachRootName;
    // Read by the curve mover: the object goes at the path's end.
    bool destroyAtPathEnd = true;
    // Where on its path the vehicle starts (0 without a value).
    std::optional<float> pathStartDistance;

private:
    static const bool registered;

    float blastCountdown = -1.0f;
    std::array<PropEntry, 6> props;
    engine::Ref<AnimalActor> actor;
    std::vector<engine::Ref<AnimalActor>> riders;
    engine::Ref<engine::GameObject> explosionEffectPrefab;
    std::vector<std::shared_ptr<BlastHit>> pendingHits;
    std::string modelFolder;
    const ExplosionSettings* settings = nullptr;
    engine::Ref<engine::GameObject> frontPoint;
    engine::Ref<engine::GameObject> rearPoint;
    engine::Ref<engine::Transform> attachRoot;
    int riderCount = 0;
};

// Removes a spent effect a while after it started.
class EffectCleanup : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultLifetime = 5.0f;
    void Start() override;
    float lifetime = kDefaultLifetime;

private:
    static const bool registered;
};

}  // namespace game
