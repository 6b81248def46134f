/*
 * Turns the time between the last clock reading and the deadline into a short text. Tick moves the
 * clock and only marks the text dirty; get_Text then rebuilds it, so a frame without a change
 * returns the stored string. Time moves only while running is set, which neither the constructor
 * nor Start does.
 */
#include "core/CountdownText.h"

#include <algorithm>

#include "engine/Time.h"
#include "services/TextLocale.h"

namespace game {

namespace {

constexpr std::int64_t kTicksPerHour = TimeSpan::kTicksPerMinute * 60;
constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;

// The unit name followed by the tail (the separator, or nothing after the last unit).
std::string UnitPart(const std::string& name, const std::string& tail) { return name + tail; }
// The value followed by its unit part; seconds are written the same way.
std::string ValuePiece(std::int64_t value, const std::string& unitPart) { return std::to_string(value) + unitPart; }

}  // namespace

CountdownText::CountdownText(bool totalHours_, std::int32_t format_, bool localised_, float seconds)
    : totalHours(totalHours_), format(format_), localised(localised_), option(format_) {
    currentTime = engine::Time::get_fixedTime();
    endTime = currentTime + seconds + DeadlineExtra;
    dirty = true;
    Rebuild();
}

void CountdownText::Start(bool totalHours_, std::int32_t format_, bool localised_, float seconds) {
    localised = localised_;
    format = format_;
    const float now = engine::Time::get_fixedTime();
    const float end = now + seconds + DeadlineExtra;
    totalHours = totalHours_;
    dirty = true;
    // With the same deadline the rebuild is left to the next get_Text, which the dirty flag set
    // above ensures.
    if (end == endTime) return;
    currentTime = now;
    endTime = end;
    Rebuild();
}

const std::string& CountdownText::get_Text() {
    Tick();
    if (dirty) Rebuild();
    return text;
}

// The result includes DeadlineExtra and can end slightly below zero, as the last tick may land
// past the deadline.
double CountdownText::get_RemainingSeconds() {
    Tick();
    return static_cast<double>(endTime) - static_cast<double>(currentTime);
}

void CountdownText::set_Format(std::int32_t value) {
    if (value == format) return;
    format = value;
    dirty = true;
    Rebuild();
}

void CountdownText::set_TotalHours(bool value) {
    totalHours = value;
    dirty = true;
}

void CountdownText::Tick() {
    // Once the clock has passed the deadline it stays there, which freezes the text.
    if (!running || currentTime > endTime) return;
    const float t = engine::Time::get_fixedTime();
    refreshAccumulator -= t - currentTime;
    currentTime = t;
    if (refreshAccumulator <= 0.0f || t > endTime) {
        // Restarted at a full second rather than topped up, so an overshoot is not carried into
        // the next interval.
        refreshAccumulator = 1.0f;
        dirty = true;
    }
}

void CountdownText::set_Label(std::string value) {
    if (value == label) return;
    label = std::move(value);
    dirty = true;
}

void CountdownText::set_RunOutText(std::string value) {
    if (value == runOutText) return;
    runOutText = std::move(value);
    dirty = true;
}

void CountdownText::Rebuild() {
    remaining = TimeSpan::FromSecondsInMilliseconds(static_cast<double>(endTime) - static_cast<double>(currentTime));
    int unitsToShow = totalHours ? 3 : 4;
    if (format > 0) unitsToShow = std::min(unitsToShow, static_cast<int>(format));
    text.clear();
    if (!label.empty()) text = label + Separator;
    // Because of DeadlineExtra, a 10 s countdown starts at 10.9 and meets this test after about
    // 9.9 s. The label stays in front.
    if (remaining.ticks < TimeSpan::kTicksPerSecond && !runOutText.empty()) {
        text += runOutText;
        dirty = false;
        return;
    }

    // A deadline just passed shows as zero units.
    const std::int64_t ticks = std::max<std::int64_t>(remaining.ticks, 0);
    std::int64_t days = totalHours ? 0 : ticks / kTicksPerDay;
    std::int64_t hours = days >= 1 ? ticks / kTicksPerHour % 24 : ticks / kTicksPerHour;
    std::int64_t minutes = ticks / TimeSpan::kTicksPerMinute % 60;
    std::int64_t seconds = ticks / TimeSpan::kTicksPerSecond % 60;
    // A lone larger unit is written in the next smaller one: 1 day 0 h 20 min becomes 24 h 20 min,
    // 3605 s becomes 60 min 5 s, and exactly 60 s stays 60 s.
    if (days == 1 && hours == 0) {
        hours = 24;
        days = 0;
    }
    if (days <= 0 && hours == 1 && minutes == 0) {
        minutes = 60;
        hours = 0;
    }
    if (hours <= 0 && minutes == 1 && seconds == 0) {
        seconds = 60;
        minutes = 0;
    }

    const std::int64_t values[4] = {days, hours, minutes, seconds};
    bool started = false;
    for (int unit = totalHours ? 1 : 0; unit < 4 && unitsToShow > 0; ++unit) {
        const std::int64_t value = values[unit];
        // Leading zeros are skipped without using up a unit. With format 2 and option 1, 3 h 20
        // min passes over the days and shows 3 and 20. After the first unit shown, zeros are kept.
        if (!started && unitsToShow > option && value < 1) continue;
        const std::string name = localised ? TextLocale::GetText(UiTextTable, UnitKeys[static_cast<size_t>(unit)]) : "";
        // Seconds end the text even when fewer units than allowed were shown.
        const std::string part = UnitPart(name, unitsToShow > 1 && unit < 3 ? Separator : "");
        text += ValuePiece(value, part);
        started = true;
        --unitsToShow;
    }
    dirty = false;
}

}  // namespace game
