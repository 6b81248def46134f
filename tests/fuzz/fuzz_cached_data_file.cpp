// A downloaded cached data file (a "<datafile ...>" header line over
// key=value lines): its header, the validity check and the pairs it yields.
// Any bytes are a file: the readers refuse or read them, never more.
#include <cstdint>
#include <span>
#include <string>

#include "common/FuzzInput.h"
#include "content/CachedDataFileSingleton.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    const game::DataFileHeader header = game::DataFileHeader::Parse(text.substr(0, text.find('\n')));
    if (header.version && header.version->empty()) __builtin_trap();
    const std::string path = fuzz::WriteTempFile("data_file.txt", std::span<const std::uint8_t>(data, size));
    (void)game::CachedDataFile::IsValidFile(path);
    if (const std::optional<std::string> pairs = game::CachedDataFile::ReadPairs(path); pairs && pairs->empty())
        __builtin_trap();
    return 0;
}
