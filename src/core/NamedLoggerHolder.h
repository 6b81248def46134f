#pragma once

#include "core/LoggedObject.h"

namespace game {

// Owns the named logger of the shared scene and transform helpers, so that code
// without a service class of its own can log under one name.
class NamedLoggerHolder : public LoggedObject<NamedLoggerHolder> {
public:
    static constexpr const char* kLoggerName = "Core.Utilities";

    NamedLoggerHolder();
};

}  // namespace game
