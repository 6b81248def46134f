/*
 * Walks the current call stack with backtrace and hands the frames to a visitor that discards
 * them, so the walk costs time but leaves no result.
 */
#include "core/DebugTrace.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace game {

namespace {

constexpr int kMaxFrames = 128;

// Where a frame would be written; this configuration writes nothing.
void VisitFrame(const void* address, const char* description) {
    (void)address;
    (void)description;
}

}  // namespace

void DebugTrace::WalkStack(bool withFileInfo) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    constexpr int kSkipped = 1;
    if (count <= kSkipped) return;
    if (!withFileInfo) {
        for (int i = kSkipped; i < count; ++i) VisitFrame(frames[i], nullptr);
        return;
    }
    // backtrace_symbols returns one malloc'd block, so a single free releases all the strings. It
    // returns null when memory runs out, and the frames are then visited without a description.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames + kSkipped, count - kSkipped),
                                                         &std::free);
    for (int i = kSkipped; i < count; ++i)
        VisitFrame(frames[i], symbols != nullptr ? symbols.get()[i - kSkipped] : nullptr);
}

}  // namespace game
