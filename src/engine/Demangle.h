#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable C++ name of a mangled symbol or type name; the name itself when it does not demangle.
[[nodiscard]] std::string Demangle(const char* mangled);
[[nodiscard]] std::string Demangle(const std::type_info& type);

}  // namespace engine
