#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game::Ser {

class SerializableObject;

// Creates an element record from the type name stored in the element's text.
using TypedRecordFactory = std::function<std::unique_ptr<SerializableObject>(const std::string& typeName)>;

}  // namespace game::Ser
