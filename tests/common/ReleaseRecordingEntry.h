#pragma once

#include <vector>

#include "content/ContentEntry.h"

// A loaded catalogue entry that records each release and its unload-all flag.
class ReleaseRecordingEntry : public game::ContentEntry {
public:
    bool loaded = true;
    std::vector<bool> releases;
    [[nodiscard]] bool get_IsLoaded() const override { return loaded; }
    bool Release(bool unloadAll) override {
        releases.push_back(unloadAll);
        loaded = false;
        return true;
    }
};
