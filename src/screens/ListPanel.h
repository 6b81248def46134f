#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A panel made from its prefab with two parts: a list and another face.
class ListPanel : public engine::MonoBehaviour {
public:
    static constexpr const char* kPrefabPath = "UI/ListPanel";
    static constexpr int kListMode = 1;

    engine::Ref<engine::GameObject> listPart;
    engine::Ref<engine::GameObject> otherPart;

    // A panel from the prefab under the parent; null, logged, when the prefab
    // is missing or holds no panel.
    [[nodiscard]] static ListPanel* Create(engine::Transform* parent);
    // Mode 1 shows the list part and hides the other one; other modes the reverse.
    void Show(int mode);

private:
    static const bool registered;
};

}  // namespace game
