#pragma once

#include <cstdint>
#include <string>

namespace game {

// The text of a remaining time, counted on the engine's fixed-step clock (so
// it stops while time is scaled to zero) and rebuilt at most once per second
// while running. Plain object: the widget that shows it reads get_Text.
class CountdownText {
public:
    // lifecycle
    CountdownText(bool flag, std::int32_t formatMode, std::int32_t option, float seconds);
    // Restarts with a deadline of now + seconds + 0.9 (the extra keeps the last
    // second on screen) and rebuilds the text.
    void Start(bool flag, std::int32_t formatMode, std::int32_t option, float seconds);

    // settings
    [[nodiscard]] bool get_Flag() const { return flag; }
    [[nodiscard]] std::int32_t get_Format() const { return formatMode; }
    void set_Format(std::int32_t value);
    [[nodiscard]] std::int32_t get_Option() const { return option; }
    void set_Option(std::int32_t value) { option = value; }
    [[nodiscard]] bool get_Running() const { return running; }
    void set_Running(bool value) { running = value; }

    // reading
    // Seconds to the deadline, at least 0.
    [[nodiscard]] float get_SecondsLeft();
    // "h:mm:ss", with "<days>d " before it from one day on; format 1 shows only
    // the two largest units ("2d 3h", "3h 5m", "5m 9s").
    [[nodiscard]] const std::string& get_Text();

private:
    void Advance();
    void Rebuild();

    bool flag = false;
    std::int32_t formatMode = 0;
    std::int32_t option = 0;
    bool running = false;
    float deadline = 0.0f;  // on the fixed clock
    float lastBuilt = -1.0f;
    std::string text;
};

}  // namespace game
