#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ScriptableObject.h"
#include "storage/DateTime.h"

namespace game {

// A text key shown with a date.
class DatedTextDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const DateTime& get_Date() const { return date; }
    void set_Date(DateTime value) { date = std::move(value); }
    [[nodiscard]] const std::string& get_TextKey() const { return textKey; }
    void set_TextKey(std::string value) { textKey = std::move(value); }

    // Sets the date to the given civil time with seconds 0
    // (engine::ArgumentOutOfRangeException for an invalid date).
    void SetDate(int year, int month, int day, int hour, int minute);
    // The localised text key.
    [[nodiscard]] std::string GetText() const;

private:
    static const bool registered;
    DateTime date;
    std::string textKey;
};

}  // namespace game
