#pragma once

#include <cstdint>
#include <string>

#include "storage/SerializableObject.h"

namespace game {

class StartupRequirementsFile;

// What the start-up sequence requires of the device, read from a data file:
// whether it compares the free storage with a minimum, and that minimum.
class StartupRequirements : public Ser::SerializableObject {
public:
    static constexpr bool kDefaultCheckFreeSpace = false;
    static constexpr std::int32_t kDefaultMinFreeDiskMb = 200;

    bool checkFreeSpace = kDefaultCheckFreeSpace;
    std::int32_t minFreeDiskMb = kDefaultMinFreeDiskMb;

    void Serialize() override;
    [[nodiscard]] std::string ToString() const;

    // holder accessors
    // The holder's record when it is a StartupRequirements, else null.
    [[nodiscard]] static const StartupRequirements* Get(const StartupRequirementsFile* holder);
    // A holder without such a record answers the defaults: no check, 200 MB.
    [[nodiscard]] static bool GetFlag(const StartupRequirementsFile* holder);
    [[nodiscard]] static std::int32_t GetMinFreeDiskMb(const StartupRequirementsFile* holder);
};

}  // namespace game
