#pragma once

#include <string>

#include "core/MonoSingleton.h"

namespace game {

// A scene singleton naming an id that the profile's required-id test asks for.
class RequiredIdMarker : public MonoSingleton<RequiredIdMarker> {
public:
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }

private:
    static const bool registered;
    std::string id;
};

}  // namespace game
