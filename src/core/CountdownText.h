#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "storage/TimeSpan.h"

namespace game {

// The localised text of the time left to a deadline on the engine's fixed-step
// clock (so it stops while time is scaled to zero): up to `format` units of
// days, hours, minutes and seconds ("3h 20m"). While running it reformats at
// most once a second, and once more when the deadline passes; after that it
// keeps its last text until Start gives a new deadline. Plain object: the
// widget that shows it reads get_Text every frame.
class CountdownText {
public:
    static constexpr const char* UiTextTable = "UI";
    static constexpr std::array<const char*, 4> UnitKeys = {"countdown_days", "countdown_hours",
                                                            "countdown_minutes", "countdown_seconds"};
    static constexpr const char* Separator = " ";
    // Added to every deadline, so a countdown of 10 s first shows 10.
    static constexpr float DeadlineExtra = 0.9f;

    // lifecycle
    // Not running; the option (always-shown units) starts equal to the format.
    CountdownText(bool totalHours, std::int32_t format, bool localised, float seconds);
    // A new deadline of seconds + 0.9 from the present fixed time (a countdown
    // that was not running does not end early); rebuilt unless the deadline is
    // unchanged. The option is kept.
    void Start(bool totalHours, std::int32_t format, bool localised, float seconds);

    // reading (both advance the clock)
    [[nodiscard]] const std::string& get_Text();
    [[nodiscard]] double get_RemainingSeconds();
    // The time left at the last rebuild.
    [[nodiscard]] TimeSpan get_Remaining() const { return remaining; }

    // settings
    [[nodiscard]] bool get_Running() const { return running; }
    void set_Running(bool value) { running = value; }
    [[nodiscard]] std::int32_t get_Format() const { return format; }
    // The largest number of units shown (0 or less: all); rebuilds when changed.
    void set_Format(std::int32_t value);
    [[nodiscard]] std::int32_t get_Option() const { return option; }
    // While no more than this many units are left to show, a zero unit shows too.
    void set_Option(std::int32_t value) { option = value; }
    [[nodiscard]] bool get_TotalHours() const { return totalHours; }
    // Hours count the whole time and no day unit is used.
    void set_TotalHours(bool value);
    // Shown in place of the time once less than a whole second is left (empty: the zero units).
    [[nodiscard]] const std::string& get_RunOutText() const { return runOutText; }
    void set_RunOutText(std::string value);
    // Shown before the time, with the separator between (empty: the time alone).
    [[nodiscard]] const std::string& get_Label() const { return label; }
    void set_Label(std::string value);

private:
    void Tick();
    void Rebuild();

    std::string text;
    std::string runOutText;
    std::string label;
    TimeSpan remaining;
    float currentTime = 0.0f;
    float endTime = 0.0f;
    float refreshAccumulator = 1.0f;
    bool totalHours = false;
    bool dirty = true;
    std::int32_t format = 2;
    bool localised = true;
    std::int32_t option = 2;
    bool running = false;
};

}  // namespace game
