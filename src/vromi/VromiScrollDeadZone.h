#pragma once

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "vromi/VromiComponent.h"

namespace game {

class VromiScrollList;

// Keeps small finger movements from scrolling the list on the same object:
// drag steps shorter than the threshold are dropped.
class VromiScrollDeadZone : public engine::MonoBehaviour {
public:
    float threshold = 5.0f;
    engine::Ref<VromiScrollList> scrollList;

    // Finds the list and adds the filter to its drag filters; nothing without a list.
    void Start() override;
    // Phase 2 only: a non-zero step shorter than the threshold becomes zero.
    void Filter(int phase, engine::Vector2& delta) const;

private:
    static const bool registered;
};

// Marks a region of a UI scene for the editor; nothing at run time.
class VromiUIZone : public VromiComponent {
public:
    static constexpr const char* kMenuPath = "Vromi/UI Zone";
    engine::Color zoneColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    static const bool registered;
};

}  // namespace game
