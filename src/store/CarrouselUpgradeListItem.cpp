/*
 * Fills one row of the upgrade list from an item and repaints it on each element update. SetData
 * copies the item into the row and resets the button and markers; Refresh then takes the selection
 * from the item's pager and the markers from the live readiness rows. Until SetData has stored an
 * item, Refresh treats the row as unselected and finds no state for it.
 */
#include "store/CarrouselUpgradeListItem.h"

#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "screens/ListModel.h"
#include "screens/ObjectiveReadinessRow.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponAdvice.h"

namespace game {

namespace {

// An empty reference counts as not shown, so a row without one of the markers still refreshes.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* live = object.get();
    return live != nullptr && live->get_activeSelf();
}

}  // namespace

CarrouselUpgradeItemData::CarrouselUpgradeItemData(std::any definition_, std::int32_t index_, std::any key_,
                                                   std::string displayName_, std::int32_t statId_, ListPager* pager_)
    : index(index_), key(std::move(key_)), definition(std::move(definition_)), displayName(std::move(displayName_)),
      statId(statId_), pager(pager_) {}

// The constant exists so that its initialiser runs during static initialisation and registers the
// type with its named fields.
const bool CarrouselUpgradeListItem::registered = [] {
    using I = CarrouselUpgradeListItem;
    engine::TypeRegistry::Register<I, VromiElementBase>("CarrouselUpgradeListItem")
        .Field("nameText", +[](I& item) -> engine::Ref<VromiText>& { return item.data.nameText; })
        .Field("selectButton", +[](I& item) -> engine::Ref<VromiButton>& { return item.data.selectButton; })
        .Field("state2Marker", +[](I& item) -> engine::Ref<engine::GameObject>& { return item.data.state2Marker; })
        .Field("state1Marker", +[](I& item) -> engine::Ref<engine::GameObject>& { return item.data.state1Marker; })
        .Field("noStateMarker", +[](I& item) -> engine::Ref<engine::GameObject>& { return item.data.noStateMarker; });
    return true;
}();

void CarrouselUpgradeListEntry::SetData(const std::any& value) {
    const auto* item = std::any_cast<CarrouselUpgradeItemData>(&value);
    // A value of another type leaves the row's earlier data, button and markers as they were.
    if (item == nullptr) return;
    data = *item;
    if (VromiText* text = nameText.get()) text->set_Text(data->displayName);
    if (VromiButton* button = selectButton.get()) {
        button->set_Selected(false);
        // The button may outlive the row: it keeps its own copy of the key.
        button->set_ActionDataGetter([key = data->key] { return key; });
    }
    // With all three markers off, the next Refresh starts from a clear row and does not take a
    // reused row's old state for one that has just ended.
    ResourceUtils::SetActiveSafe(state2Marker.get(), false);
    ResourceUtils::SetActiveSafe(state1Marker.get(), false);
    ResourceUtils::SetActiveSafe(noStateMarker.get(), false);
}

bool CarrouselUpgradeListEntry::IsSelected() const {
    const ListPager* pager = data ? data->pager.get() : nullptr;
    return pager != nullptr && data->index == pager->get_Index();
}

std::any CarrouselUpgradeListEntry::GetActionData() const { return data ? data->key : std::any(); }

void CarrouselUpgradeListEntry::Refresh() {
    if (VromiButton* button = selectButton.get(); button != nullptr && button->get_Selected() != IsSelected())
        button->set_Selected(IsSelected());
    // Read before the markers are switched off below, because the last step needs to know whether
    // a state was showing when this refresh began.
    const bool wasClear = !Shown(state1Marker) && !Shown(state2Marker);
    ResourceUtils::SetActiveSafe(state1Marker.get(), false);
    ResourceUtils::SetActiveSafe(state2Marker.get(), false);
    if (data) {
        // The rows the live readiness rows show; a row's statistic is the
        // objective category of its slot in the shared model's mission.
        const MissionDefinition* mission = ListModel::get_Shared().get_Source();
        for (const ObjectiveReadinessRow* live : ObjectiveReadinessRow::GetLiveRows()) {
            const ObjectiveAdvice* row = live->GetShownRow();
            if (mission == nullptr || row == nullptr || row->GetKind() == ObjectiveAdvice::kKindEquipped) continue;
            if (MissionDefinition::GetObjectiveCategory(mission->GetObjectiveCode(live->get_RowIndex())) != data->statId)
                continue;
            // Each matching row writes both markers, so the last match decides; a state other than
            // 1 or 2 turns both off.
            const std::int32_t state = row->GetState();
            ResourceUtils::SetActiveSafe(state1Marker.get(), state == 1);
            ResourceUtils::SetActiveSafe(state2Marker.get(), state == 2);
        }
    }
    // Reacts to the change, not to the absence of a state: if state 2 was showing and no row
    // reports 1 or 2 now, the marker goes on, while a row that was clear before gets none.
    if (!Shown(state1Marker) && !Shown(state2Marker) && !wasClear) ResourceUtils::SetActiveSafe(noStateMarker.get(), true);
}

}  // namespace game
