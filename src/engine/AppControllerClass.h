#pragma once

#include <string>

namespace engine {

// The class the process entry creates as the application delegate:
// "UnityAppController" unless a plug-in names its own before the entry runs.
class AppControllerClass {
public:
    [[nodiscard]] static const std::string& get_Name();
    static void set_Name(std::string name);

    AppControllerClass() = delete;
};

}  // namespace engine
