/*
 * Wraps common engine and widget calls so that callers may pass objects that are null or already
 * destroyed; such calls do nothing. Exists is the shared test, and the overloads for components
 * and lists pass each item on to the single-object version. The two unload functions at the end
 * release the assets an object refers to rather than the object itself.
 */
#include "core/ResourceUtils.h"

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/SkinnedMeshRenderer.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiText.h"

namespace game {

// Null is tested first because IsAlive is called on the object, whose memory must therefore still
// be valid.
bool ResourceUtils::Exists(const engine::Object* object) { return object != nullptr && object->IsAlive(); }

void ResourceUtils::SetActiveSafe(engine::GameObject* object, bool value) {
    if (Exists(object)) object->SetActive(value);
}

void ResourceUtils::SetActiveSafe(engine::Component* component, bool value) {
    // Switches the component's whole game object, not the component alone.
    if (Exists(component)) SetActiveSafe(component->get_gameObject(), value);
}

void ResourceUtils::SetTextSafe(VromiText* text, const char* value) {
    // A null value leaves the present text as it is.
    if (Exists(text) && value != nullptr) text->set_Text(std::string(value));
}

// Unlike SetTextSafe, this hands the value on as a C string, null included.
void ResourceUtils::SetWidgetTextSafe(VromiText* text, const char* value) {
    if (Exists(text)) text->set_Text(value);
}

void ResourceUtils::SetTextKeySafe(VromiText* text, const char* key) {
    // A null or empty key keeps the text's current key.
    if (Exists(text) && key != nullptr && *key != '\0') text->set_TextKey(key);
}

void ResourceUtils::SetTextColorsSafe(VromiText* text, const std::optional<engine::Color>& first,
                                      const std::optional<engine::Color>& second) {
    // Both colours are needed: with just one given, neither colour nor the gradient setting
    // changes.
    if (!Exists(text) || !first || !second) return;
    text->set_Color1(*first);
    text->set_Color2(*second);
    text->set_Gradient(true);  // colour mode 1: the two gradient colours
}

void ResourceUtils::SetTextBaseColorSafe(VromiText* text, const engine::Color& colour) {
    if (Exists(text)) text->set_Color(colour);
}

void ResourceUtils::SetColorSafe(VromiWidget* widget, const engine::Color& colour) {
    if (Exists(widget)) widget->set_Color(colour);
}

void ResourceUtils::SetColorSafe(const std::vector<VromiWidget*>* widgets, const engine::Color& colour) {
    // The list itself may be null, and so may its entries, which the single-widget overload skips.
    if (widgets == nullptr) return;
    for (VromiWidget* widget : *widgets) SetColorSafe(widget, colour);
}

void ResourceUtils::SetColorKeepAlphaSafe(VromiWidget* widget, float r, float g, float b) {
    if (!Exists(widget)) return;
    // Takes the alpha from the widget's current colour: red (1, 0, 0) on a widget at alpha 0.3
    // gives (1, 0, 0, 0.3).
    widget->set_Color(engine::Color(r, g, b, widget->get_Color().a));
}

void ResourceUtils::SetColorKeepAlphaSafe(const std::vector<VromiWidget*>* widgets, float r, float g, float b) {
    if (widgets == nullptr) return;
    // Each widget keeps its own alpha, so a list with mixed transparency stays mixed.
    for (VromiWidget* widget : *widgets) SetColorKeepAlphaSafe(widget, r, g, b);
}

void ResourceUtils::SetMeterValueSafe(VromiMeter* meter, float value) {
    if (Exists(meter)) meter->set_Value(value);
}

void ResourceUtils::SetSliderValueSafe(VromiSlider* slider, float value) {
    if (Exists(slider)) slider->set_Value(value);
}

void ResourceUtils::SetDisabledSafe(VromiButton* button, bool value) {
    if (Exists(button)) button->set_Disabled(value);
}

bool ResourceUtils::IsShownDisabled(const VromiButton* button) {
    // Reads the visual state the button is in, not the flag passed to SetDisabledSafe; a missing
    // button counts as not disabled.
    return Exists(button) && button->get_VisualState() == VromiButton::Disabled;
}

void ResourceUtils::DestroySafe(engine::Object* object) {
    if (Exists(object)) engine::Object::Destroy(object);
}

void ResourceUtils::UnloadAnimationClips(engine::GameObject* object) {
    if (!Exists(object)) return;
    const engine::Animation* animation = object->GetComponent<engine::Animation>();
    if (animation == nullptr) return;
    // The clip count is read again on each pass, and an index without a state is skipped.
    for (int i = 0; i < animation->GetClipCount(); ++i)
        if (const engine::AnimationState* state = animation->GetStateAt(i))
            engine::Resources::UnloadAsset(state->get_clip());
    // The states play copies: the loaded assets are the serialized clips.
    for (const engine::Ref<engine::AnimationClip>& clip : animation->get_clips())
        engine::Resources::UnloadAsset(clip.get());
}

// Unloads shared materials, their main textures and the mesh without checking for other users, so
// call it only when nothing else needs these assets.
void ResourceUtils::UnloadRendererAssets(engine::GameObject* object) {
    if (!Exists(object)) return;
    if (const engine::Renderer* renderer = object->GetComponent<engine::Renderer>()) {
        for (engine::Material* material : renderer->get_sharedMaterials()) {
            if (!Exists(material)) continue;
            // The texture is reached through the material, so it has to be fetched before the
            // material is unloaded.
            if (engine::Texture* texture = material->get_mainTexture()) engine::Resources::UnloadAsset(texture);
            engine::Resources::UnloadAsset(material);
        }
        // A skinned renderer holds its mesh itself; otherwise the mesh comes from the mesh filter
        // below, which is handled even when the object has no renderer.
        if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer))
            engine::Resources::UnloadAsset(skinned->get_sharedMesh());
    }
    if (const engine::MeshFilter* filter = object->GetComponent<engine::MeshFilter>())
        engine::Resources::UnloadAsset(filter->get_sharedMesh());
}

}  // namespace game
