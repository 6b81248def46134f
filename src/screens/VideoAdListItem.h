#pragma once

#include <any>
#include <optional>

#include "engine/Ref.h"
#include "gamedata/ObjectPair.h"
#include "vromi/VromiElement.h"

namespace game {

class FeatureDefinition;
class VromiButton;
class VromiText;

// One feature offer of a list (the feature as the first object of a pair):
// its title and a button that is disabled while the feature cannot be used.
class VideoAdItemData : public VromiListItemData {
public:
    engine::Ref<VromiText> titleText;
    engine::Ref<VromiButton> offerButton;

    // An ObjectPair; anything else clears the pair and changes nothing else.
    void ApplyItem(const std::any& data) override;
    // The button follows the feature's availability.
    void RefreshButton();
    [[nodiscard]] const std::optional<ObjectPair>& get_Pair() const { return pair; }

private:
    [[nodiscard]] FeatureDefinition* Feature() const;

    std::optional<ObjectPair> pair;
};

// Shows one feature offer; refreshes its button every frame while shown.
class VideoAdListItem : public VromiElement<VideoAdItemData> {
public:
    static constexpr const char* kMenuPath = "KS UI/VromiElement VideoAdListItem";
    void Update() override { data.RefreshButton(); }

private:
    static const bool registered;
};

}  // namespace game
