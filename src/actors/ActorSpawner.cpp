/*
 * Turns a spawn info into live actors in two stages. The constructor resolves the definition and
 * model, then loads and keeps the prefab, controller, hit-surface template and attachments; a
 * missing definition, model or prefab is logged there and leaves the prefab null, which makes
 * later builds return null. Spawn then has BuildInstance clone and dress the prefab, and adds the
 * extra object, the marker and the AnimalActor. Both stages share the ActorSpawnInfo, which caches
 * what Resolve found and is handed on to each actor.
 */
#include "actors/ActorSpawner.h"

#include <string>

#include "actors/ActorHitReceiver.h"
#include "actors/AnimalActor.h"
#include "analytics/AnalyticsReporter.h"
#include "core/AnimationClipBuilder.h"
#include "core/EngineUtils.h"
#include "core/SkinnedMeshRaycaster.h"
#include "core/TransformUtils.h"
#include "content/ContentLoader.h"
#include "engine/Debug.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Object.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ActorAttachmentDefinition.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/GameDatabase.h"
#include "presentation/ImpactVariantLibrary.h"
#include "weapons/HitSurfaceSampler.h"
#include "weapons/ModelAttachment.h"

namespace game {

ActorSpawner::ActorSpawner(std::shared_ptr<ActorSpawnInfo> spawnInfo) : info(std::move(spawnInfo)) {
    // A null info leaves the prefab null as well, so BuildInstance returns null and nothing is
    // logged.
    if (info == nullptr) return;
    if (!Resolve()) {
        LogUnbuilt();
        return;
    }
    const AnimalModelDefinition& model = *info->get_Model();
    const bool ready = ContentLoader::IsEntryReady(model.get_PrefabPath());
    if (ready)
        prefab = dynamic_cast<engine::GameObject*>(
            ContentLoader::Load(model.get_PrefabPath(), engine::TypeRegistry::Find<engine::GameObject>(), 1));
    // A missing prefab does not end construction: the controller, template and attachments are
    // still loaded, though BuildInstance will refuse to build. The flag picks between the two
    // prefab messages, not ready and not loading.
    if (prefab.get() == nullptr) LogUnbuilt(ready);
    // When the path is empty or the load fails, controller stays null and BuildInstance leaves the
    // animator of the clone as the prefab had it.
    if (!model.get_ControllerPath().empty())
        controller = dynamic_cast<engine::RuntimeAnimatorController*>(ContentLoader::Load(
            model.get_ControllerPath(), engine::TypeRegistry::Find<engine::RuntimeAnimatorController>(), 1));
    if (auto* templateObject =
            dynamic_cast<engine::GameObject*>(ContentLoader::Load(kSurfaceTemplatePath, nullptr, 1)))
        surfaceTemplate = templateObject->GetComponent<HitSurfaceSampler>();
    // Ids that give no attachment are dropped, so the list holds zero to three entries in id
    // order; if only the second id is empty and the others load, it holds two.
    for (const std::string* id : {&model.get_AttachmentId1(), &model.get_AttachmentId2(), &model.get_AttachmentId3()})
        if (std::optional<ActorAttachment> attachment = CreateAttachment(*id)) attachments.push_back(*attachment);
    scale = model.get_SpawnScale();
    // Outside play the marker content is not looked up, so labelPrefab and labelParent stay null
    // and MakeLabel returns null.
    if (!engine::Application::get_isPlaying()) return;
    // The impact effects of the actor's body are loaded before it can be hit.
    if (ImpactVariantLibrary* impacts = ImpactVariantLibrary::get_Instance())
        impacts->Ensure(ImpactEffectSetOf(model));
    labelPrefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(kLabelPath, nullptr, 1));
    // The search matches part of a name, so "ActorLabels_Main" would do as well, and it stops at
    // the first match. It runs only here: a parent that enters the scene later is not picked up by
    // this spawner.
    for (engine::Transform* candidate : engine::Object::FindObjectsOfType<engine::Transform>())
        if (candidate->get_gameObject()->get_name().find(kLabelParentWord) != std::string::npos) {
            labelParent = candidate;
            break;
        }
}

// Stores its results in the shared info, so a second call returns at the first line. A definition
// or model that was already set on the info is kept and not looked up again.
bool ActorSpawner::Resolve() {
    if (info->get_Model() != nullptr) return true;
    if (!GameDatabase::get_Exists()) return false;
    GameDatabase& database = GameDatabase::get_Instance();
    if (info->get_Definition() == nullptr) info->set_Definition(database.GetAnimal(info->get_DefinitionId()));
    if (info->get_Definition() == nullptr) return false;
    info->set_Model(database.GetAnimalModel(info->get_Definition()->get_ModelId()));
    return info->get_Model() != nullptr;
}

void ActorSpawner::LogUnbuilt(bool prefabReady) const {
    // Said once per spawner: every Spawn of it gives nothing, and the caller goes on without the actor.
    const std::string animal = "'" + info->get_DefinitionId() + "'";
    // The tests follow the order in which Resolve and the constructor go from animal to model to
    // prefab, so the message names the first link that is missing. The prefabReady flag matters
    // only in the last branch, where a path exists.
    const AnimalDefinition* definition = info->get_Definition();
    const AnimalModelDefinition* model = info->get_Model();
    std::string why;
    if (definition == nullptr) {
        why = "there is no animal " + animal + " in the game data";
    } else if (model == nullptr) {
        why = definition->get_ModelId().empty()
                  ? "the animal " + animal + " names no model"
                  : "the animal " + animal + " names the model '" + definition->get_ModelId() +
                        "', which is not in the game data";
    } else if (model->get_PrefabPath().empty()) {
        why = "the model '" + model->get_Key() + "' of the animal " + animal + " names no prefab";
    } else {
        why = "the prefab '" + model->get_PrefabPath() + "' of the model '" + model->get_Key() + "' of the animal " +
              animal + (prefabReady ? " does not load (no object at that path)" : " is not ready to load (its content is not there)");
    }
    engine::Debug::LogError("Actor spawner: " + why + "; no actor of " + animal + " is built.");
}

// Mixes two sources: the prefab, controller, attachments and scale are those kept at construction,
// while hit surfaces and texture overrides are read from the model the info holds now. Changing
// the model on the info later therefore changes only part of the result.
engine::GameObject* ActorSpawner::BuildInstance() {
    if (prefab.get() == nullptr || info == nullptr || !Resolve()) return nullptr;
    auto* instance = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab.get()));
    if (instance == nullptr) return nullptr;
    const AnimalModelDefinition& model = *info->get_Model();
    // Runs before the attachments are added, so the renderers of the props are not among those
    // searched for hit surfaces.
    SetUpHitSurfaces(instance, model);
    if (auto* animator = instance->GetComponent<engine::Animator>(); animator != nullptr && controller.get() != nullptr)
        animator->set_runtimeAnimatorController(controller.get());
    for (const ActorAttachment& attachment : attachments) Attach(instance, attachment);
    ApplyTextureOverrides(instance, model);
    // Replaces the prefab's own root scale instead of multiplying it: a spawn scale of 1.2 gives
    // 1.2 on each axis whatever the prefab had.
    instance->get_transform()->set_localScale(engine::Vector3::one * scale);
    return instance;
}

std::optional<ActorAttachment> ActorSpawner::CreateAttachment(const std::string& id) {
    if (id.empty() || !GameDatabase::get_Exists()) return std::nullopt;
    return CreateAttachmentFor(GameDatabase::get_Instance().GetActorAttachment(id));
}

// Loads the prefab without cloning it; Attach makes a clone for each instance, so one
// ActorAttachment serves all the actors of a spawner.
std::optional<ActorAttachment> ActorSpawner::CreateAttachmentFor(const ActorAttachmentDefinition* record) {
    if (record == nullptr || !record->get_IsValid()) return std::nullopt;
    auto* loaded = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(record->get_PrefabPath(), engine::TypeRegistry::Find<engine::GameObject>(), 1));
    if (loaded == nullptr) return std::nullopt;
    return ActorAttachment{record, loaded};
}

ModelAttachment* ActorSpawner::Attach(engine::GameObject* instance, const ActorAttachment& attachment) {
    if (instance == nullptr || attachment.record == nullptr || attachment.prefab.get() == nullptr) return nullptr;
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(attachment.prefab.get()));
    if (clone == nullptr) return nullptr;
    // An unknown layer name gives a negative number, which is replaced by layer 0 before it
    // reaches the clone and its children.
    const int layer = engine::LayerMask::NameToLayer(attachment.record->get_LayerName());
    AnalyticsReporter::SetLayerRecursively(clone, layer >= 0 ? layer : 0);
    engine::Transform* mount = TransformUtils::FindDescendant(instance->get_transform(),
                                                              attachment.record->get_MountName());
    if (mount == nullptr) mount = instance->get_transform();
    // The component sits on the instance's root even when the mount is a bone further down; the
    // mount is passed to it separately.
    auto* holder = instance->AddComponent<ModelAttachment>();
    holder->SetModel(clone);
    holder->SetMount(instance, mount);
    return holder;
}

HitSurfaceSampler* ActorSpawner::get_SurfaceTemplate() const {
    return dynamic_cast<HitSurfaceSampler*>(surfaceTemplate.get());
}

void ActorSpawner::ApplyTextureOverrides(engine::GameObject* instance, const AnimalModelDefinition& model) {
    for (const AnimalTextureOverride& entry : model.get_TextureOverrides()) {
        if (entry.rendererName.empty()) continue;
        engine::GameObject* holder = EngineUtils::FindChild(instance, entry.rendererName);
        auto* renderer = holder != nullptr ? holder->GetComponent<engine::Renderer>() : nullptr;
        // A renderer without a shared material is skipped whole, so its object keeps its layer
        // too.
        if (renderer == nullptr || renderer->get_sharedMaterial() == nullptr) continue;
        holder->set_layer(AnimalActor::kKeptLayer);
        // The layer has already changed by now, so an entry with a renderer name and no texture
        // path serves to move the object alone.
        if (entry.texturePath.empty()) continue;
        if (auto* texture = dynamic_cast<engine::Texture*>(
                ContentLoader::Load(entry.texturePath, engine::TypeRegistry::Find<engine::Texture2D>(), 1)))
            renderer->get_material()->set_mainTexture(texture);
    }
}

void ActorSpawner::SetUpHitSurfaces(engine::GameObject* instance, const AnimalModelDefinition& model) const {
    if (instance == nullptr) return;
    const HitSurfaceSampler* surfaces = get_SurfaceTemplate();
    std::vector<HitSurfaceSampler*> samplers;
    for (engine::Renderer* renderer : instance->GetComponentsInChildren<engine::Renderer>()) {
        if (renderer == nullptr) continue;
        engine::GameObject* object = renderer->get_gameObject();
        const engine::Mesh* mesh = nullptr;
        if (auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
            // Done before the hit-surface checks, so every skinned renderer gets a raycaster, even
            // one whose mesh is null or that the model names no surface for. An existing raycaster
            // is kept, which avoids a second one on the same object.
            if (object->GetComponent<SkinnedMeshRaycaster>() == nullptr) object->AddComponent<SkinnedMeshRaycaster>();
            mesh = skinned->get_sharedMesh();
        } else if (dynamic_cast<engine::MeshRenderer*>(renderer) != nullptr) {
            const auto* filter = object->GetComponent<engine::MeshFilter>();
            mesh = filter != nullptr ? filter->get_sharedMesh() : nullptr;
        }
        // Renderers that are neither skinned nor plain mesh renderers also end here, since mesh
        // was left null for them.
        if (mesh == nullptr) continue;
        const AnimalHitSurface* surface = model.FindHitSurface(object->get_name());
        // A record that gives neither a texture nor a surface set has nothing to apply, so it
        // counts as no hit surface.
        if (surface == nullptr || (surface->texturePath.empty() && surface->surfaceSetName.empty())) continue;
        auto* sampler = object->AddComponent<HitSurfaceSampler>();
        // Each sampler gets its own entries, so the edits below do not reach the template or the
        // other samplers of the instance.
        std::vector<HitSurfaceSampler::SurfaceMaterial> entries =
            surfaces != nullptr ? surfaces->CloneMaterialEntries() : HitSurfaceSampler::MakeSingleSurface(kDefaultSurfaceName);
        // One loaded map is shared by all the entries; if the load fails they keep the maps they
        // came with.
        if (!surface->texturePath.empty()) {
            if (auto* map = dynamic_cast<engine::Texture2D*>(
                    ContentLoader::Load(surface->texturePath, engine::TypeRegistry::Find<engine::Texture2D>(), 1)))
                for (HitSurfaceSampler::SurfaceMaterial& entry : entries) entry.map = map;
        }
        // Every entry takes the set's name, and a child of that same name takes its colour from
        // the child at the same two indices in the template. The index checks keep the reads
        // inside the template's lists; without a template no colour is copied.
        if (const std::string& setName = surface->surfaceSetName; !setName.empty()) {
            const std::vector<HitSurfaceSampler::SurfaceMaterial>* originals =
                surfaces != nullptr ? &surfaces->get_MaterialEntries() : nullptr;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                entries[i].name = setName;
                for (std::size_t j = 0; j < entries[i].children.size(); ++j)
                    if (entries[i].children[j].name == setName && originals != nullptr && i < originals->size() &&
                        j < (*originals)[i].children.size())
                        entries[i].children[j].colour = (*originals)[i].children[j].colour;
            }
        }
        sampler->set_MaterialEntries(std::move(entries));
        samplers.push_back(sampler);
    }
    // An instance without samplers gets no receiver from here.
    if (samplers.empty()) return;
    auto* receiver = instance->GetComponent<ActorHitReceiver>();
    if (receiver == nullptr) receiver = instance->AddComponent<ActorHitReceiver>();
    receiver->set_Samplers(std::move(samplers));
}

// Returns null when there is no marker to give, and Spawn goes on without one. Reading info is
// valid because Spawn calls this only after BuildInstance has succeeded.
engine::GameObject* ActorSpawner::MakeLabel(const engine::GameObject& instance) {
    // Without its content the actor goes without a marker; said once per spawner.
    if (labelPrefab.get() == nullptr || labelParent.get() == nullptr) {
        if (!labelErrorLogged)
            engine::Debug::LogError(std::string("Actor spawner: ") +
                       (labelPrefab.get() == nullptr ? std::string("no marker object at '") + kLabelPath + "'"
                                                     : std::string("no marker parent named '") + kLabelParentWord +
                                                           "' in the scene") +
                       "; actors of '" + info->get_DefinitionId() + "' have no marker.");
        labelErrorLogged = true;
        return nullptr;
    }
    auto* label = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(labelPrefab.get()));
    if (label == nullptr) return nullptr;
    std::string instanceName = instance.get_name();
    // Removes every occurrence, not just the first: "Deer(Clone)" becomes "Deer", and so does
    // "Deer(Clone)(Clone)". The loop ends because each pass shortens the name.
    for (std::size_t at; (at = instanceName.find(kInstanceNameWord)) != std::string::npos;)
        instanceName.erase(at, std::char_traits<char>::length(kInstanceNameWord));
    label->set_name(label->get_name() + " " + instanceName);
    label->get_transform()->SetParent(labelParent.get(), false);
    return label;
}

AnimalActor* ActorSpawner::Spawn() {
    engine::GameObject* instance = BuildInstance();
    if (instance == nullptr) return nullptr;
    // The model cannot be null here, since BuildInstance returns an instance only after Resolve
    // has found one. A missing extra object is skipped without an error.
    if (const std::string& extraPath = info->get_Model()->get_ExtraObjectPath(); !extraPath.empty()) {
        if (auto* extra = dynamic_cast<engine::GameObject*>(ContentLoader::Load(extraPath, nullptr, 1))) {
            if (auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(extra))) {
                clone->get_transform()->SetParent(instance->get_transform(), true);
                // Its sound themes load now rather than at the first event that plays one.
                if (auto* builder = clone->GetComponentInChildren<AnimationClipBuilder>(true))
                    builder->PreloadReferencedAssets();
            }
        }
    }
    engine::GameObject* label = MakeLabel(*instance);
    // The actor component is added last, onto an object that already has its hit surfaces,
    // attachments, scale and extra object. It receives the spawn info before the definition is
    // applied; keep that order when adding steps.
    auto* actor = instance->AddComponent<AnimalActor>();
    actor->set_SpawnInfo(info);
    actor->ApplyDefinition(info->get_DefinitionId());
    // Without an objective slot the index is not set here; with one, a slot that was never
    // numbered passes on -1.
    if (const ObjectiveSlot* slot = info->get_Slot()) actor->set_SpawnIndex(slot->get_Index());
    actor->ApplySpawnViewEffect();
    if (label != nullptr) actor->AttachMarker(label);
    return actor;
}

// Returns a string of its own, so the result does not depend on the model record staying alive.
std::string ActorSpawner::ImpactEffectSetOf(const AnimalModelDefinition& model) {
    return model.get_ImpactEffectSet().empty() ? std::string(kDefaultImpactEffectSet) : model.get_ImpactEffectSet();
}

}  // namespace game
