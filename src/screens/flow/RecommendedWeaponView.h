#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiText;
class WeaponPreview;
class WeaponRecord;

// The recommended gun of the game flow screen: its name with the player's
// parts applied and its model, drawn in one highlight colour. A model that
// arrives after the view has gone is destroyed.
class RecommendedWeaponView : public engine::MonoBehaviour {
public:
    static constexpr const char* HighlightShaderName = "Marksman/WeaponHighlight";
    static constexpr const char* MissingShaderMessage = "Weapon highlight shader not found; the model keeps its shaders";
    static constexpr engine::Color HighlightColour{1.0f, 178.0f / 255.0f, 48.0f / 255.0f, 1.0f};

    engine::Ref<WeaponPreview> preview;
    engine::Ref<engine::GameObject> loadingObject;
    engine::Ref<VromiText> nameText;

    RecommendedWeaponView();
    ~RecommendedWeaponView() override;

    void Start() override { Show(); }
    void OnDestroy() override { *self = nullptr; }
    void Show();
    // The model-loaded step; `view` is null once the view is gone.
    static void OnLoaded(RecommendedWeaponView* view, const WeaponRecord* record, engine::GameObject* model);

private:
    static const bool registered;
    std::shared_ptr<RecommendedWeaponView*> self;
};

}  // namespace game
