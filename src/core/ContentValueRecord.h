#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// How a tuning record's value texts read as a value.
enum class ContentValueKind : std::int32_t {
    Fixed = 0,   // the first text (vectors: one text per component)
    Range = 1,   // a random number from the first text to the second
    Choice = 2,  // one of the three texts, at random
};

// A tuning value of the content store's tuning table, named by its record id.
class ContentValueRecord : public engine::ScriptableObject {
public:
    std::string label;
    ContentValueKind Kind = ContentValueKind::Fixed;
    std::string First;
    std::string Second;
    std::string Third;

    // "ContentValue <label> kind <Fixed|Range|Choice>"
    [[nodiscard]] std::string ToString() const override;
    [[nodiscard]] static const char* KindName(ContentValueKind kind);

private:
    static const bool registered;
};

}  // namespace game
