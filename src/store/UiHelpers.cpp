#include "store/UiHelpers.h"

namespace game {

std::string UiHelpers::Localize(const std::string& key) { return key; }

}  // namespace game
