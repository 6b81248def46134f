#pragma once

#include <memory>
#include <string>

#include "content/CachedDataFileSingleton.h"

namespace game {

// The cached data-file holder of StartupRequirements; a persistent singleton
// ("StartupRequirementsFile").
class StartupRequirementsFile : public CachedDataFileSingleton<StartupRequirementsFile> {
public:
    static constexpr const char* kFileKey = "startup_requirements.txt";

    StartupRequirementsFile() = default;

    [[nodiscard]] std::string get_FileKey() const override { return kFileKey; }
    // Public for the loader and tests: a record with no check and 200 MB.
    [[nodiscard]] std::unique_ptr<Ser::SerializableObject> CreateDefaultData() const override;

private:
    static const bool registered;
};

}  // namespace game
