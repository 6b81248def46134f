#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "screens/ListPager.h"
#include "vromi/VromiElement.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class StoreItemDefinition;
class VromiButton;
class VromiText;

// One row of the carousel's upgrade list: a statistic the rows of the
// mission's weapon table report on.
class CarrouselUpgradeItemData {
public:
    std::int32_t index = 0;
    std::any key;
    std::any definition;
    std::string displayName;
    std::int32_t statId = 0;
    std::vector<StoreItemDefinition*> storeItems;
    engine::Ref<ListPager> pager;

    CarrouselUpgradeItemData(std::any definition, std::int32_t index, std::any key, std::string displayName,
                             std::int32_t statId, ListPager* pager);
};

// The shown state of an upgrade row: warning (state 1) or blocked (state 2)
// as the shared list model's weapon rows report for its statistic, or the
// no-state marker once a shown state has cleared.
class CarrouselUpgradeListEntry : public VromiListItemData {
public:
    engine::Ref<VromiText> nameText;
    engine::Ref<VromiButton> selectButton;
    engine::Ref<engine::GameObject> state2Marker;
    engine::Ref<engine::GameObject> state1Marker;
    engine::Ref<engine::GameObject> noStateMarker;

    // Only a CarrouselUpgradeItemData is taken; other values are ignored.
    void SetData(const std::any& value);
    void ApplyItem(const std::any& item) override { SetData(item); }
    void Refresh();
    [[nodiscard]] bool IsSelected() const;
    [[nodiscard]] std::any GetActionData() const;
    [[nodiscard]] const std::optional<CarrouselUpgradeItemData>& get_Data() const { return data; }

private:
    std::optional<CarrouselUpgradeItemData> data;
};

class CarrouselUpgradeListItem : public VromiElement<CarrouselUpgradeListEntry> {
public:
    static constexpr const char* kMenuPath = "Vromi/VromiElement Carrousel Upgrade ListItem";
    void Update() override { data.Refresh(); }

private:
    static const bool registered;
};

}  // namespace game
