#include "storage/ConfigKeys.h"

namespace game {

const std::string& ConfigKeys::get_AppName() {
    static const std::string name = "Marksman";
    return name;
}

const std::string& ConfigKeys::get_AppVersion() {
    static const std::string version = "1.0.0";
    return version;
}

}  // namespace game
