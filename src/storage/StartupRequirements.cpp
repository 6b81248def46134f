/*
 * Serialises the two start-up settings and answers them from a file holder, with the defaults
 * standing in wherever the holder yields no fitting record.
 */
#include "storage/StartupRequirements.h"

#include "storage/StartupRequirementsFile.h"

namespace game {

void StartupRequirements::Serialize() {
    // The defaults passed here are the constants that also initialise the fields, so the two
    // cannot drift apart.
    SerializeBool("checkFreeSpace", checkFreeSpace, kDefaultCheckFreeSpace);
    SerializeInt("minFreeDiskMb", minFreeDiskMb, kDefaultMinFreeDiskMb);
    SerializableObject::Serialize();
}

std::string StartupRequirements::ToString() const {
    return std::string("StartupRequirements: checkFreeSpace=") + (checkFreeSpace ? "true" : "false") +
           ", minFreeDiskMb=" + std::to_string(minFreeDiskMb);
}

const StartupRequirements* StartupRequirements::Get(const StartupRequirementsFile* holder) {
    if (holder == nullptr) return nullptr;
    // The holder's data is typed as the base record; another class, like a null record, ends as
    // null.
    return dynamic_cast<const StartupRequirements*>(holder->get_Data());
}

bool StartupRequirements::GetFlag(const StartupRequirementsFile* holder) {
    const StartupRequirements* record = Get(holder);
    return record != nullptr ? record->checkFreeSpace : kDefaultCheckFreeSpace;
}

std::int32_t StartupRequirements::GetMinFreeDiskMb(const StartupRequirementsFile* holder) {
    const StartupRequirements* record = Get(holder);
    return record != nullptr ? record->minFreeDiskMb : kDefaultMinFreeDiskMb;
}

}  // namespace game
