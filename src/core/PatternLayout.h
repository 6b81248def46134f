#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/FormatArg.h"
#include "core/ILogLayout.h"

namespace game {

// A layout from a composite format pattern: {0} the formatted message, {1} the
// level's name, {2} the logger's name ("root" for the root logger).
class PatternLayout : public ILogLayout {
public:
    static constexpr const char* kDefaultPattern = "[{1}] {2}: {0}";
    static constexpr const char* kRootName = "root";

    PatternLayout() = default;
    explicit PatternLayout(std::string pattern) : pattern(std::move(pattern)) {}

    // formatting
    // A malformed pattern or caller format text throws engine::FormatException.
    [[nodiscard]] std::string Format(const LogEvent& event) override;
    // The message of a format text and its arguments: the text unchanged when
    // there are no arguments (placeholders included), byte arrays as hex dumps.
    [[nodiscard]] static std::string FormatMessage(std::string_view format, std::span<const FormatArg> args);
    // "NOTSET", "DEBUG", "INFO", "WARN", "ERROR", "CRITICAL"; other levels as numbers.
    [[nodiscard]] static std::string LevelName(int level);

    // pattern
    [[nodiscard]] const std::string& get_Pattern() const { return pattern; }
    void set_Pattern(std::string value) { pattern = std::move(value); }

private:
    std::string pattern = kDefaultPattern;
};

}  // namespace game
