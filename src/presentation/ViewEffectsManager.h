#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {
class GameObject;
}

namespace game {

class AnimalActor;
class ShadowCasterSet;
class ShadowProjector;

// Lists the fade shader of each base shader; a component of the fade-table prefab.
// Registered "FadeShaderTable", field entries: [{shaderName, fadeShaderName}].
class FadeShaderTable : public engine::MonoBehaviour {
public:
    struct Entry {
        std::string shaderName;
        std::string fadeShaderName;
    };
    // Null for an empty name or one without an entry.
    [[nodiscard]] const Entry* FindEntry(const std::string& shaderName) const;
    [[nodiscard]] std::vector<Entry>& get_Entries() { return entries; }

private:
    static const bool registered;
    std::vector<Entry> entries;
};

// Changes how registered objects are drawn without touching their assets:
// every renderer under a registered object is remembered with its base
// materials, and a view effect puts per-effect copies of them (other shaders
// and parameters; one copy per base material) on the renderers; clearing puts
// the base materials back. Effects: 1 thermal (the scope's), 2 surface map,
// 3 debug shader, 4 fade-out. The thermal view also raises a global shader
// value for the level's shaders, which leaving it lowers again.
class ViewEffectsManager : public MonoSingleton<ViewEffectsManager> {
public:
    enum EffectMode : int { kNone = 0, kThermal = 1, kSurfaceMap = 2, kDebugShader = 3, kFadeOut = 4 };

    struct EffectAttributes;
    // True when the float parameters changed and must be written again.
    using EffectAttributesCallback = std::function<bool(EffectAttributes&)>;
    struct EffectAttributes {
        engine::GameObject* target = nullptr;
        int targetKind = 0;  // 0 object (actors, guns), else scene
        std::string includeTag;
        std::string excludeTag;  // wins over includeTag
        float paramA = 0.0f;
        float paramB = 1.0f;
        float objectParamC = 0.0f;
        float objectParamD = 1.0f;
        float sceneParamE = 1000.0f;
        EffectAttributesCallback callback;
        float debugParam = 0.0f;
        bool toggleRenderer = true;
    };

    // Property names the level's and the effect shaders use.
    static constexpr const char* kParamA = "_ViewParamA";
    static constexpr const char* kParamB = "_ViewParamB";
    static constexpr const char* kParamC = "_ViewParamC";
    static constexpr const char* kParamD = "_ViewParamD";
    static constexpr const char* kParamE = "_ViewParamE";
    static constexpr const char* kRampTexture = "_ThermalRamp";
    static constexpr const char* kSurfaceTexture = "_SurfaceMap";
    static constexpr const char* kThermalGlobal = "_ThermalView";
    static constexpr const char* kFadeTablePath = "Effects/FadeShaderTable";
    static constexpr const char* kTemporaryCacheFolder = "ViewEffects";
    // Objects' renderers under this tag keep their look (the actors' and the guns' registrations).
    static constexpr const char* kObjectExcludeTag = "NoViewEffect";

    ViewEffectsManager();

    // Registers every renderer under `target`, inactive ones included; the
    // attributes are kept by reference and must outlive the registration. A
    // null target or attributes is a logged error and registers nothing.
    std::vector<engine::Renderer*> ApplyEffect(engine::GameObject* target, EffectAttributes* attributes, bool useShared);
    // The same for attributes nobody else keeps: the registration holds them.
    std::vector<engine::Renderer*> ApplyEffect(engine::GameObject* target, std::shared_ptr<EffectAttributes> attributes,
                                               bool useShared);
    // Registers an object (kind object, its own materials, visibility left as
    // it is) with the present manager; nothing without one or without the object.
    static void ApplyObjectEffect(engine::GameObject* object, float paramA, float paramB, const char* excludeTag);
    void EnableThermal(bool playSound);
    void ClearEffect(bool playSound);
    void EnableSurfaceMap();
    void EnableDebugShader();
    // Nothing without a fade table or while fading.
    void StartFadeOut(float duration);
    [[nodiscard]] int GetMode() const { return mode; }
    [[nodiscard]] int get_Mode() const { return mode; }
    [[nodiscard]] int get_EffectMode() const { return mode; }
    // Gives the actor a copy of proxyPrefab as its view proxy (the actor keeps it
    // at its follow point; the copy hangs under the manager's object). `replace`:
    // a proxy the actor already has is destroyed for the new one; otherwise an
    // actor with a proxy keeps it. Nothing without an actor or a proxy object.
    void AttachProxy(AnimalActor* actor, bool replace);
    // Projected actor shadows (only where the device allows them and a caster
    // set is given), for any actor but kind 4. Normally the actor itself joins
    // the caster set's root (enable) or leaves it and the projector is switched
    // on; in shadow clone mode an actor without a clone gets a copy of
    // shadowClonePrefab as its caster instead, shown and under the root when
    // enabled, hidden and loose otherwise, at the actor's place. Either way
    // the set is marked dirty.
    void AttachActorShadow(AnimalActor* actor, bool enable);
    // Destroys every live actor's shadow clone; the caster set is marked dirty.
    void RemoveActorShadowClones();
    // The debug switch between the two ways actors cast shadows.
    [[nodiscard]] static bool get_ShadowCloneMode();
    static void set_ShadowCloneMode(bool value);
    // The mip bias of the main and detail textures of every active renderer's
    // shared materials under root: -0.5 when sharper, else 1.0.
    static void SetMipBias(engine::GameObject* root, bool sharper);
    // the texture properties besides the main texture that SetMipBias adjusts
    static constexpr std::string_view kMipBiasTextures[] = {"_DetailTex", "_BumpMap"};
    void SetShadowBehaviourEnabled(bool value);
    // Destroys every copy and forgets every registration; the mode stays.
    void ResetAll();
    // Older name of the thermal switch.
    void StartEffect(bool playSound) { EnableThermal(playSound); }

    // Empties the view effects' folder of the temporary cache, one item at a
    // time, never reaching outside it.
    static void ClearTemporaryCache();

    // Starts the fade-table loader: it waits until the content loader is
    // ready, then loads the table (in asset-bundle mode once the content
    // entry holding it is on the device).
    void Start() override;
    void Update() override;

    // The seconds of the running or last fade-out.
    [[nodiscard]] float get_FadeDuration() const { return fadeDuration; }
    [[nodiscard]] int get_StartSounds() const { return startSounds; }
    [[nodiscard]] int get_StopSounds() const { return stopSounds; }
    [[nodiscard]] FadeShaderTable* get_FadeTable() const { return fadeTable.get(); }
    void set_FadeTable(FadeShaderTable* table) { fadeTable = table; }
    [[nodiscard]] std::size_t get_CopyCount() const;
    // The attributes the renderer is registered with; null when it is not.
    [[nodiscard]] const EffectAttributes* GetAttributes(const engine::Renderer* renderer) const;

    // the scene instance's settings: shader names (found through Shader::Find)
    std::vector<std::string> thermalShaderNames = std::vector<std::string>(8);
    std::string surfaceMapShaderName;
    std::string surfaceMapAltShaderName;
    std::string debugShaderName;
    engine::Ref<engine::Texture> thermalObjectRamp;
    engine::Ref<engine::Texture> thermalSceneRamp;
    std::string thermalOnSound;
    std::string thermalOffSound;
    // the object copied as each actor's view proxy
    engine::Ref<engine::GameObject> proxyPrefab;
    // the object copied as an actor's shadow caster in shadow clone mode
    engine::Ref<engine::GameObject> shadowClonePrefab;
    // the caster set whose root collects the actors that cast projected shadows,
    // and the level's shadow projector
    engine::Ref<ShadowCasterSet> shadowCasterSet;
    engine::Ref<ShadowProjector> shadowProjector;
    // base shader names mapped to scene thermal shaders 4 to 7 and the surface-map alternative
    std::vector<std::string> thermalNamesSlot4;
    std::vector<std::string> thermalNamesSlot5;
    std::vector<std::string> thermalNamesSlot6;
    std::vector<std::string> thermalNamesSlot7;
    std::vector<std::string> surfaceMapAltNames;
    std::vector<std::string> thermalSlot2Names;

private:
    static const bool registered;
    using Copies = std::unordered_map<engine::Material*, std::unique_ptr<engine::Material>>;

    struct Record {
        engine::Ref<engine::GameObject> owner;
        std::vector<engine::Ref<engine::Material>> baseMaterials;
        std::vector<engine::Material*> effectMaterials;
        EffectAttributes* attributes = nullptr;
        std::shared_ptr<EffectAttributes> ownedAttributes;
        bool affected = true;
        engine::Ref<engine::Renderer> renderer;
        bool wasEnabled = true;
        bool useShared = false;
    };

    void BuildThermal(Record& record);
    void PutOn(Record& record, const std::vector<engine::Material*>& materials) const;
    static void WriteParameters(const EffectAttributes* attributes, engine::Material* material);
    engine::Material* CopyOf(Copies& copies, engine::Material* base);
    [[nodiscard]] engine::Shader* SceneThermalShader(const engine::Material* base) const;
    void LeaveThermal();
    void PlaySound(const std::string& eventName) const;
    engine::IEnumerator LoadFadeTable();
    void LoadFadeTableNow();

    int mode = kNone;
    std::unordered_map<engine::Renderer*, std::shared_ptr<Record>> records;
    std::vector<engine::Renderer*> order;
    std::vector<std::shared_ptr<Record>> callbackRecords;
    Copies thermalCopies;
    Copies surfaceMapCopies;
    Copies debugCopies;
    Copies fadeCopies;
    engine::Ref<FadeShaderTable> fadeTable;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    int startSounds = 0;
    int stopSounds = 0;
};

}  // namespace game
