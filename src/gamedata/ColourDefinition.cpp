/*
 * Registers the four integer components of a colour record and derives the float colour from them.
 * The float colour is not registered, so it has to be rebuilt by Refresh after loading.
 */
#include "gamedata/ColourDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ColourDefinition::registered = [] {
    engine::TypeRegistry::Register<ColourDefinition, ContentDefinition>("ColourDefinition")
        .Field("red", &ColourDefinition::red)
        .With<DataMemberCategory1Attribute>()
        .Field("green", &ColourDefinition::green)
        .With<DataMemberCategory1Attribute>()
        .Field("blue", &ColourDefinition::blue)
        .With<DataMemberCategory1Attribute>()
        .Field("alpha", &ColourDefinition::alpha)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Changes the integers only; get_Colour keeps returning the earlier colour until Refresh is
// called.
void ColourDefinition::SetComponents(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a) {
    red = r;
    green = g;
    blue = b;
    alpha = a;
}

void ColourDefinition::Refresh() {
    // The casts come before the division, since integer division would turn 51 / 255 into 0
    // instead of 0.2. Nothing is clamped: 510 gives 2.0.
    colour = engine::Color(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                           static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f);
}

std::string ColourDefinition::ToString() const {
    return "Colour " + get_Id() + " (" + std::to_string(red) + ", " + std::to_string(green) + ", " +
           std::to_string(blue) + ", " + std::to_string(alpha) + ")";
}

}  // namespace game
