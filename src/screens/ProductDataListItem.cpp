/*
 * Binds a store item to a tile. The type registry exposes the row data's widgets by name, and
 * ApplyItem writes the texts and swaps the panels. A row can be bound again to another item, so
 * ApplyItem resets the panels before it shows the one that fits the kind.
 */
#include "screens/ProductDataListItem.h"

#include "engine/TypeRegistry.h"
#include "gamedata/StoreItemDefinition.h"
#include "services/TextLocale.h"
#include "vromi/VromiText.h"

namespace game {

namespace {

template <int Index>
engine::Ref<engine::GameObject>& PanelField(ProductDataListItem& item) {
    return item.get_Data().panels[Index];
}

}  // namespace

const bool ProductDataListItem::registered = [] {
    using R = ProductRowData;
    using I = ProductDataListItem;
    // Stops the build when the panel count changes, until the hand-written list below is brought
    // in line.
    static_assert(R::kPanelCount == 8);
    // The panels are "panel1" … "panel8".
    engine::TypeRegistry::Register<I, VromiElementBase>("ProductDataListItem")
        .Field("nameText", &VromiDataField<I, &R::nameText>)
        .Field("countText", &VromiDataField<I, &R::countText>)
        .Field("panel1", &PanelField<0>)
        .Field("panel2", &PanelField<1>)
        .Field("panel3", &PanelField<2>)
        .Field("panel4", &PanelField<3>)
        .Field("panel5", &PanelField<4>)
        .Field("panel6", &PanelField<5>)
        .Field("panel7", &PanelField<6>)
        .Field("panel8", &PanelField<7>);
    return true;
}();

namespace {

// The index of the panel of each kind that has one.
int PanelOfKind(std::int32_t kind) {
    // Kind 4 gives index 3, the field named "panel4"; -1 leaves the whole row of panels hidden.
    switch (kind) {
        case StoreItemDefinition::kKindWeapon: return 0;
        case StoreItemDefinition::kKindWalletItem: return 1;
        case 4: return 3;
        default: return -1;
    }
}

}  // namespace

void ProductRowData::ApplyItem(const std::any& data) {
    const auto* boxed = std::any_cast<StoreItemDefinition*>(&data);
    StoreItemDefinition* shown = boxed != nullptr ? *boxed : nullptr;
    // A different type or a null pointer leaves the tile as it was, since this comes before the
    // base class is told.
    if (shown == nullptr) return;
    VromiListItemData::ApplyItem(data);
    set_CurrentItem(shown);
    SetStoreItem(shown);
    if (nameText != nullptr) nameText->set_Text(shown->get_NameKey());
    if (countText != nullptr) countText->set_Text(TextLocale::FormatLong(shown->get_Count()));
    for (const engine::Ref<engine::GameObject>& panel : panels) {
        if (panel == nullptr) continue;
        // Hidden before the choice below, or a tile bound again would keep the panel of its last
        // kind; hidden panels get the item too.
        panel->SetActive(false);
        if (auto* element = panel->GetComponent<VromiElementBase>()) element->SetItem(std::any(shown));
    }
    const int index = PanelOfKind(shown->get_Kind());
    if (index >= 0 && panels[index] != nullptr) panels[index]->SetActive(true);
}

}  // namespace game
