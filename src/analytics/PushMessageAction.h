#pragma once

#include <cstdint>
#include <string>

namespace game {

// What a push message asks for beyond its text: either a structured in-game
// action ("action:<kind>", kind a whole number) or a plain text, in practice
// a link. Kind 0 is no action.
class PushMessageAction {
public:
    static constexpr const char* kStructuredPrefix = "action:";

    explicit PushMessageAction(std::string text);

    [[nodiscard]] bool get_IsStructured() const { return structured; }
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    [[nodiscard]] const std::string& get_Text() const { return text; }

    // Runs as the message is shown; counts how often.
    void Show() { ++showCount; }
    [[nodiscard]] int get_ShowCount() const { return showCount; }

private:
    std::string text;
    bool structured = false;
    std::int32_t kind = 0;
    int showCount = 0;
};

}  // namespace game
