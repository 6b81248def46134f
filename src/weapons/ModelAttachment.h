#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace game {

// Hangs one model under a mount point of its owner (a gun's part, an actor's
// attachment) and shows or hides it through the renderers cached when the model
// was attached: the model's own renderer (null when it has none) and every one
// below this component's object, inactive ones included.
class ModelAttachment : public engine::MonoBehaviour {
public:
    // Remembers the owner and the mount (the owner's transform for a null mount,
    // none with no owner either) and snaps the current model onto the mount's
    // origin (to the scene root without a mount).
    void SetMount(engine::GameObject* owner, engine::Transform* mount);
    // The same model again changes nothing. Another model replaces it (the old one
    // is destroyed, so swapped parts do not pile up under the mount) and is snapped
    // onto the mount; a null model leaves the old one where it hangs but no
    // renderers to toggle.
    void SetModel(engine::GameObject* model);
    // Each cached renderer still alive; nothing without a model.
    void SetVisible(bool visible);
    [[nodiscard]] const std::vector<engine::Ref<engine::Renderer>>& get_Renderers() const { return renderers; }
    // Set up from the part's configuration key; plain modules ignore it.
    virtual void Configure(const std::string& key) { (void)key; }

    [[nodiscard]] engine::GameObject* get_Owner() const { return owner.get(); }
    [[nodiscard]] engine::Transform* get_Mount() const { return mount.get(); }
    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }

private:
    static const bool registered;
    void ParentModel();

    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> owner;
    engine::Ref<engine::Transform> mount;
    std::vector<engine::Ref<engine::Renderer>> renderers;
};

}  // namespace game
