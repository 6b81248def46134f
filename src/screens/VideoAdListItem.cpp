/*
 * Fills a list row's title and offer button from a pair whose first object is a feature. ApplyItem
 * stores the pair and sets up both widgets; RefreshButton later rechecks only the availability,
 * and does nothing until a pair with a feature has been applied.
 */
#include "screens/VideoAdListItem.h"

#include "core/FeatureAvailability.h"
#include "engine/TypeRegistry.h"
#include "gamedata/FeatureDefinition.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace game {

const bool VideoAdListItem::registered = [] {
    using D = VideoAdItemData;
    engine::TypeRegistry::Register<VideoAdListItem, VromiElementBase>("VideoAdListItem")
        .Field("titleText", &VromiDataField<VideoAdListItem, &D::titleText>)
        .Field("offerButton", &VromiDataField<VideoAdListItem, &D::offerButton>);
    return true;
}();

FeatureDefinition* VideoAdItemData::Feature() const {
    return pair ? dynamic_cast<FeatureDefinition*>(pair->get_First()) : nullptr;
}

void VideoAdItemData::ApplyItem(const std::any& data) {
    const auto* given = std::any_cast<ObjectPair>(&data);
    // Data of another type clears the pair but leaves the widgets as they were.
    if (given == nullptr) {
        pair.reset();
        return;
    }
    VromiListItemData::ApplyItem(data);
    pair = *given;
    const FeatureDefinition* feature = Feature();
    if (feature == nullptr) return;
    if (titleText != nullptr) titleText->set_Text(feature->GetTitle());
    if (offerButton != nullptr) {
        // The getter captures its own copy, so the button still sends this pair after the member
        // is reset or replaced.
        const ObjectPair sent = *pair;
        offerButton->set_ActionDataGetter([sent] { return std::any(sent); });
        offerButton->set_Disabled(!FeatureAvailability::IsAvailable(feature));
        if (VromiText* label = offerButton->labelText.get()) label->set_Text(feature->GetText());
    }
}

void VideoAdItemData::RefreshButton() {
    const FeatureDefinition* feature = Feature();
    if (feature == nullptr || offerButton == nullptr) return;
    const bool disabled = !FeatureAvailability::IsAvailable(feature);
    if (offerButton->get_Disabled() != disabled) offerButton->set_Disabled(disabled);
}

}  // namespace game
