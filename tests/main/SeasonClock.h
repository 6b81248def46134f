#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/ProjectPaths.h"

// 1 June 2027, 12:00 UTC, in seconds since 1900: inside the shipped hunting season.
inline constexpr std::uint32_t kSeasonNoon = 4020840000U;

// The shipped phone's profile with its time server on the loopback port, written
// into `folder`; the path to give the game as `--device`.
inline std::string DeviceWithTimeServer(const std::filesystem::path& folder, std::uint16_t port) {
    std::ifstream in(std::filesystem::path(ShippedAssetsDir()) / "Devices" / "default.json");
    nlohmann::json device = nlohmann::json::parse(in);
    device["services"]["timeServer"] = {{"host", "127.0.0.1"}, {"port", port}};
    // The folder that answers for the content server stays the shipped one.
    nlohmann::json& content = device["services"]["contentServer"];
    if (content.contains("folder"))
        content["folder"] = (std::filesystem::path(ShippedAssetsDir()) / "Devices" / content["folder"].get<std::string>())
                                .lexically_normal()
                                .string();
    const std::filesystem::path path = folder / "device.json";
    std::ofstream(path) << device.dump(2);
    return path.string();
}
