#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// The "services" sections of a device profile as their stand-ins read them:
// each section and key that some stand-in reads, with its kind, its range and
// the value its reader takes in its place. Check walks a profile's sections
// and logs a warning that names the file and the key
//   - for a section or key that nothing reads (it is ignored), and
//   - for a value of the wrong kind, out of range or not finite, naming the
//     value found and the one used instead: the value is replaced by it, or
//     removed where its reader's own default then applies,
// so a reader only ever meets values it can take. A whole number given as
// 5.0 is taken as 5, and a price may be decimal text ("0.99"), kept as the
// number. The caller has checked that every section is an object.
class DeviceServiceSettings {
public:
    static void Check(nlohmann::json& services, const std::string& source);

    DeviceServiceSettings() = delete;
};

}  // namespace platform
