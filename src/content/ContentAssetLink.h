#pragma once

#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace game {

// A reference to an asset by its content path, loaded on demand through the
// content loader. With keep-loaded the loaded asset is held (a destroyed one,
// or a load that found nothing, counts as not held and is loaded again).
// Nothing in the game holds one yet: the mission set-up and the content
// loader's routines load their assets by path through the content loader.
class ContentAssetLink {
public:
    ContentAssetLink() = default;
    explicit ContentAssetLink(std::string path_) : path(std::move(path_)) {}

    // The asset, or null while its content is not ready or nothing is there.
    [[nodiscard]] engine::Object* Get(bool loadFlag);
    template <class T>
    [[nodiscard]] T* Get() {
        return dynamic_cast<T*>(Get(true));
    }
    void Unload() { cached = nullptr; }

    [[nodiscard]] const std::string& get_Path() const { return path; }
    void set_Path(std::string value) {
        path = std::move(value);
        cached = nullptr;
    }
    [[nodiscard]] bool get_KeepLoaded() const { return keepLoaded; }
    // Switching it off drops the held asset.
    void set_KeepLoaded(bool value);

    static const bool registered;

    std::string path;
    bool keepLoaded = false;

private:
    engine::Ref<engine::Object> cached;
};

}  // namespace game
