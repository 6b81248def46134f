#pragma once

#include "content/ContentEntry.h"

namespace game {

// A catalogue entry of an asset bundle. Its URL always carries the version
// and ends with the bundle extension: the server stores bundles compressed,
// and the request manager inflates the download to the local path, which has
// no bundle extension. A shipped bundle lives in the streaming assets.
class BundleEntry : public ContentEntry {
public:
    static constexpr const char* kBundlePathFormat = "{0}{1}/{2}_v{3}";
    static constexpr const char* kShippedPathFormat = "{0}/{1}";
    static constexpr const char* kCachedPathFormat = "{0}{1}/{2}_v{3}";

    void BuildUrl() override;
    void BuildLocalPath() override;
    [[nodiscard]] bool get_IsBundle() const override { return true; }
    [[nodiscard]] std::string get_TypeLabel() const override { return "Bundle"; }
    // The engine has no asset bundles to open: after the base test this logs
    // and answers false, so no caller takes the entry for loaded.
    bool BeginLoad(LoadedCallback onLoaded) override;
};

}  // namespace game
