#pragma once

namespace engine {

// The scripting runtime's garbage collector as game code calls it. Objects here
// are owned explicitly, so a collection has nothing to trace: it hands the
// allocator's free pages back to the system and counts itself per generation,
// as the runtime does (collecting a generation collects the younger ones too).
class GC {
public:
    static constexpr int MaxGeneration = 2;

    // Throws ArgumentOutOfRangeException for a negative generation; one above
    // MaxGeneration collects everything.
    static void Collect(int generation);
    static void Collect() { Collect(MaxGeneration); }
    // Collections of `generation` since start-up; 0 for a generation out of range.
    [[nodiscard]] static int CollectionCount(int generation);

    GC() = delete;
};

}  // namespace engine
