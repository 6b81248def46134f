/*
 * Starts the purchase of a consumable pack when one of four actions arrives. HandleAction turns
 * the action into a position, uses it to find both the button and the consumable kind, and looks
 * the kind up in the game database. The purchase then runs on its own, and its callback adds the
 * pack to the wallet.
 */
#include "screens/menus/ConsumablePackButtons.h"

#include <array>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/GameDatabase.h"
#include "profile/PlayerProfile.h"
#include "store/ConsumableUse.h"
#include "vromi/VromiButton.h"

namespace game {

const bool ConsumablePackButtons::registered = [] {
    engine::TypeRegistry::Register<ConsumablePackButtons, engine::MonoBehaviour>("ConsumablePackButtons")
        .Field("kind2Button", &ConsumablePackButtons::kind2Button)
        .Field("kind8Button", &ConsumablePackButtons::kind8Button)
        .Field("kind4Button", &ConsumablePackButtons::kind4Button)
        .Field("kind1Button", &ConsumablePackButtons::kind1Button);
    return true;
}();

// Looks at the whole hierarchy, so a button under a hidden parent is not shown either. An unset
// button is not shown.
bool ConsumablePackButtons::IsShown(const VromiButton* button) {
    return button != nullptr && button->get_gameObject()->get_activeInHierarchy();
}

// An unset button is reported as not disabled, so this test is not enough by itself; HandleAction
// asks IsShown first.
bool ConsumablePackButtons::IsDisabled(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Disabled;
}

bool ConsumablePackButtons::IsPressed(const VromiButton* button) {
    return button != nullptr && button->get_VisualState() == VromiButton::Pressed;
}

bool ConsumablePackButtons::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    // The numbers are positions in `kinds` and `buttons` below, and the three must keep one order.
    // BuyConsumableKind8 gives 1, which picks kind 8 and kind8Button.
    static const std::unordered_map<std::string, std::size_t> table = {{BuyConsumableKind2Action, 0},
                                                                       {BuyConsumableKind8Action, 1},
                                                                       {BuyConsumableKind4Action, 2},
                                                                       {BuyConsumableKind1Action, 3}};
    static constexpr std::array<std::int32_t, 4> kinds{2, 8, 4, 1};
    const auto found = table.find(action);
    if (found == table.end()) return false;
    const std::array<const VromiButton*, 4> buttons{kind2Button.get(), kind8Button.get(), kind4Button.get(),
                                                    kind1Button.get()};
    const VromiButton* button = buttons[found->second];
    // Kind 0 stands for nothing to sell and skips the database lookup, so a blocked button and a
    // kind without a record both end in the same `return false`.
    const std::int32_t kind = IsShown(button) && !IsDisabled(button) ? kinds[found->second] : 0;
    ConsumableData* record = kind != 0 ? GameDatabase::get_Instance().GetConsumable(kind) : nullptr;
    if (record == nullptr) return false;
    (void)ConsumableUse::get_Instance().Buy(
        get_gameObject(), kind, record->get_Id(),
        // a purchase that completes after the screen closed still lands in the wallet
        [](ConsumableData* data, std::int32_t amount, bool cancelled, engine::GameObject*) {
            (void)ConsumableUse::AddBoughtPack(data, amount, cancelled);
        });
    // The action is consumed once the purchase has been requested; whether it succeeds is known
    // later, in the callback.
    return true;
}

void ConsumablePackButtons::OnPackBought(ConsumableData* data, std::int32_t amount, bool cancelled) {
    // the same wallet step as every bought pack
    (void)ConsumableUse::AddBoughtPack(data, amount, cancelled);
}

}  // namespace game
