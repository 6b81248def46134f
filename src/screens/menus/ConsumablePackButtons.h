#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class ConsumableData;
class VromiButton;

// Four buttons, each selling the pack of one consumable kind. A press on a
// shown, enabled button starts the pack's purchase; a completed purchase adds
// the bought amount to the wallet. A press on a hidden or disabled button is
// not consumed.
class ConsumablePackButtons : public MonoSingleton<ConsumablePackButtons>, public IVromiActionHandler {
public:
    static constexpr const char* BuyConsumableKind2Action = "BuyConsumableKind2";
    static constexpr const char* BuyConsumableKind8Action = "BuyConsumableKind8";
    static constexpr const char* BuyConsumableKind4Action = "BuyConsumableKind4";
    static constexpr const char* BuyConsumableKind1Action = "BuyConsumableKind1";

    engine::Ref<VromiButton> kind2Button;
    engine::Ref<VromiButton> kind8Button;
    engine::Ref<VromiButton> kind4Button;
    engine::Ref<VromiButton> kind1Button;

    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnPackBought(ConsumableData* data, std::int32_t amount, bool cancelled);

    [[nodiscard]] static bool IsShown(const VromiButton* button);
    [[nodiscard]] static bool IsDisabled(const VromiButton* button);
    [[nodiscard]] static bool IsPressed(const VromiButton* button);

private:
    static const bool registered;
};

}  // namespace game
