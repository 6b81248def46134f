/*
 * Swaps the materials of registered renderers for copies under an effect's shader and later puts
 * the base materials back. ApplyEffect makes a record per renderer; the Enable methods and
 * StartFadeOut walk those records in registration order, fill them with copies cached per base
 * material and put them on, and ClearEffect undoes this. One mode is in force at a time, and
 * Update uses it to run either the thermal callbacks or the fade. Beside this, the manager
 * attaches proxies and shadows to actors, loads the fade table and offers debug switches.
 */
#include "presentation/ViewEffectsManager.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <system_error>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "core/ShaderRebinder.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionSession.h"
#include "presentation/DeviceQuality.h"
#include "presentation/ShadowFitters.h"
#include "presentation/ShadowProjector.h"
#include "weapons/HitSurfaceSampler.h"
#include "vromi/VromiGlobalSoundHandler.h"

namespace game {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A null material or one without a shader gives an empty name, for which FindEntry returns null.
std::string ShaderName(const engine::Material* material) {
    const engine::Shader* shader = material != nullptr ? material->get_shader() : nullptr;
    return shader != nullptr ? shader->get_name() : std::string();
}

bool HasParticles(const engine::Renderer* renderer) {
    return renderer->get_gameObject()->GetComponent<engine::ParticleSystem>() != nullptr;
}

}  // namespace

const bool FadeShaderTable::registered = [] {
    engine::TypeRegistry::Register<FadeShaderTable::Entry>("FadeShaderEntry")
        .Field("shaderName", &FadeShaderTable::Entry::shaderName)
        .Field("fadeShaderName", &FadeShaderTable::Entry::fadeShaderName);
    engine::TypeRegistry::Register<FadeShaderTable, engine::MonoBehaviour>("FadeShaderTable")
        .Field("entries", &FadeShaderTable::entries);
    return true;
}();

// The first entry wins where a shader name is listed twice. The result points into `entries`, so
// it must not be kept across a change of that list.
const FadeShaderTable::Entry* FadeShaderTable::FindEntry(const std::string& shaderName) const {
    if (shaderName.empty()) return nullptr;
    for (const Entry& entry : entries)
        if (entry.shaderName == shaderName) return &entry;
    return nullptr;
}

const bool ViewEffectsManager::registered = [] {
    engine::TypeRegistry::Register<ViewEffectsManager, engine::MonoBehaviour>("ViewEffectsManager")
        .Field("thermalShaderNames", &ViewEffectsManager::thermalShaderNames)
        .Field("surfaceMapShaderName", &ViewEffectsManager::surfaceMapShaderName)
        .Field("surfaceMapAltShaderName", &ViewEffectsManager::surfaceMapAltShaderName)
        .Field("debugShaderName", &ViewEffectsManager::debugShaderName)
        .Field("thermalObjectRamp", &ViewEffectsManager::thermalObjectRamp)
        .Field("thermalSceneRamp", &ViewEffectsManager::thermalSceneRamp)
        .Field("thermalOnSound", &ViewEffectsManager::thermalOnSound)
        .Field("thermalOffSound", &ViewEffectsManager::thermalOffSound)
        .Field("proxyPrefab", &ViewEffectsManager::proxyPrefab)
        .Field("shadowClonePrefab", &ViewEffectsManager::shadowClonePrefab)
        .Field("shadowCasterSet", &ViewEffectsManager::shadowCasterSet)
        .Field("shadowProjector", &ViewEffectsManager::shadowProjector);
    return true;
}();

namespace {

// The running mission's scene root, or null.
engine::GameObject* SceneRoot() {
    // get_Instance is called only where get_Exists holds, so a debug switch used without an
    // application root ends in null.
    const AppRoot* root = AppRoot::get_Exists() ? AppRoot::get_Instance() : nullptr;
    const MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    return session != nullptr ? session->get_SceneRoot() : nullptr;
}

// The manager's switches on the default debug page, made with the class's first instance.
struct DebugSwitches {
    std::unique_ptr<DebugOptionBool> shadowCloneMode;
    std::unique_ptr<DebugOptionBool> textureBias;
    std::unique_ptr<DebugOptionBool> particlesOff;
    std::unique_ptr<DebugOptionBool> debugShaderView;
    std::unique_ptr<DebugOptionBool> clearTemporaryCache;
    std::unique_ptr<DebugOptionBool> rebindSceneShaders;
    // the systems the particle switch stopped
    std::vector<engine::Ref<engine::ParticleSystem>> stoppedParticles;

    DebugSwitches() {
        shadowCloneMode = std::make_unique<DebugOptionBool>("View effects: shadow clone mode", false);
        textureBias = std::make_unique<DebugOptionBool>(
            "View effects: sharper textures", false, DebugOptionBoolCallback([](bool value, DebugOptionBool&) {
                // The scene is looked up when the callback runs, so the bias goes to the mission
                // running at that moment, and without one nothing happens.
                if (engine::GameObject* scene = SceneRoot()) ViewEffectsManager::SetMipBias(scene, value);
            }));
        // This callback holds `this`, so the struct must stay where it was built; the static in
        // Switches sees to that.
        particlesOff = std::make_unique<DebugOptionBool>(
            "View effects: particles off", false,
            DebugOptionBoolCallback([this](bool value, DebugOptionBool&) { SwitchParticles(value); }));
        debugShaderView = std::make_unique<DebugOptionBool>(
            "View effects: debug shader view", false, DebugOptionBoolCallback([](bool value, DebugOptionBool&) {
                ViewEffectsManager* manager = ViewEffectsManager::get_Instance();
                if (manager == nullptr) return;
                if (value)
                    manager->EnableDebugShader();
                else
                    manager->ClearEffect(true);
            }));
        // The callback ignores its value, so it clears the folder whichever way the switch goes.
        clearTemporaryCache = std::make_unique<DebugOptionBool>(
            "View effects: clear temporary cache", true,
            DebugOptionBoolCallback([](bool, DebugOptionBool&) { ViewEffectsManager::ClearTemporaryCache(); }));
        rebindSceneShaders = std::make_unique<DebugOptionBool>(
            "View effects: rebind scene shaders", false, DebugOptionBoolCallback([](bool, DebugOptionBool&) {
                engine::GameObject* scene = SceneRoot();
                if (scene == nullptr) return;
                (void)ShaderRebinder::RebindShaders(scene->GetComponentsInChildren<engine::Renderer>(false));
            }));
    }

    void SwitchParticles(bool off) {
        if (off) {
            for (engine::ParticleSystem* system : engine::Object::FindObjectsOfType<engine::ParticleSystem>()) {
                // A system that was not emitting is not remembered, so that switching the
                // particles back on does not start it. A repeated call with `off` adds only
                // systems that have begun to emit since.
                if (system == nullptr || !system->get_enableEmission()) continue;
                system->set_enableEmission(false);
                system->Clear();
                stoppedParticles.emplace_back(system);
            }
            return;
        }
        // A system destroyed in the meantime gives null here and is passed over.
        for (const auto& stopped : stoppedParticles)
            if (engine::ParticleSystem* system = stopped.get()) system->set_enableEmission(true);
        stoppedParticles.clear();
    }
};

// Built on the first call, which may come from the constructor or from the static shadow clone
// accessors, and shared by every later manager.
DebugSwitches& Switches() {
    static DebugSwitches switches;
    return switches;
}

}  // namespace

// The digit in a list's name is the index into thermalShaderNames that SceneThermalShader picks
// for it. surfaceMapAltNames serves twice: EnableSurfaceMap searches the whole list, while its
// first name alone also picks thermal slot 3.
ViewEffectsManager::ViewEffectsManager()
    : thermalNamesSlot4{"Level/Foliage"},
      thermalNamesSlot5{"Level/Water"},
      thermalNamesSlot6{"Level/Terrain", "Level/TerrainBlend", "Level/TerrainDetail"},
      thermalNamesSlot7{"Level/Rock", "Level/RockMoss", "Level/RockSnow"},
      surfaceMapAltNames{"Level/Decal", "Level/DecalBlend"},
      thermalSlot2Names{"Level/Sky", "Level/SkyFog"} {
    (void)Switches();
}

// Gives the actor a proxy made from the prefab. An actor that already has one keeps it unless
// `replace` is set, in which case the old object is destroyed first.
void ViewEffectsManager::AttachProxy(AnimalActor* actor, bool replace) {
    if (actor == nullptr || proxyPrefab.get() == nullptr) return;
    if (engine::GameObject* old = actor->get_ViewProxy()) {
        if (!replace) return;
        engine::Object::Destroy(old);
    }
    auto* proxy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(proxyPrefab.get()));
    if (proxy == nullptr) return;
    // The parent is set before the world position, so the proxy stands at the actor wherever the
    // manager's own transform is.
    proxy->get_transform()->SetParent(get_transform(), false);
    proxy->get_transform()->set_position(actor->get_transform()->get_position());
    actor->set_ViewProxy(proxy);
}

// Puts an actor among the shadow casters in one of two ways: outside clone mode the actor itself
// is moved under the caster root, or out of it when `enable` is false; in clone mode the actor
// stays where it is and a separate clone goes there.
void ViewEffectsManager::AttachActorShadow(AnimalActor* actor, bool enable) {
    ShadowCasterSet* casters = shadowCasterSet.get();
    if (!DeviceQuality::AllowsProjectedShadows() || casters == nullptr || actor == nullptr) return;
    // Actors of kind 4 are left out; an actor without a definition is let through.
    if (const AnimalDefinition* definition = actor->get_Definition(); definition != nullptr && definition->get_Kind() == 4)
        return;
    if (!get_ShadowCloneMode()) {
        // The `true` keeps the world placement, so changing the parent does not shift the actor on
        // screen.
        actor->get_transform()->SetParent(enable ? casters->GetRoot() : nullptr, true);
        SetShadowBehaviourEnabled(true);
    } else if (shadowClonePrefab.get() != nullptr && actor->get_ShadowClone() == nullptr) {
        engine::Object* copy = engine::Object::Instantiate(shadowClonePrefab.get());
        auto* clone = dynamic_cast<engine::GameObject*>(copy);
        // The cast failed but an object may have been made, so it is destroyed through the uncast
        // pointer and does not stay in the scene.
        if (clone == nullptr) {
            engine::Object::Destroy(copy);
            engine::Debug::LogError("View effects: the shadow clone prefab is not a game object.");
            return;
        }
        actor->set_ShadowClone(clone);
        clone->SetActive(enable);
        clone->get_transform()->SetParent(enable ? casters->GetRoot() : nullptr, true);
        actor->MoveShadowClone();
    }
    // Reached by both ways, since either can change what lies under the caster root.
    casters->MarkDirty();
}

void ViewEffectsManager::RemoveActorShadowClones() {
    ShadowCasterSet* casters = shadowCasterSet.get();
    if (!DeviceQuality::AllowsProjectedShadows() || casters == nullptr) return;
    for (const auto& tracked : AnimalActor::get_Instances()) {
        AnimalActor* actor = tracked.get();
        if (actor == nullptr || actor->get_ShadowClone() == nullptr) continue;
        engine::Object::Destroy(actor->get_ShadowClone());
        // The pointer is cleared along with the object because AttachActorShadow makes a clone
        // only for an actor that has none.
        actor->set_ShadowClone(nullptr);
    }
    casters->MarkDirty();
}

bool ViewEffectsManager::get_ShadowCloneMode() { return Switches().shadowCloneMode->get_BoolValue(); }

void ViewEffectsManager::set_ShadowCloneMode(bool value) { Switches().shadowCloneMode->set_Value(value); }

// The bias is set on the textures, not on the materials, so it shows wherever else those textures
// are used. Shared materials are read so that no renderer gets materials of its own through this
// call.
void ViewEffectsManager::SetMipBias(engine::GameObject* root, bool sharper) {
    if (root == nullptr) return;
    // A negative bias selects finer mip levels and a positive one coarser levels. Both states
    // write a fixed number.
    const float bias = sharper ? -0.5f : 1.0f;
    for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(false)) {
        for (engine::Material* material : renderer->get_sharedMaterials()) {
            if (material == nullptr) continue;
            if (engine::Texture* main = material->get_mainTexture()) main->set_mipMapBias(bias);
            for (std::string_view property : kMipBiasTextures)
                if (engine::Texture* texture = material->GetTexture(property)) texture->set_mipMapBias(bias);
        }
    }
}

void ViewEffectsManager::SetShadowBehaviourEnabled(bool value) {
    if (!DeviceQuality::AllowsProjectedShadows()) return;
    if (ShadowProjector* projector = shadowProjector.get()) projector->set_enabled(value);
}

std::size_t ViewEffectsManager::get_CopyCount() const {
    return thermalCopies.size() + surfaceMapCopies.size() + debugCopies.size() + fadeCopies.size();
}

// Registers the renderers of the target and its children, inactive ones included, and returns
// them. The records keep `attributes` as a bare pointer, so a caller of this overload must keep
// the object alive as long as they are in use; the overload taking a shared pointer ties it to
// them.
std::vector<engine::Renderer*> ViewEffectsManager::ApplyEffect(engine::GameObject* target, EffectAttributes* attributes,
                                                               bool useShared) {
    if (target == nullptr || attributes == nullptr) {
        engine::Debug::LogError(std::string("View effects: a registration without ") +
                                (target == nullptr ? "a target object" : "attributes") + " is ignored.");
        return {};
    }
    std::vector<engine::Renderer*> renderers = target->GetComponentsInChildren<engine::Renderer>(true);
    for (engine::Renderer* renderer : renderers) {
        auto record = std::make_shared<Record>();
        record->owner = target;
        record->attributes = attributes;
        record->renderer = renderer;
        // ClearEffect returns a toggled renderer to this state, the one at registration, not the
        // one it had when the effect began.
        record->wasEnabled = renderer->get_enabled();
        record->useShared = useShared;
        // PutOn writes through the same property that is read here, which is why the choice is
        // kept in the record.
        const std::vector<engine::Material*> materials =
            useShared ? renderer->get_sharedMaterials() : renderer->get_materials();
        record->baseMaterials.assign(materials.begin(), materials.end());
        // Both lists have the same length from here on, so an index means the same material place
        // in each.
        record->effectMaterials.assign(materials.size(), nullptr);
        const engine::GameObject* object = renderer->get_gameObject();
        // An exclude tag, where given, decides alone. With exclude "A" and include "B", an object
        // tagged "C" is affected, because the include tag is not read. With neither tag, each
        // renderer is affected.
        if (attributes->excludeTag.empty())
            record->affected = attributes->includeTag.empty() || object->CompareTag(attributes->includeTag);
        else
            record->affected = !object->CompareTag(attributes->excludeTag);
        // Registering a renderer again replaces its record but keeps its place, so it does not
        // occur twice in `order`.
        if (records.find(renderer) == records.end()) order.push_back(renderer);
        records[renderer] = record;
        if (attributes->callback) callbackRecords.push_back(record);
        // A target registered while thermal mode is on joins it at once. The other modes take it
        // in only when they are next entered.
        if (mode == kThermal) BuildThermal(*record);
    }
    return renderers;
}

std::vector<engine::Renderer*> ViewEffectsManager::ApplyEffect(engine::GameObject* target,
                                                               std::shared_ptr<EffectAttributes> attributes,
                                                               bool useShared) {
    // The parameter keeps the attributes alive during this call, which may already build thermal
    // materials from them; after the loop the records share the ownership.
    std::vector<engine::Renderer*> renderers = ApplyEffect(target, attributes.get(), useShared);
    for (engine::Renderer* renderer : renderers)
        if (auto found = records.find(renderer); found != records.end()) found->second->ownedAttributes = attributes;
    return renderers;
}

const ViewEffectsManager::EffectAttributes* ViewEffectsManager::GetAttributes(const engine::Renderer* renderer) const {
    // The map is keyed by non-const pointers; the cast serves the lookup and changes nothing on
    // the renderer.
    const auto found = records.find(const_cast<engine::Renderer*>(renderer));
    return found != records.end() ? found->second->attributes : nullptr;
}

// Registers an object with attributes made here, which its records then own. Kind 0 gives it the
// object shader and ramp in BuildThermal, and with toggleRenderer off, renderers with the excluded
// tag stay visible in their own materials.
void ViewEffectsManager::ApplyObjectEffect(engine::GameObject* object, float paramA, float paramB,
                                           const char* excludeTag) {
    ViewEffectsManager* manager = get_Instance();
    if (object == nullptr || manager == nullptr) return;
    auto attributes = std::make_shared<EffectAttributes>();
    attributes->target = object;
    attributes->targetKind = 0;
    if (excludeTag != nullptr) attributes->excludeTag = excludeTag;
    attributes->paramA = paramA;
    attributes->paramB = paramB;
    attributes->toggleRenderer = false;
    (void)manager->ApplyEffect(object, std::move(attributes), false);
}

// Makes one copy per base material and returns the same one afterwards, so renderers sharing a
// base share the copy, and parameters written for one show on the others. The cache owns the copy:
// the pointer is good until ResetAll. The base itself is left alone, which is what lets
// ClearEffect put it back.
engine::Material* ViewEffectsManager::CopyOf(Copies& copies, engine::Material* base) {
    auto found = copies.find(base);
    if (found != copies.end()) return found->second.get();
    auto copy = engine::Material::Copy(*base, base->get_name());
    engine::Material* made = copy.get();
    copies.emplace(base, std::move(copy));
    return made;
}

void ViewEffectsManager::PutOn(Record& record, const std::vector<engine::Material*>& materials) const {
    engine::Renderer* renderer = record.renderer.get();
    if (renderer == nullptr) return;
    if (record.useShared)
        renderer->set_sharedMaterials(materials);
    else
        renderer->set_materials(materials);
}

// Kind 0 takes parameters C and D, other kinds take E, and both take A and B. BuildThermal calls
// this for each copy, and Update again whenever a callback reports a change.
void ViewEffectsManager::WriteParameters(const EffectAttributes* attributes, engine::Material* material) {
    if (attributes == nullptr || material == nullptr) return;
    if (attributes->targetKind != 0) {
        material->SetFloat(kParamE, attributes->sceneParamE);
    } else {
        material->SetFloat(kParamC, attributes->objectParamC);
        material->SetFloat(kParamD, attributes->objectParamD);
    }
    material->SetFloat(kParamA, attributes->paramA);
    material->SetFloat(kParamB, attributes->paramB);
}

engine::Shader* ViewEffectsManager::SceneThermalShader(const engine::Material* base) const {
    const std::string name = ShaderName(base);
    // Slot 0 belongs to objects, so a scene material in no list falls to slot 1. With the
    // constructor's lists, "Level/Water" gives 5 and "Level/Decal" 3, but "Level/DecalBlend" gives
    // 1, since only the first name of surfaceMapAltNames is compared.
    std::size_t slot = 1;
    if (!surfaceMapAltNames.empty() && name == surfaceMapAltNames.front())
        slot = 3;
    else if (Contains(thermalSlot2Names, name))
        slot = 2;
    else if (Contains(thermalNamesSlot4, name))
        slot = 4;
    else if (Contains(thermalNamesSlot5, name))
        slot = 5;
    else if (Contains(thermalNamesSlot6, name))
        slot = 6;
    else if (Contains(thermalNamesSlot7, name))
        slot = 7;
    // A table too short for the slot gives null: slot 5 needs at least six names.
    return slot < thermalShaderNames.size() ? engine::Shader::Find(thermalShaderNames[slot]) : nullptr;
}

void ViewEffectsManager::BuildThermal(Record& record) {
    engine::Renderer* renderer = record.renderer.get();
    if (renderer == nullptr) return;
    const EffectAttributes* attributes = record.attributes;
    // An unaffected renderer keeps its materials. It is hidden if the attributes ask for toggling,
    // and the end of this method shows an affected one even if it was disabled before.
    if (!record.affected) {
        if (attributes->toggleRenderer) renderer->set_enabled(false);
        return;
    }
    for (std::size_t i = 0; i < record.baseMaterials.size(); ++i) {
        engine::Material* base = record.baseMaterials[i].get();
        if (base == nullptr) {
            // The empty place is kept, so that the later materials do not move to another index.
            record.effectMaterials[i] = nullptr;
            continue;
        }
        engine::Material* copy = CopyOf(thermalCopies, base);
        record.effectMaterials[i] = copy;
        if (attributes->targetKind == 0) {
            // Shader, ramp and parameters are written even to a copy from the cache, so entering
            // the mode again picks up attributes changed in between.
            copy->set_shader(thermalShaderNames.empty() ? nullptr : engine::Shader::Find(thermalShaderNames.front()));
            copy->SetTexture(kRampTexture, thermalObjectRamp.get());
        } else {
            copy->set_shader(SceneThermalShader(base));
            copy->SetTexture(kRampTexture, thermalSceneRamp.get());
        }
        WriteParameters(attributes, copy);
    }
    PutOn(record, record.effectMaterials);
    if (attributes->toggleRenderer) renderer->set_enabled(true);
}

void ViewEffectsManager::PlaySound(const std::string& eventName) const {
    if (eventName.empty()) return;
    if (VromiGlobalSoundHandler* handler = VromiGlobalSoundHandler::get_Instance())
        (void)handler->PlaySound(eventName, const_cast<ViewEffectsManager*>(this));
}

void ViewEffectsManager::EnableThermal(bool playSound) {
    if (mode == kThermal) return;
    // The sound belongs to the step from no effect into thermal; coming from another mode is
    // silent. ClearEffect has the counterpart for leaving.
    if (mode == kNone && playSound) {
        ++startSounds;
        PlaySound(thermalOnSound);
    }
    mode = kThermal;
    engine::Shader::SetGlobalFloat(kThermalGlobal, 1.0f);
    // Going by `order` means that where records share a copy, the one registered last sets its
    // parameters.
    for (engine::Renderer* renderer : order)
        if (auto found = records.find(renderer); found != records.end()) BuildThermal(*found->second);
}

// Has to run before `mode` is given its new value, because it tests the mode being left.
void ViewEffectsManager::LeaveThermal() {
    // The level's shaders read the global: left raised, the level would stay
    // thermal-shaded after the scope and into the next mission.
    if (mode == kThermal) engine::Shader::SetGlobalFloat(kThermalGlobal, 0.0f);
}

void ViewEffectsManager::ClearEffect(bool playSound) {
    if (mode == kNone) return;
    if (mode == kThermal && playSound) {
        ++stopSounds;
        PlaySound(thermalOffSound);
    }
    LeaveThermal();
    mode = kNone;
    for (engine::Renderer* renderer : order) {
        auto found = records.find(renderer);
        // `order` holds bare pointers, so a renderer may be used only after the Ref in its record
        // has shown that it still exists.
        if (found == records.end() || found->second->renderer.get() == nullptr) continue;
        Record& record = *found->second;
        std::vector<engine::Material*> base;
        for (const auto& material : record.baseMaterials) base.push_back(material.get());
        PutOn(record, base);
        // BuildThermal may have hidden or shown this renderer, so its state at registration is put
        // back.
        if (record.attributes->toggleRenderer) renderer->set_enabled(record.wasEnabled);
    }
}

void ViewEffectsManager::EnableSurfaceMap() {
    if (mode == kSurfaceMap) return;
    LeaveThermal();
    mode = kSurfaceMap;
    engine::Shader* plain = engine::Shader::Find(surfaceMapShaderName);
    engine::Shader* alternative = engine::Shader::Find(surfaceMapAltShaderName);
    for (engine::Renderer* key : order) {
        auto found = records.find(key);
        if (found == records.end()) continue;
        Record& record = *found->second;
        engine::Renderer* renderer = record.renderer.get();
        // Only objects take part; scene records, whose kind is not 0, are passed over. Unlike the
        // debug shader, this mode does not ask whether the tags let the renderer be affected.
        if (renderer == nullptr || record.attributes->targetKind != 0) continue;
        const auto* sampler = renderer->get_gameObject()->GetComponent<HitSurfaceSampler>();
        for (std::size_t i = 0; i < record.baseMaterials.size(); ++i) {
            engine::Material* base = record.baseMaterials[i].get();
            if (base == nullptr) continue;
            engine::Material* copy = CopyOf(surfaceMapCopies, base);
            record.effectMaterials[i] = copy;
            // The choice goes by the base material's shader, not the copy's, which may already
            // have been replaced on an earlier visit. Only the plain shader is given a surface
            // texture, the map of the sampler's first entry.
            if (Contains(surfaceMapAltNames, ShaderName(base))) {
                copy->set_shader(alternative);
            } else {
                copy->set_shader(plain);
                if (sampler != nullptr && !sampler->get_MaterialEntries().empty())
                    copy->SetTexture(kSurfaceTexture, sampler->get_MaterialEntries().front().map.get());
            }
        }
        PutOn(record, record.effectMaterials);
    }
}

void ViewEffectsManager::EnableDebugShader() {
    if (mode == kDebugShader) return;
    LeaveThermal();
    mode = kDebugShader;
    engine::Shader* shader = engine::Shader::Find(debugShaderName);
    for (engine::Renderer* key : order) {
        auto found = records.find(key);
        if (found == records.end()) continue;
        Record& record = *found->second;
        engine::Renderer* renderer = record.renderer.get();
        // Particle renderers are left out, as are scene records and those the tags exclude; they
        // keep whatever materials they wear.
        if (renderer == nullptr || HasParticles(renderer) || !record.affected || record.attributes->targetKind != 0)
            continue;
        for (std::size_t i = 0; i < record.baseMaterials.size(); ++i) {
            engine::Material* base = record.baseMaterials[i].get();
            if (base == nullptr) continue;
            // The debug copies have a cache of their own because kParamC holds debugParam here but
            // objectParamC in the thermal copies.
            engine::Material* copy = CopyOf(debugCopies, base);
            record.effectMaterials[i] = copy;
            copy->set_shader(shader);
            copy->SetFloat(kParamC, record.attributes->debugParam);
        }
        PutOn(record, record.effectMaterials);
    }
}

void ViewEffectsManager::StartFadeOut(float duration) {
    const FadeShaderTable* table = fadeTable.get();
    // Without a table the call ends before anything is changed, so the effect in force stays on.
    if (mode == kFadeOut || table == nullptr) return;
    LeaveThermal();
    mode = kFadeOut;
    fadeDuration = duration;
    fadeElapsed = 0.0f;
    for (engine::Renderer* key : order) {
        auto found = records.find(key);
        if (found == records.end()) continue;
        Record& record = *found->second;
        engine::Renderer* renderer = record.renderer.get();
        if (renderer == nullptr || record.attributes->targetKind != 0 || HasParticles(renderer)) continue;
        for (std::size_t i = 0; i < record.baseMaterials.size(); ++i) {
            engine::Material* base = record.baseMaterials[i].get();
            engine::Material* copy = nullptr;
            if (base != nullptr) {
                if (auto made = fadeCopies.find(base); made != fadeCopies.end()) {
                    // A copy from an earlier fade is used again, and Update sets its alpha anew.
                    copy = made->second.get();
                } else if (const FadeShaderTable::Entry* entry = table->FindEntry(ShaderName(base))) {
                    // A copy is made only once the fade shader is found, so a failed search leaves
                    // nothing in the cache and is tried again at the next fade.
                    if (engine::Shader* shader = engine::Shader::Find(entry->fadeShaderName)) {
                        auto fresh = engine::Material::Copy(*base, base->get_name());
                        fresh->set_shader(shader);
                        copy = fresh.get();
                        fadeCopies.emplace(base, std::move(fresh));
                    }
                }
            }
            // A material with no fade shader stays in its place as it is. A renderer can thus fade
            // in one material and not in another.
            record.effectMaterials[i] = copy != nullptr ? copy : base;
        }
        PutOn(record, record.effectMaterials);
    }
}

// Forgets each registration and frees the copies. ClearEffect works from the records, so it has to
// be called before this if the renderers are to get their base materials back.
void ViewEffectsManager::ResetAll() {
    thermalCopies.clear();
    debugCopies.clear();
    surfaceMapCopies.clear();
    fadeCopies.clear();
    records.clear();
    order.clear();
    callbackRecords.clear();
}

void ViewEffectsManager::Start() {
    if (fadeTable.get() != nullptr) return;
    StartCoroutine(LoadFadeTable());
}

engine::IEnumerator ViewEffectsManager::LoadFadeTable() {
    while (!ContentLoader::get_IsInitialized()) co_yield nullptr;
    // Checked again because the wait above can last many frames, in which the table may have been
    // set.
    if (fadeTable.get() != nullptr) co_return;
    if (ContentLoader::get_LoadingMode() != ContentLoader::kAssetBundles) {
        LoadFadeTableNow();
        co_return;
    }
    // In asset-bundle mode the table comes only from the content entry holding it.
    const ContentLoader::EntryPtr entry = ContentLoader::FindEntry(kFadeTablePath);
    if (!entry) co_return;
    // The entry's callback may run after this routine and this manager are gone.
    const engine::Ref<ViewEffectsManager> self(this);
    const auto onAvailable = [self](ContentEntry& target) {
        ViewEffectsManager* manager = self.get();
        // The download may end much later, so both the manager and the need for the table are
        // checked once more.
        if (manager == nullptr || manager->fadeTable.get() != nullptr) return;
        (void)target.Prepare(true);
        // The load stands between Prepare and Release. What is kept afterwards is a component of
        // the instantiated copy, not the loaded prefab.
        manager->LoadFadeTableNow();
        (void)target.Release(false);
    };
    if (entry->get_IsAvailable())
        onAvailable(*entry);
    else
        entry->Download([onAvailable](ContentEntry& target, ContentRequest&) { onAvailable(target); }, {}, 0, false);
}

void ViewEffectsManager::LoadFadeTableNow() {
    // Without a table the fade-out is simply unavailable.
    engine::GameObject* prefab = ContentLoader::LoadGameObject(kFadeTablePath, 0);
    if (prefab == nullptr) return;
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    if (copy == nullptr) return;
    // As a child of the manager, the copy is destroyed together with it.
    copy->get_transform()->SetParent(get_transform(), false);
    // A copy without this component leaves fadeTable null, and StartFadeOut then does nothing.
    fadeTable = copy->GetComponent<FadeShaderTable>();
}

void ViewEffectsManager::Update() {
    if (mode == kThermal) {
        // Renderers of one target share their attributes: each callback runs
        // once a frame, and what it changed is written to all of them.
        std::unordered_map<EffectAttributes*, bool> changed;
        for (const auto& record : callbackRecords) {
            if (record->renderer.get() == nullptr) continue;
            auto [entry, first] = changed.try_emplace(record->attributes, false);
            // The callback's result says whether it changed a parameter. With three renderers on
            // the same attributes it runs for the first, and the stored answer decides for all
            // three.
            if (first) entry->second = record->attributes->callback(*record->attributes);
            if (!entry->second) continue;
            for (engine::Material* material : record->effectMaterials) WriteParameters(record->attributes, material);
        }
    } else if (mode == kFadeOut) {
        // With a duration of 2 seconds, 0.5 elapsed gives alpha 0.75; from 2 seconds on the clamp
        // holds it at 0 until the mode changes. A duration of 0 gives alpha 0 on the first update
        // without a division.
        fadeElapsed = std::clamp(fadeElapsed + engine::Time::get_deltaTime(), 0.0f, fadeDuration);
        const float alpha = fadeDuration > 0.0f ? 1.0f - fadeElapsed / fadeDuration : 0.0f;
        // Only the copies are changed, so the base materials keep their own alpha for when they
        // are put back.
        for (const auto& [base, copy] : fadeCopies) {
            engine::Color colour = copy->get_color();
            colour.a = alpha;
            copy->set_color(colour);
        }
    }
}

// Empties the folder but leaves the folder itself. Errors go into a code instead of being thrown,
// and a folder that does not exist ends the call.
void ViewEffectsManager::ClearTemporaryCache() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(engine::Application::get_temporaryCachePath()) / kTemporaryCacheFolder;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    // The paths are gathered first and removed afterwards, because what a directory iterator
    // yields is unspecified once entries are removed during the walk.
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A link is removed itself, never followed out of the folder.
        if (it->is_directory(error) && !it->is_symlink(error))
            folders.push_back(it->path());
        else
            files.push_back(it->path());
    }
    // Each removal stands alone: one that fails does not keep the rest from being tried.
    for (const fs::path& file : files) fs::remove(file, error);
    for (const fs::path& sub : folders) fs::remove_all(sub, error);
}

}  // namespace game
