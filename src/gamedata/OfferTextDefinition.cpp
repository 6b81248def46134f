/*
 * Registers the offer's number and ten text keys, and reads or writes a key by its number.
 * Registration, getter and setter share one table of member pointers, which turns a number from 1
 * to 10 into a field.
 */
#include "gamedata/OfferTextDefinition.h"

#include <string>
#include <utility>

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace game {

const OfferTextDefinition::KeyMember OfferTextDefinition::keyMembers[kTextCount] = {
    &OfferTextDefinition::textKey1, &OfferTextDefinition::textKey2, &OfferTextDefinition::textKey3,
    &OfferTextDefinition::textKey4, &OfferTextDefinition::textKey5, &OfferTextDefinition::textKey6,
    &OfferTextDefinition::textKey7, &OfferTextDefinition::textKey8, &OfferTextDefinition::textKey9,
    &OfferTextDefinition::textKey10};

// Each field name is its table index plus one, so index 0 becomes "textKey1".
const bool OfferTextDefinition::registered = [] {
    using D = OfferTextDefinition;
    auto& type = engine::TypeRegistry::Register<D, ContentDefinition>("OfferTextDefinition");
    type.Field("value", &D::value).With<DataMemberCategory1Attribute>();
    for (int i = 0; i < kTextCount; ++i)
        type.Field("textKey" + std::to_string(i + 1), keyMembers[i]).With<DataMemberCategory1Attribute>();
    return true;
}();

const std::string& OfferTextDefinition::GetTextKey(int number) const {
    // The getter returns a reference, so the empty result for a number such as 0 or 11 must
    // outlive the call; a local string would dangle.
    static const std::string none;
    return number >= 1 && number <= kTextCount ? this->*keyMembers[number - 1] : none;
}

// A number out of range is ignored without a sign to the caller, and the key passed in is dropped.
void OfferTextDefinition::SetTextKey(int number, std::string key) {
    if (number >= 1 && number <= kTextCount) this->*keyMembers[number - 1] = std::move(key);
}

}  // namespace game
