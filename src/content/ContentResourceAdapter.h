#pragma once

#include <string>

#include "presentation/DeviceResourceCache.h"

namespace game {

// Lets the device resource cache load through the content loader, so that
// device resources come from asset bundles in asset-bundle mode. Loads pass
// the flag true; start-up, shut-down and unloading do nothing.
class ContentResourceAdapter final : public IResourceProvider {
public:
    void Initialize() override {}
    void Shutdown() override {}
    [[nodiscard]] engine::Object* Load(const std::string& path) override;
    [[nodiscard]] engine::Object* Load(const std::string& path, const engine::TypeInfo* type) override;
    void Unload(engine::Object*) override {}
};

}  // namespace game
