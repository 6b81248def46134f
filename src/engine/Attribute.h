#pragma once

namespace engine {

// Metadata attached to a registered field (TypeInfo::With). Game code derives
// its own marks from it and finds them with FieldInfo::GetCustomAttributes.
class Attribute {
public:
    virtual ~Attribute() = default;
};

}  // namespace engine
