#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempDataFolder.h"

// Whole files as bytes, for tests of file formats.
using Bytes = std::vector<std::uint8_t>;

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// A test with a fresh data folder to write its files in.
class ByteFileTest : public ::testing::Test {
protected:
    [[nodiscard]] std::string Path(const std::string& name) const { return folder.get_path() + "/" + name; }
    TempDataFolder folder;
};
