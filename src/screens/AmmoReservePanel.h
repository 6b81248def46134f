/*
 * Declares a HUD panel that polls the magazine in Update and receives button presses through
 * HandleAction. The two consumable callbacks are public members that the handler's lambdas call
 * when an answer arrives.
 */
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class ConsumableData;
class PooledListView;
class VromiButton;

// The shots left for the mission, one slot per shot, and the ammunition
// consumable that is bought or used once they are gone.
class AmmoReservePanel : public engine::MonoBehaviour, public IVromiActionHandler {
public:
    // HandleAction compares the incoming action with this text and returns false for any other.
    static constexpr const char* BuyAmmoConsumableAction = "BuyAmmoConsumable";
    // Update gives the slot list one of these three style names per slot, in slot order.
    static constexpr const char* SlotStyleActive = "SlotStyleActive";
    static constexpr const char* SlotStyleReady = "SlotStyleReady";
    static constexpr const char* SlotStyleUsed = "SlotStyleUsed";
    // The same value selects the consumable to use or buy, the ability to activate and the ability
    // Update tests for, so the three must stay equal.
    static constexpr std::int32_t AmmoKind = 64;

    engine::Ref<VromiButton> buyButton;
    engine::Ref<engine::GameObject> consumableReadyMark;
    engine::Ref<engine::GameObject> reserveMark;
    engine::Ref<PooledListView> shotList;
    engine::Ref<engine::Component> consumableUsedMark;
    engine::Ref<engine::GameObject> consumableActiveMark;

    void Start() override;
    void Update() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void OnAmmoConsumableUsed(ConsumableData* data, std::int32_t amount, bool failed);
    void OnAmmoConsumableBought(ConsumableData* data, std::int32_t amount, bool failed);

private:
    static const bool registered;
};

}  // namespace game
