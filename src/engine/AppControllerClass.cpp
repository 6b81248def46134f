#include "engine/AppControllerClass.h"

#include <utility>

namespace engine {

namespace {

// A function-local value, so that a plug-in's load may set it during static initialisation.
std::string& Name() {
    static std::string name = "UnityAppController";
    return name;
}

}  // namespace

const std::string& AppControllerClass::get_Name() { return Name(); }

void AppControllerClass::set_Name(std::string name) { Name() = std::move(name); }

}  // namespace engine
