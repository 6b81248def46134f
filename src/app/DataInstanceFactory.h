#pragma once

#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace game {

// Creates the object the record reader fills, for the record class it found in
// the document.
using DataInstanceFactory = std::function<std::shared_ptr<engine::Object>(const engine::TypeInfo& type)>;

}  // namespace game
