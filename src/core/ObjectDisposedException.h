#pragma once

#include <string>

#include "engine/Exceptions.h"

namespace game {

// Work asked of an object that was closed or disposed. An invalid operation,
// so callers that catch those take it too.
class ObjectDisposedException : public engine::InvalidOperationException {
public:
    // "Cannot access a disposed object. Object name: '<objectName>'."
    explicit ObjectDisposedException(const std::string& objectName)
        : engine::InvalidOperationException("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName(objectName) {}

    [[nodiscard]] const char* Kind() const noexcept override { return "ObjectDisposedException"; }
    [[nodiscard]] const std::string& get_ObjectName() const { return objectName; }

private:
    std::string objectName;
};

}  // namespace game
