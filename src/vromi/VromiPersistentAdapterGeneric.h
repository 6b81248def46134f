#pragma once

#include <string>
#include <vector>

#include "core/ActivatingBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "vromi/VromiPersistentDataRef.h"

namespace game {

// What a watched value shows: two texts (localised keys), a texture and a
// sub-rectangle of a texture in pixels (origin at the top left).
struct GenericMapping {
    std::string value;
    std::string firstTextKey;
    std::string secondTextKey;
    engine::Ref<engine::Texture2D> texture;
    engine::Rect pixelRect;
};

// Shows the mapping of a string in the persistent data cache on its targets:
// texts on two VromiText objects, a texture and a texture rectangle on two
// VromiWidget objects. A missing target is skipped; a target without the
// widget throws NullReferenceException. It listens to its key while enabled
// and stops when disabled or destroyed: a handler left with the cache would
// call into a destroyed adapter.
class VromiPersistentAdapterGeneric : public ActivatingBehaviour {
public:
    static constexpr const char* kMenuPath = "Vromi Data/Persistent Adapter Generic";
    engine::Ref<engine::GameObject> firstTextTarget;
    engine::Ref<engine::GameObject> secondTextTarget;
    engine::Ref<engine::GameObject> textureTarget;
    engine::Ref<engine::GameObject> rectTarget;
    std::vector<GenericMapping> mappings;
    VromiPersistentDataRef data;

    // The cached string of the key; empty for no value. A value of another
    // type throws InvalidCastException.
    [[nodiscard]] std::string get_CurrentValue() const;

    // Applies the mapping of the current value; nothing without one.
    void Refresh();

    // Each does nothing for a missing target.
    // The localised text of the key, or the key itself when it has none.
    static void SetText(engine::GameObject* target, const std::string& textKey);
    static void SetTexture(engine::GameObject* target, engine::Texture2D* texture);
    // Pixels (top-left origin) become the widget texture's UVs (bottom-left
    // origin); without a texture the values pass unchanged.
    static void SetTextureRect(engine::GameObject* target, float x, float y, float width, float height);

    // messages
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnActivated() override;

private:
    static const bool registered;
};

}  // namespace game
