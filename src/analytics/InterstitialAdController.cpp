#include "analytics/InterstitialAdController.h"

namespace game {

InterstitialAdController::InterstitialAdController() { InitLogger(kLoggerName); }

}  // namespace game
