/*
 * Stands in for a downloadable content entry without real loading: Download only stores its
 * completion callback, Complete runs it, and the load calls flip flags the test can also set by
 * hand.
 */
#pragma once

#include <utility>

#include "content/ContentEntry.h"
#include "content/ContentRequest.h"

// A downloadable entry whose availability, loading and fetch the test drives.
class ScriptedEntry : public game::ContentEntry {
public:
    bool get_IsAvailable() const override { return available; }
    bool get_IsLoaded() const override { return loaded; }
    bool BeginLoad(LoadedCallback) override {
        if (!available || loaded) return false;
        loaded = true;
        ++loads;
        return true;
    }
    bool Release(bool) override {
        if (!loaded) return false;
        loaded = false;
        return true;
    }
    void Download(CompletedCallback onCompleted, StartedCallback, int, bool) override {
        fetch = std::move(onCompleted);
    }
    // Ends the fetch started last with the status.
    void Complete(game::ContentRequestStatus status) {
        game::ContentRequest request(get_AssetName(), "", game::ContentRequestKind::Download, "", 0, 0);
        request.set_Status(status);
        if (status == game::ContentRequestStatus::Ok) available = true;
        // The callback is taken out and the field emptied before the call, so a Download started
        // from inside the callback keeps its own fetch instead of having it wiped.
        auto callback = std::move(fetch);
        fetch = nullptr;
        callback(*this, request);
    }

    bool available = false;
    bool loaded = false;
    int loads = 0;
    CompletedCallback fetch;
};
