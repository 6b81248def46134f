/*
 * Writes the points of one hit into the pop-up's text and then lays out the whole column of live
 * pop-ups again, so one Show moves the others too.
 */
#include "actors/PointsPopup.h"

#include <string>

#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool PointsPopup::registered = [] {
    engine::TypeRegistry::Register<PointsPopup, engine::MonoBehaviour>("PointsPopup")
        .Field("text", &PointsPopup::text)
        .Field("highlightColor", &PointsPopup::highlightColor);
    return true;
}();

void PointsPopup::Show(int points, int killCode) {
    VromiText* widget = text.get();
    if (widget == nullptr) {
        engine::Debug::LogError("Points pop-up " + get_gameObject()->get_name() + " has no text widget");
        return;
    }
    const FormatArg args[] = {points};
    widget->set_Text(CompositeFormat::Format(kPointsFormat, args));
    // Other kill codes leave the widget's present colour alone.
    if (killCode == kHighlightedKillCode) widget->set_Color(highlightColor);
    // Measured on this pop-up's text and used as the row height for the entire column.
    const float height = widget->get_Size().y;
    const auto& live = get_Instances();
    for (std::size_t i = 0; i < live.size(); ++i) {
        PointsPopup* popup = live[i].get();
        if (popup == nullptr) continue;
        // With three live and a height of 20, the entries land at 60, 40 and 20.
        const auto above = static_cast<float>(live.size() - i);
        popup->get_transform()->set_localPosition(engine::Vector3(0.0f, height * above, 0.0f));
    }
}

}  // namespace game
