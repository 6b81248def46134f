/*
 * Polls the placement manager's badge count and passes it to Show, which sets the visibility and
 * text of both widgets.
 */
#include "screens/PlacementBadge.h"

#include <string>

#include "engine/TypeRegistry.h"
#include "services/ContentPlacementManager.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace game {

const bool PlacementBadge::registered = [] {
    engine::TypeRegistry::Register<PlacementBadge, engine::MonoBehaviour>("PlacementBadge")
        .Field("badgeWidget", &PlacementBadge::badgeWidget)
        .Field("countText", &PlacementBadge::countText);
    return true;
}();

void PlacementBadge::Start() {
    // Show does not store the count, so the first Update differs from -1 and writes the badge once
    // more.
    lastCount = -1;
    Show(ContentPlacementManager::GetBadgeCount());
}

void PlacementBadge::Update() {
    const std::int32_t count = ContentPlacementManager::GetBadgeCount();
    if (count == lastCount) return;
    lastCount = count;
    Show(count);
}

void PlacementBadge::Show(std::int32_t count) {
    if (badgeWidget == nullptr || countText == nullptr) return;
    badgeWidget->set_Visible(count >= 1);
    countText->set_Visible(count >= 1);
    // The text is set even while hidden, so it never holds an old count.
    countText->set_Text(std::to_string(count));
}

}  // namespace game
