// The header lines of a web answer, as the transfer receives them: split at
// line breaks and read one by one into the header table. Names are stored in
// upper case; a status line leaves a table of its own.
#include <cctype>
#include <cstdint>
#include <string_view>

#include "common/FuzzInput.h"
#include "engine/WWW.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::Text(data, size);
    engine::WWW::HeaderTable table;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        engine::WWW::ReadHeaderLine(table, line);
        text.remove_prefix(line.size());
    }
    for (const auto& [name, value] : table) {
        if (name.empty()) __builtin_trap();
        for (const char c : name)
            if (std::islower(static_cast<unsigned char>(c)) != 0) __builtin_trap();
    }
    return 0;
}
