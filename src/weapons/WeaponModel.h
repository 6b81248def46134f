#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture.h"

namespace game {

// The player's hand model: one skinned mesh whose bones are re-bound, by
// bone name, to the skeleton of whichever gun object the shooter holds.
class WeaponModel : public engine::MonoBehaviour {
public:
    static constexpr const char* kDefaultModelPath = "Weapons/HandModel";
    static constexpr const char* kModelName = "HandModel";

    void Start() override;
    void Update() override;

    [[nodiscard]] bool get_Visible() const { return visible; }
    void SetVisible(bool value);
    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }
    [[nodiscard]] engine::SkinnedMeshRenderer* get_Renderer() const { return renderer.get(); }
    [[nodiscard]] engine::GameObject* get_BoneSource() const { return boneSource.get(); }
    // Binds to the source (null hides the model).
    void BindTo(engine::GameObject* source);
    // Binds to the source on the next frame.
    void set_PendingBoneSource(engine::GameObject* source) { pendingBoneSource = source; }
    [[nodiscard]] engine::GameObject* get_PendingBoneSource() const { return pendingBoneSource.get(); }
    // The skin on the model's material; one set before the model loads is put on when it does.
    void SetTexture(engine::Texture* texture);
    [[nodiscard]] engine::Texture* get_Texture() const { return skin.get(); }

    // The given prefab itself, else a copy of the resource at the path; the
    // model's skinned renderer is its own or the first among its children.
    static void LoadModel(engine::GameObject* prefab, const std::string& path, engine::GameObject*& model,
                          engine::SkinnedMeshRenderer*& renderer);
    // Takes the bone source's transforms of the renderer's bone names, in bone
    // order; false (the bones unchanged) unless every name is found.
    bool RebindBones(engine::SkinnedMeshRenderer* target) const;
    // Registers the object's renderers with the view-effects manager (when
    // there is one) as part of the hands.
    static constexpr float kViewEffectParamA = 0.25f;
    static constexpr float kViewEffectParamB = 0.7f;
    static void ApplyViewEffect(engine::GameObject* object);

    engine::Ref<engine::GameObject> prefab;

private:
    static const bool registered;
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::SkinnedMeshRenderer> renderer;
    engine::Ref<engine::GameObject> boneSource;
    bool visible = false;
    engine::Ref<engine::GameObject> pendingBoneSource;
    engine::Ref<engine::Texture> skin;
    bool skinSet = false;

    void ApplySkin();
};

}  // namespace game
