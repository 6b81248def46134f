#include "Libraries/VromKeychain.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/KeychainWrapper.h"

namespace {

bool IsValidUtf8(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) { ++i; continue; }
        if ((lead & 0xe0) == 0xc0) { extra = 1; code = lead & 0x1f; }
        else if ((lead & 0xf0) == 0xe0) { extra = 2; code = lead & 0x0f; }
        else if ((lead & 0xf8) == 0xf0) { extra = 3; code = lead & 0x07; }
        else return false;
        if (i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xc0) != 0x80) return false;
            code = (code << 6) | (bytes[i + k] & 0x3f);
        }
        static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

std::string Text(const char* value) { return value != nullptr ? value : ""; }

}  // namespace

extern "C" {

const char* VromKeychain_GetString(const char* identifier) {
    thread_local std::string borrowed;
    const auto data = platform::KeychainWrapper::sharedInstance().secureDataForIdentifier(Text(identifier));
    if (!data) {
        borrowed.clear();
        return borrowed.c_str();
    }
    if (!IsValidUtf8(*data)) return nullptr;
    borrowed.assign(data->begin(), data->end());
    return borrowed.c_str();
}

int VromKeychain_SetString(const char* identifier, const char* value) {
    const std::string text = Text(value);
    const std::vector<std::uint8_t> data(text.begin(), text.end());
    return platform::KeychainWrapper::sharedInstance().setSecureData(data, Text(identifier)) ? 1 : 0;
}
}
