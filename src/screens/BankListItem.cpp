/*
 * Fills a store row from a listing that links to a group: its two texts, its button's data, its
 * sale and its banner. ApplyItem checks the data first and leaves the row alone if it does not
 * fit, then clears the old banner before LoadBanner requests the next one through either the
 * injected loader or an asset reference.
 */
#include "screens/BankListItem.h"

#include "content/AssetReference.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/StoreListingDefinition.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace game {

// The widgets belong to the element's data object, so VromiDataField reaches through to them
// instead of naming members of BankListItem.
const bool BankListItem::registered = [] {
    using R = ListingGroupData;
    engine::TypeRegistry::Register<BankListItem, VromiElementBase>("BankListItem")
        .Field("titleText", &VromiDataField<BankListItem, &R::titleText>)
        .Field("subtitleText", &VromiDataField<BankListItem, &R::subtitleText>)
        .Field("bannerAnchor", &VromiDataField<BankListItem, &R::bannerAnchor>)
        .Field("openButton", &VromiDataField<BankListItem, &R::openButton>);
    return true;
}();

// Defined here because the header only forward declares AssetReference, and destroying the
// unique_ptr needs the complete type.
ListingGroupData::ListingGroupData() = default;
ListingGroupData::~ListingGroupData() = default;

namespace {

// An empty value hides the text object, so a reused row does not keep the previous listing's text.
void ShowText(VromiText* text, const std::string& value) {
    if (text == nullptr) return;
    if (value.empty()) {
        text->get_gameObject()->SetActive(false);
        return;
    }
    text->get_gameObject()->SetActive(true);
    text->set_Text(value);
}

}  // namespace

void ListingGroupData::ApplyItem(const std::any& data) {
    // The pointer form of any_cast returns null on another type instead of throwing.
    const auto* boxed = std::any_cast<StoreListingDefinition*>(&data);
    StoreListingDefinition* listing = boxed != nullptr ? *boxed : nullptr;
    if (listing == nullptr || !listing->IsGroup()) return;
    VromiListItemData::ApplyItem(data);

    // The group is keyed by the listing's own id.
    set_CurrentItem(listing);
    SetListingGroup(listing->get_Id());
    set_PlayTimeListing(listing);
    ShowText(titleText.get(), listing->GetText1());
    ShowText(subtitleText.get(), listing->GetText2());
    // The getter keeps only the listing's pointer and boxes it when asked.
    if (openButton != nullptr) openButton->set_ActionDataGetter([listing] { return std::any(listing); });

    // The old banner goes even when the new listing has none, so a reused row cannot show the
    // wrong picture.
    if (bannerObject != nullptr) engine::Object::Destroy(bannerObject.get());
    bannerObject = nullptr;
    bannerLoad.Drop();
    const ContentReference* banner = listing->GetBannerReference();
    if (bannerAnchor != nullptr && banner != nullptr && !banner->get_IsEmpty()) LoadBanner(banner->value);
}

void ListingGroupData::LoadBanner(const std::string& path) {
    auto delivered = bannerLoad.Begin([this](engine::GameObject* banner) { bannerObject = banner; });
    // The anchor is used unchecked; ApplyItem calls this only when it is set.
    engine::GameObject* parent = bannerAnchor->get_gameObject();
    if (bannerLoader) {
        (void)bannerLoader(path, std::move(delivered), parent);
        return;
    }
    // The asset reference is kept while the path stays the same and replaced when it changes.
    if (bannerReference == nullptr || bannerReference->get_Path() != path)
        bannerReference = std::make_unique<AssetReference>(path);
    (void)bannerReference->LoadAsync(
        [delivered = std::move(delivered)](engine::GameObject* instance, const std::any&) { delivered(instance); },
        parent);
}

}  // namespace game
