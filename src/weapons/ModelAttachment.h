#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// A module of a gun: carries the model of the fitted part under one of the
// gun's mount points and shows or hides it.
class ModelAttachment : public engine::MonoBehaviour {
public:
    // Remembers the owner object and the mount, and moves the current model under the mount.
    void SetMount(engine::GameObject* owner, engine::Transform* mount);
    // Replaces the model (the old one is destroyed), parents it under the mount.
    void SetModel(engine::GameObject* model);
    void SetVisible(bool visible);
    // Set up from the part's configuration key; plain modules ignore it.
    virtual void Configure(const std::string& key) { (void)key; }

    [[nodiscard]] engine::GameObject* get_Owner() const { return owner.get(); }
    [[nodiscard]] engine::Transform* get_Mount() const { return mount.get(); }
    [[nodiscard]] engine::GameObject* get_Model() const { return model.get(); }
    [[nodiscard]] bool get_Visible() const { return visible; }

private:
    static const bool registered;
    void ParentModel();

    engine::Ref<engine::GameObject> owner;
    engine::Ref<engine::Transform> mount;
    engine::Ref<engine::GameObject> model;
    bool visible = true;
};

}  // namespace game
