/*
 * Turns mangled type and symbol names into readable C++ through the C++ ABI's demangler, freeing
 * its malloc'd buffer; names it rejects come back unchanged and null gives an empty string.
 */
#include "engine/Demangle.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string Demangle(const char* mangled) {
    if (mangled == nullptr) return {};
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && readable != nullptr ? std::string(readable.get()) : std::string(mangled);
}

std::string Demangle(const std::type_info& type) {
    return Demangle(type.name());
}

}  // namespace engine
