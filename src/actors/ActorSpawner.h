#pragma once

#include <memory>

#include "actors/ActorSpawnInfo.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class RuntimeAnimatorController;
class Transform;
}  // namespace engine

namespace game {

class AnimalActor;
class AnimalModelDefinition;
class HitSurfaceSampler;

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

    explicit ActorSpawner(std::shared_ptr<ActorSpawnInfo> info);

    // A live actor, or null when the definition, model or prefab is missing.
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
    // Each named renderer with a shared material moves to the kept layer and,
    // when the texture loads, takes it as its own material's main texture.
    static void ApplyTextureOverrides(engine::GameObject* instance, const AnimalModelDefinition& model);

private:
    // Resolves the definition and model of info; false when either is missing.
    bool Resolve();
    engine::GameObject* MakeLabel(const engine::GameObject& instance);

    std::shared_ptr<ActorSpawnInfo> info;
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::GameObject> labelPrefab;
    engine::Ref<engine::Transform> labelParent;
    engine::Ref<engine::Object> surfaceTemplate;
    float scale = 1.0f;
    engine::Ref<engine::RuntimeAnimatorController> controller;
    bool labelErrorLogged = false;
};

}  // namespace game
