/*
 * Logs the earn-offers tap as it passes and returns false so that other handlers still receive it.
 */
#include "screens/OfferTapLogger.h"

#include "analytics/AnalyticsReporter.h"
#include "debug/GameSettings.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool OfferTapLogger::registered = [] {
    engine::TypeRegistry::Register<OfferTapLogger, engine::MonoBehaviour>("OfferTapLogger");
    return true;
}();

void OfferTapLogger::Start() {
    // Destroys the whole game object, including any other components on it.
    if (GameSettings::GetFlag89()) engine::Object::Destroy(get_gameObject());
}

bool OfferTapLogger::HandleAction(const std::string& action, engine::GameObject* /*sender*/, const std::any& /*data*/) {
    if (action == OpenEarnOffersAction) AnalyticsReporter::LogUiAction(EarnOffersTapLabel);
    return false;
}

}  // namespace game
