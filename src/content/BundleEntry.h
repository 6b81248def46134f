#pragma once

#include "content/ContentEntry.h"

namespace engine {
class AssetBundle;
}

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
    // After the base test, opens the bundle from the local path; false (the
    // engine logs why) when it cannot be opened. The loaded callbacks run on success.
    bool BeginLoad(LoadedCallback onLoaded) override;
    // Once the last user let go: unloads the bundle (with the objects loaded
    // from it when unloadAll) and drops it.
    bool Release(bool unloadAll) override;

    // The opened bundle; null while none is open (or it was unloaded elsewhere).
    [[nodiscard]] engine::AssetBundle* get_Bundle() const;
    void set_Bundle(engine::AssetBundle* bundle);
};

}  // namespace game
