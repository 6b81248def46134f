/*
 * Registers the layout number and ten texts, and gives access to the texts by number or all at
 * once. One table of member pointers drives the registration and both getters, so the three cannot
 * disagree about which text has which number.
 */
#include "gamedata/OfferScreenTexts.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/Exceptions.h"

namespace game {

using C = OfferScreenTexts;

// Position i holds the member for number i + 1; reordering the entries would tie field names and
// numbers to other texts.
const std::array<std::string C::*, C::kTextCount> C::kTexts = {&C::text1, &C::text2, &C::text3, &C::text4,
                                                               &C::text5, &C::text6, &C::text7, &C::text8,
                                                               &C::text9, &C::text10};

const bool C::registered = [] {
    engine::TypeInfo& type = engine::TypeRegistry::Register<C, ContentDefinition>("OfferScreenTexts");
    type.Field("layout", &C::layout).With<DataMemberCategory1Attribute>();
    // The names are built from the index: i = 0 registers "text1" and i = 9 registers "text10".
    for (std::size_t i = 0; i < kTextCount; ++i)
        type.Field("text" + std::to_string(i + 1), kTexts[i]).With<DataMemberCategory1Attribute>();
    return true;
}();

const std::string& C::GetText(int number) const {
    if (number < 1 || number > static_cast<int>(kTextCount))
        throw engine::ArgumentOutOfRangeException("offer screen text " + std::to_string(number) +
                                                  " does not exist (1 to 10)");
    return this->*kTexts[static_cast<std::size_t>(number - 1)];
}

// Returns copies, so the caller's array stays as it was if the record changes or goes away.
std::array<std::string, C::kTextCount> C::GetTexts() const {
    std::array<std::string, kTextCount> texts;
    for (std::size_t i = 0; i < kTextCount; ++i) texts[i] = this->*kTexts[i];
    return texts;
}

}  // namespace game
