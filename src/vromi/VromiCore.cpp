/*
 * Holds the static state that widgets share and fills most of it on first use. Screen settings and
 * the camera are searched for in the scene, built-in materials are made when a requested slot is
 * empty, and material records are made when no existing one matches. Each AcquireMaterial has to
 * be paired with one ReleaseMaterial, since the count in the record decides when the material is
 * destroyed. Pointer reads share one last position and one blocking deadline.
 */
#include "vromi/VromiCore.h"

#include <algorithm>
#include <string_view>

#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "vromi/VromiCamera.h"
#include "vromi/KeyValueFile.h"
#include "vromi/VromiScreen.h"
#include "vromi/VromiSettings.h"

namespace game {

namespace {

// The two shaders compiled from source and the named ones the framework ships,
// in the order they are made. The vertex-coloured shader (mode 6) has no colour
// property: its meshes carry their colours.
constexpr std::string_view kAlphaOnlySource =
    R"src(Shader "Vromi/Alpha Only" { Properties { _MainTex ("Alpha (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src";
constexpr std::string_view kMode3Source =
    R"src(Shader "Vromi/Additive" { Properties { _MainTex ("Base (RGB)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src";

// The name is what Shader::Find is given later, so it has to equal the name written inside the
// source text. A row's position matters too: it is the slot's distance from ModeA, so the table
// and the BuiltIn enum have to change together.
struct NamedShader {
    const char* name;
    const char* source;
};
// A, B, C ... K in table order.
constexpr NamedShader kNamedShaders[] = {
    {"Vromi/Transparent Colored",
     R"src(Shader "Vromi/Transparent Colored" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src"},
    {"Vromi/Premultiplied",
     R"src(Shader "Vromi/Premultiplied" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src"},
    {"Vromi/Opaque",
     R"src(Shader "Vromi/Opaque" { Properties { _MainTex ("Base (RGB)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } })src"},
    {"Vromi/Grayscale",
     R"src(Shader "Vromi/Grayscale" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src"},
    {"Vromi/Multiply",
     R"src(Shader "Vromi/Multiply" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src"},
    {"Vromi/Tinted",
     R"src(Shader "Vromi/Tinted" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src"},
    {"Vromi/Overlay",
     R"src(Shader "Vromi/Overlay" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Overlay" } } })src"},
    {"Vromi/Vertex Colored",
     R"src(Shader "Vromi/Vertex Colored" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} } SubShader { Tags { "Queue"="Transparent" } } })src"},
    {"Vromi/Desaturated",
     R"src(Shader "Vromi/Desaturated" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src"},
    {"Vromi/Additive Colored",
     R"src(Shader "Vromi/Additive Colored" { Properties { _MainTex ("Base (RGB)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent" } } })src"},
    {"Vromi/Masked",
     R"src(Shader "Vromi/Masked" { Properties { _MainTex ("Base (RGB) Trans (A)", 2D) = "white" {} _Color ("Tint", Color) = (1,1,1,1) } SubShader { Tags { "Queue"="Transparent+1" } } })src"},
};

// Compares the squared distance over all four channels, which tolerates rounding noise of about
// 0.00001. One 8-bit step, 1/255, squares to about 0.000015 and already counts as a different
// colour.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

VromiScreen* VromiCore::get_ScreenSettings() {
    if (screenSettings.get() == nullptr) FindScreenSettings();
    return screenSettings.get();
}

engine::Vector2 VromiCore::get_EdgeOffset() {
    // Tests the flag, not the stored component, so the last offset is still returned after that
    // component is destroyed. While the scene has no screen component, each call searches again.
    if (!screenSettingsApplied) FindScreenSettings();
    return edgeOffset;
}

VromiCamera* VromiCore::get_Camera() {
    // A failed search isn't remembered, so each call without a camera searches the scene again.
    if (uiCamera.get() == nullptr) uiCamera = engine::Object::FindObjectOfType<VromiCamera>();
    return uiCamera.get();
}

void VromiCore::FindScreenSettings() {
    if (VromiScreen* screen = engine::Object::FindObjectOfType<VromiScreen>()) ApplyScreenSettings(*screen);
}

void VromiCore::ApplyScreenSettings(VromiScreen& screen) {
    const float width = static_cast<float>(engine::Screen::get_width());
    const float height = static_cast<float>(engine::Screen::get_height());
    // The reference width and height are divisors here and below, so neither may be zero. With
    // match mode 1, a 480 x 320 reference on a 960 x 540 screen gives a scale of 540 / 320 =
    // 1.6875.
    const float scale = screen.matchMode != 0 ? height / screen.height : width / screen.width;
    screenScale = engine::Vector2(scale, scale);
    edgeOffset = engine::Vector2(0.0f, 0.0f);
    referenceAspect = screen.width / screen.height;
    screenAspect = width / height;
    const float ratio = screenAspect / referenceAspect;
    if (screen.matchMode == 0)
        edgeOffset.y = ratio * screen.height - screen.height;
    else if (screen.matchMode == 1)
        edgeOffset.x = ratio * screen.width - screen.width;
    // Halved because the extra space is split between two opposite edges. In the 480 x 320 example
    // with mode 1, the aspect ratio is 1.778 / 1.5 = 1.185, the extra width about 88.9 units and
    // the offset about 44.4.
    edgeOffset.x *= 0.5f;
    edgeOffset.y *= 0.5f;
    screenSettingsApplied = true;
    screenSettings = &screen;
}

void VromiCore::MakeBuiltInMaterials() {
    // The function-local static registers the sources once per process, even when the materials
    // are made again after Reset. It has to come before the Find calls below, which look the
    // shaders up by name.
    static const bool registered = [] {
        for (const NamedShader& shader : kNamedShaders) (void)engine::Shader::Register(shader.source);
        return true;
    }();
    (void)registered;
    builtIn[AlphaOnly] = std::make_unique<engine::Material>(kAlphaOnlySource);
    builtIn[Mode3] = std::make_unique<engine::Material>(kMode3Source);
    // A, C, D, E, F, G, H, I, J, then B and K.
    constexpr BuiltIn order[] = {ModeA, ModeC, ModeD, ModeE, ModeF, ModeG, ModeH, ModeI, ModeJ, ModeB, ModeK};
    for (BuiltIn slot : order) {
        // Subtracting ModeA skips the two slots built from source: ModeC is 4 and ModeA is 2, so
        // row 2, "Vromi/Opaque", is used.
        engine::Shader* shader = engine::Shader::Find(kNamedShaders[slot - ModeA].name);
        // A shader that isn't found leaves its slot null, and the mode's getter then returns null.
        builtIn[slot] = shader != nullptr ? std::make_unique<engine::Material>(shader) : nullptr;
    }
}

engine::Shader* VromiCore::BuiltInShader(BuiltIn own, BuiltIn looked) {
    // One pass fills all slots, so the first request for a mode pays for the whole set and later
    // ones only read.
    if (builtIn[looked] == nullptr) MakeBuiltInMaterials();
    return builtIn[own] != nullptr ? builtIn[own]->get_shader() : nullptr;
}

// Mode numbers don't follow the slot letters, so each getter is its own mapping. Mode 6, for
// instance, uses ModeH, which is row 7 of the table, "Vromi/Vertex Colored".
engine::Shader* VromiCore::GetShaderMode1() {
    return BuiltInShader(ModeA, ModeA);
}
engine::Shader* VromiCore::GetShaderMode2() {
    return BuiltInShader(ModeB, ModeB);
}
engine::Shader* VromiCore::GetShaderMode3() {
    return BuiltInShader(Mode3, Mode3);
}
engine::Shader* VromiCore::GetShaderMode4() {
    return BuiltInShader(ModeC, ModeC);
}
engine::Shader* VromiCore::GetShaderMode5() {
    return BuiltInShader(ModeF, ModeF);
}
engine::Shader* VromiCore::GetShaderMode6() {
    return BuiltInShader(ModeH, ModeH);
}
engine::Shader* VromiCore::GetShaderMode7() {
    return BuiltInShader(ModeI, ModeI);
}
engine::Shader* VromiCore::GetShaderMode8() {
    return BuiltInShader(ModeJ, ModeJ);
}
engine::Shader* VromiCore::GetShaderMode9() {
    return BuiltInShader(ModeG, ModeG);
}
engine::Shader* VromiCore::GetShaderMode10() {
    // Checks slot C instead of its own. All slots are filled in the same pass, so a filled C means
    // D has been tried; if D's shader is missing, this returns null without making the set again.
    return BuiltInShader(ModeD, ModeC);
}
engine::Shader* VromiCore::GetShaderMode11() {
    // Relies on slot C in the same way as mode 10.
    return BuiltInShader(ModeE, ModeC);
}
engine::Shader* VromiCore::GetShaderMode12() {
    return BuiltInShader(ModeK, ModeK);
}
engine::Shader* VromiCore::GetShaderAlphaOnly() {
    return BuiltInShader(AlphaOnly, AlphaOnly);
}

// Never null for a null texture or with create set; otherwise null means the texture has no list
// yet. The pointer leads into the map and stays valid when other textures are added, but not once
// this texture's entry is erased.
VromiCore::RecordList* VromiCore::ListFor(const engine::Texture* texture, bool create) {
    if (texture == nullptr) return &untexturedMaterials;
    const auto found = materialsByTexture.find(texture->GetInstanceID());
    if (found != materialsByTexture.end()) return &found->second;
    return create ? &materialsByTexture[texture->GetInstanceID()] : nullptr;
}

std::shared_ptr<VromiMaterialRecord> VromiCore::AcquireMaterial(engine::Texture* texture, engine::Shader* shader,
                                                                int renderQueue, const engine::Color& color) {
    if (shader == nullptr) return nullptr;
    // Has to be read before the next line, which creates a missing list and would hide the
    // difference. A list created just now has nothing to search.
    const bool known = texture == nullptr || ListFor(texture, false) != nullptr;
    RecordList& list = *ListFor(texture, true);
    if (known) {
        // Materials report a real queue number, so -1 is resolved before comparing. If the
        // shader's own queue is 3000, requests with -1 and with 3000 share one record.
        const int queue = renderQueue == -1 ? shader->get_renderQueue() : renderQueue;
        for (const std::shared_ptr<VromiMaterialRecord>& record : list) {
            const engine::Material* material = record->material.get();
            if (material == nullptr) continue;
            // Colour is compared only when the material has the property. With a shader that lacks
            // it, callers asking for different colours share a record.
            if (material->HasProperty("_Color") && !SameColor(material->get_color(), color)) continue;
            if (material->get_shader() != shader || material->get_renderQueue() != queue) continue;
            // The list holds a shared_ptr as well, so the pointer's own count never tells when the
            // last widget has gone; refCount does.
            ++record->refCount;
            return record;
        }
    }
    auto record = std::make_shared<VromiMaterialRecord>();
    record->material = std::make_unique<engine::Material>(shader);
    record->material->set_mainTexture(texture);
    if (shader->HasProperty("_Color")) record->material->set_color(color);
    // With -1 the queue is left alone, so the material keeps the shader's own.
    if (renderQueue != -1) record->material->set_renderQueue(renderQueue);
    record->refCount = 1;
    list.push_back(record);
    return record;
}

void VromiCore::ReleaseMaterial(const std::shared_ptr<VromiMaterialRecord>& record) {
    if (record == nullptr) return;
    --record->refCount;
    // The material's texture is the key to its list and has to be read before the material is
    // destroyed. For the same reason a shared material's main texture must not be changed while it
    // is held.
    engine::Texture* texture = record->material != nullptr ? record->material->get_mainTexture() : nullptr;
    RecordList* list = ListFor(texture, false);
    // The count has already been lowered, so with other holders left, that is all that happens.
    if (list == nullptr || record->refCount != 0) return;
    const auto found = std::find(list->begin(), list->end(), record);
    if (found != list->end()) list->erase(found);
    // Destroyed at once, also while playing: the record owns the material, no
    // widget holds a record whose count reached zero, and renderers hold it by
    // handle, so they read it as none from here on.
    record->material.reset();
    // Drops the empty entry so the map doesn't collect textures that are no longer used; list is
    // invalid afterwards. The untextured list lives outside the map and stays.
    if (texture != nullptr && list->empty()) materialsByTexture.erase(texture->GetInstanceID());
}

std::vector<std::shared_ptr<VromiMaterialRecord>> VromiCore::GetMaterials(const engine::Texture* texture) {
    const RecordList* list = ListFor(texture, false);
    // The copy lets a caller release records while walking the result. It doesn't raise refCount,
    // so the caller isn't counted as a holder.
    return list != nullptr ? *list : RecordList();
}

bool VromiCore::GetPointer(int index, engine::Vector2& position, int& phase) {
    phase = PointerNone;
    position = engine::Vector2(0.0f, 0.0f);
    // While blocked, the result is (0, 0) with phase none, not the last position.
    if (get_IsInputBlocked()) return false;
    const int touches = engine::Input::get_touchCount();
    // The lower bound keeps a negative index from reaching GetTouch.
    if (touches > index && index >= 0) {
        const engine::Touch touch = engine::Input::GetTouch(index);
        position = touch.position;
        lastPointerPosition = position;
        // A cancelled touch counts as released too, so a caller that saw a press also gets an end
        // to it.
        if (touch.phase == engine::TouchPhase::Began)
            phase = PointerPressed;
        else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            phase = PointerReleased;
        else
            phase = PointerHeld;
        return true;
    }
    // With fingers down but not this one, the mouse is left out, so one touch can't also appear as
    // a mouse pointer. Index 1 with a single touch gives false and the last position, which all
    // indices share.
    if (touches > 0) {
        position = lastPointerPosition;
        return false;
    }
    const engine::Vector3 mouse = engine::Input::get_mousePosition();
    // The index plays no part from here on: each index reads the same primary button.
    if (engine::Input::GetMouseButton(0)) {
        position = engine::Vector2(mouse.x, mouse.y);
        lastPointerPosition = position;
        phase = engine::Input::GetMouseButtonDown(0) ? PointerPressed : PointerHeld;
        return true;
    }
    // On the frame of the release the button no longer reads as held, so it needs its own test. It
    // still returns true, which gives the caller one frame with PointerReleased.
    if (engine::Input::GetMouseButtonUp(0)) {
        position = engine::Vector2(mouse.x, mouse.y);
        lastPointerPosition = position;
        phase = PointerReleased;
        return true;
    }
    position = lastPointerPosition;
    return false;
}

bool VromiCore::GetPointer(engine::Vector2& position) {
    int phase = PointerNone;
    return GetPointer(0, position, phase);
}

void VromiCore::BlockInput(float seconds) {
    // Replaces the earlier deadline instead of extending it: a block of 0.5 seconds right after
    // one of 2 seconds ends after 0.5.
    inputBlockedUntil = engine::Time::get_realtimeSinceStartup() + seconds;
}

bool VromiCore::get_IsInputBlocked() {
    // The comparison is strict, so input is free again at the deadline itself, and the start value
    // 0 blocks nothing.
    return inputBlockedUntil > engine::Time::get_realtimeSinceStartup();
}

std::string VromiCore::GetTextVariable(const std::string& name) {
    if (name.empty()) return kMissingVariable;
    const VromiKeyValueTable* table = VromiSettings::FindTable(VromiSettings::get_DefaultTableName());
    if (table == nullptr) return kMissingVariable;
    const std::string* value = table->get_File().get_Values().Find(name);
    // A variable stored as an empty string comes back empty; the marker is only for one that isn't
    // found.
    return value != nullptr ? *value : std::string(kMissingVariable);
}

void VromiCore::SetTextVariable(const std::string& name, const std::string& value) {
    if (name.empty()) return;
    // Writes to all tables although reads use only the default one, so the value stays the same
    // when another table becomes the default. Saving once after the loop covers them all.
    for (const auto& [tableName, table] : VromiSettings::get_Tables()) table->get_File().Set(name, value);
    VromiSettings::SaveTables();
}

void VromiCore::Reset() {
    screenScale = engine::Vector2(1.0f, 1.0f);
    edgeOffset = engine::Vector2(0.0f, 0.0f);
    screenSettingsApplied = false;
    lastPointerPosition = engine::Vector2(0.0f, 0.0f);
    screenSettings = nullptr;
    inputBlockedUntil = 0.0f;
    screenAspect = 0.0f;
    referenceAspect = 0.0f;
    // Empty slots make the next shader request build the materials again.
    for (auto& material : builtIn) material.reset();
    // Only the lists let go here. A widget that still holds a record keeps it and its material
    // alive through the shared_ptr.
    materialsByTexture.clear();
    untexturedMaterials.clear();
}

int VromiCore::get_DefaultUiLayer() { return VromiSettings::get_DefaultLayer(); }

void VromiCore::set_DefaultUiLayer(int value) { VromiSettings::set_DefaultLayer(value); }

}  // namespace game
