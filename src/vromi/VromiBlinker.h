#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "vromi/VromiActivatable.h"

namespace game {

// Shows one element of a list at a time (by activating its object), stepping
// every interval of engine frame time. Becoming active shows exactly the
// current element; deactivating rewinds to the first. Without elements it
// does nothing.
class VromiBlinker : public VromiActivatable {
public:
    float interval = 0.25f;
    std::vector<engine::Ref<engine::Component>> elements;

    [[nodiscard]] int get_Index() const { return index; }
    // Nothing for an empty slot or a destroyed element.
    void SetElementActive(int position, bool on);

    void Update() override;

protected:
    void OnActivate() override { ShowCurrent(); }
    void OnDeactivate() override { Rewind(); }

private:
    static const bool registered;

    void ShowCurrent();
    void Rewind();

    int index = 0;
    float timer = 0.0f;
};

}  // namespace game
