#pragma once

#include <cstdint>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class VromiText;
class VromiWidget;

// The count of content-placement items waiting for the player, hidden at zero.
class PlacementBadge : public engine::MonoBehaviour {
public:
    engine::Ref<VromiWidget> badgeWidget;
    engine::Ref<VromiText> countText;

    void Start() override;
    // Shows the count again only when it changed.
    void Update() override;
    // Needs both widgets; they show for a count of 1 or more.
    void Show(std::int32_t count);

private:
    static const bool registered;
    std::int32_t lastCount = -1;
};

}  // namespace game
