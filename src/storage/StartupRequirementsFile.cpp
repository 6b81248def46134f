/*
 * Registers the holder with the type registry during static initialisation and makes a
 * StartupRequirements, still at its field defaults, as the default data.
 */
#include "storage/StartupRequirementsFile.h"

#include "engine/TypeRegistry.h"
#include "storage/StartupRequirements.h"

namespace game {

const bool StartupRequirementsFile::registered = [] {
    engine::TypeRegistry::Register<StartupRequirementsFile, engine::MonoBehaviour>("StartupRequirementsFile");
    return true;
}();

std::unique_ptr<Ser::SerializableObject> StartupRequirementsFile::CreateDefaultData() const {
    return std::make_unique<StartupRequirements>();
}

}  // namespace game
