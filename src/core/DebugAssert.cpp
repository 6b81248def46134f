/*
 * Formats and logs failed checks, building the line only on failure and logging it before the
 * break so that it is written before any pause.
 */
#include "core/DebugAssert.h"

#include <string_view>

#include "engine/Debug.h"

namespace game {

namespace {

void Fail(const std::string& line) {
    engine::Debug::Log(line);
    engine::Debug::Break();
}

std::string Format(std::string_view message) {
    std::string line(DebugAssert::kFormat);
    const std::size_t slot = line.find("{0}");
    // Only the slot in kFormat is replaced, so a "{0}" inside the message stays as it is.
    line.replace(slot, 3, message);
    return line;
}

}  // namespace

void DebugAssert::Assert(bool condition) {
    if (!condition) Fail(kFixedText);
}

void DebugAssert::Assert(bool condition, const std::string& message) {
    if (!condition) Fail(Format(message));
}

void DebugAssert::Assert(bool condition, const char* message) {
    if (!condition) Fail(Format(message != nullptr ? std::string_view(message) : std::string_view()));
}

}  // namespace game
