#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/ActorSpawnInfo.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class RuntimeAnimatorController;
class Transform;
}  // namespace engine

namespace game {

class ActorAttachmentDefinition;
class AnimalActor;
class AnimalModelDefinition;
class ModelAttachment;
class HitSurfaceSampler;

// A prop to hang on actors: its record and its loaded prefab.
struct ActorAttachment {
    const ActorAttachmentDefinition* record = nullptr;
    engine::Ref<engine::GameObject> prefab;
};

// Builds actors from content: the model's prefab with its hit surfaces, its
// replacement animator controller and its texture overrides, scaled, with the
// model's extra object cloned under it and a clone of the shared marker object,
// and a fresh
// AnimalActor set up from the definition. The content is resolved and loaded
// once, at construction; each Spawn builds a new instance.
class ActorSpawner {
public:
    // Fixed content.
    static constexpr const char* kLabelPath = "Actors/ActorLabel";
    static constexpr const char* kLabelParentWord = "ActorLabels";  // in the name of the labels' parent
    static constexpr const char* kInstanceNameWord = "(Clone)";     // left out of a label's name
    // The object whose HitSurfaceSampler gives the entries of every hit surface.
    static constexpr const char* kSurfaceTemplatePath = "Actors/HitSurfaceTemplate";
    // The surface of a hit surface made without a template.
    static constexpr const char* kDefaultSurfaceName = "Default";
    // The impact-effect set of a model that names none.
    static constexpr const char* kDefaultImpactEffectSet = "fur";
    // The model's impact-effect set, or the default one when it names none.
    [[nodiscard]] static std::string ImpactEffectSetOf(const AnimalModelDefinition& model);

    explicit ActorSpawner(std::shared_ptr<ActorSpawnInfo> info);

    // A live actor, or null when the definition, model or prefab is missing
    // (the constructor logs an error that names which).
    AnimalActor* Spawn();
    // The object without the actor component, or null.
    engine::GameObject* BuildInstance();
    [[nodiscard]] engine::GameObject* get_Prefab() const { return prefab.get(); }
    [[nodiscard]] engine::GameObject* get_LabelPrefab() const { return labelPrefab.get(); }
    [[nodiscard]] engine::Transform* get_LabelParent() const { return labelParent.get(); }
    [[nodiscard]] HitSurfaceSampler* get_SurfaceTemplate() const;
    // A HitSurfaceSampler on every mesh renderer's object that the model names a
    // hit surface for, its entries taken from the template; with any, an
    // ActorHitReceiver on the instance holds them.
    void SetUpHitSurfaces(engine::GameObject* instance, const AnimalModelDefinition& model) const;
    [[nodiscard]] const std::vector<ActorAttachment>& get_Attachments() const { return attachments; }

    // attachments
    // Null for an empty id, an unknown, invalid record or a prefab that does not load.
    [[nodiscard]] static std::optional<ActorAttachment> CreateAttachment(const std::string& id);
    [[nodiscard]] static std::optional<ActorAttachment> CreateAttachmentFor(const ActorAttachmentDefinition* record);
    // A clone of the prefab on the record's layer, mounted on the named bone of
    // the instance (its root without one) by a ModelAttachment; null without instance.
    static ModelAttachment* Attach(engine::GameObject* instance, const ActorAttachment& attachment);

    // Each named renderer with a shared material moves to the kept layer and,
    // when the texture loads, takes it as its own material's main texture.
    static void ApplyTextureOverrides(engine::GameObject* instance, const AnimalModelDefinition& model);

private:
    // Resolves the definition and model of info; false when either is missing.
    bool Resolve();
    // The error that says why this spawner builds no actor: the animal, its model and the prefab it names.
    void LogUnbuilt(bool prefabReady = true) const;
    engine::GameObject* MakeLabel(const engine::GameObject& instance);

    std::shared_ptr<ActorSpawnInfo> info;
    engine::Ref<engine::GameObject> prefab;
    std::vector<ActorAttachment> attachments;
    engine::Ref<engine::GameObject> labelPrefab;
    engine::Ref<engine::Transform> labelParent;
    engine::Ref<engine::Object> surfaceTemplate;
    float scale = 1.0f;
    engine::Ref<engine::RuntimeAnimatorController> controller;
    bool labelErrorLogged = false;
};

}  // namespace game
