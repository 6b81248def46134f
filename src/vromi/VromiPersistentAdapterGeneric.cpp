/*
 * Shows one row of a mapping table according to a persistent string value. Activation subscribes
 * to the value and refreshes at once; each later notification refreshes again until disabling or
 * destruction ends the subscription. A refresh looks up the row whose value equals the current one
 * and pushes its two texts, texture and pixel rectangle to their targets. Targets left null are
 * skipped, while a target without the needed component raises an exception.
 */
#include "vromi/VromiPersistentAdapterGeneric.h"

#include "content/ContentPath.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "services/TextLocale.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

namespace {
const bool mappingRegistered = [] {
    engine::TypeRegistry::Register<GenericMapping>("GenericMapping")
        .Field("value", &GenericMapping::value)
        .Field("firstTextKey", &GenericMapping::firstTextKey)
        .Field("secondTextKey", &GenericMapping::secondTextKey)
        .Field("texture", &GenericMapping::texture)
        .Field("pixelRect", &GenericMapping::pixelRect);
    return true;
}();

// The target must not be null; the callers check that first. kindName serves only the exception
// text.
template <class T>
T& RequireComponent(engine::GameObject* target, const char* kindName) {
    T* component = target->GetComponent<T>();
    if (component == nullptr)
        throw engine::NullReferenceException("Object '" + target->get_name() + "' has no " + kindName +
                                             " for the persistent adapter");
    return *component;
}
}  // namespace

// Namespace-scope objects of one source file are initialised in order of definition, so
// GenericMapping is registered before the class whose mappings field holds it.
const bool VromiPersistentAdapterGeneric::registered = [] {
    (void)mappingRegistered;
    engine::TypeRegistry::Register<VromiPersistentAdapterGeneric, ActivatingBehaviour>("VromiPersistentAdapterGeneric")
        .Field("firstTextTarget", &VromiPersistentAdapterGeneric::firstTextTarget)
        .Field("secondTextTarget", &VromiPersistentAdapterGeneric::secondTextTarget)
        .Field("textureTarget", &VromiPersistentAdapterGeneric::textureTarget)
        .Field("rectTarget", &VromiPersistentAdapterGeneric::rectTarget)
        .Field("mappings", &VromiPersistentAdapterGeneric::mappings)
        .Field("data", &VromiPersistentAdapterGeneric::data);
    return true;
}();

std::string VromiPersistentAdapterGeneric::get_CurrentValue() const {
    return VromiPersistentValue<std::string>::GetValue(data.key, std::string());
}

void VromiPersistentAdapterGeneric::OnActivated() {
    // The value passed in is ignored, as Refresh reads it again by key. The handler captures this,
    // so it must not outlive the object; hence StopListening in both OnDisable and OnDestroy.
    data.Listen([this](const VromiPersistentDataRef::Value&) { Refresh(); });
    Refresh();
}

void VromiPersistentAdapterGeneric::OnDisable() { data.StopListening(); }

void VromiPersistentAdapterGeneric::OnDestroy() { data.StopListening(); }

void VromiPersistentAdapterGeneric::Refresh() {
    const std::string value = get_CurrentValue();
    // An empty value selects no row, not even one whose own value is empty, and the targets keep
    // what they show.
    if (value.empty()) return;
    for (const GenericMapping& mapping : mappings) {
        // The first equal row wins and later duplicates are never reached. Without a match nothing
        // is changed.
        if (mapping.value != value) continue;
        const GenericMapping shown = mapping;  // the setters may run handlers that change the table
        SetText(firstTextTarget.get(), shown.firstTextKey);
        SetText(secondTextTarget.get(), shown.secondTextKey);
        // Must come before the rectangle: when both targets are the same widget, SetTextureRect
        // divides by the size of the texture set here.
        SetTexture(textureTarget.get(), shown.texture.get());
        SetTextureRect(rectTarget.get(), shown.pixelRect.x, shown.pixelRect.y, shown.pixelRect.width,
                       shown.pixelRect.height);
        // Leaving here is also what keeps the loop valid, since a handler that changed the table
        // may have invalidated its iterators.
        return;
    }
}

void VromiPersistentAdapterGeneric::SetText(engine::GameObject* target, const std::string& textKey) {
    if (target == nullptr) return;
    std::string text = TextLocale::GetTextByCompositeKey(ContentPath(textKey));
    // When the lookup yields no text, the key itself is displayed.
    RequireComponent<VromiText>(target, "VromiText").set_Text(text.empty() ? textKey : std::move(text));
}

void VromiPersistentAdapterGeneric::SetTexture(engine::GameObject* target, engine::Texture2D* texture) {
    if (target == nullptr) return;
    RequireComponent<VromiWidget>(target, "VromiWidget").set_Texture(texture);
}

// Takes pixels with y counted down from the top edge and sets a rectangle in fractions of the
// texture, with v counted up from the bottom.
void VromiPersistentAdapterGeneric::SetTextureRect(engine::GameObject* target, float x, float y, float width,
                                                   float height) {
    if (target == nullptr) return;
    VromiWidget& widget = RequireComponent<VromiWidget>(target, "VromiWidget");
    engine::Rect rect(x, y, width, height);
    // Without a texture there is no size to divide by, and the pixel values are passed on
    // unchanged.
    if (const engine::Texture2D* texture = widget.get_Texture()) {
        const auto w = static_cast<float>(texture->get_width());
        const auto h = static_cast<float>(texture->get_height());
        // For a 256 x 128 texture, the pixels (64, 32, 128, 32) become x 0.25, y 1 - 64/128 = 0.5,
        // width 0.5 and height 0.25. The height is added to y because the result starts at the
        // lower edge.
        rect = engine::Rect(x / w, 1.0f - (y + height) / h, width / w, height / h);
    }
    widget.set_UVRect(rect);
}

}  // namespace game
