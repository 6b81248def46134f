#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AsciiCase.h"

namespace game {

// Build side: the build information file, an XML record of one content build
// (what went into which bundle). Nothing in the running game reads it.
//   <BuildInfoFile label="" version="0" buildNumber="0">
//     <Entry name="" path="" size="0" hash="" bundle=""/>
//     <Ref name="" path="" bundle=""/></BuildInfoFile>

// One built asset.
struct BuildInfoEntry {
    std::string name;
    std::string path;
    std::int32_t size = 0;
    std::string hash;
    std::string bundle;
};

// One asset a build refers to without building it.
struct BuildInfoRef {
    std::string name;
    std::string path;
    std::string bundle;
};

// Orders built assets by name.
struct BuildInfoEntryNameOrder {
    [[nodiscard]] bool operator()(const BuildInfoEntry& a, const BuildInfoEntry& b) const {
        return NameTextLess(a.name, b.name);
    }
};

// Orders referenced assets by name.
struct BuildInfoRefNameOrder {
    [[nodiscard]] bool operator()(const BuildInfoRef& a, const BuildInfoRef& b) const {
        return NameTextLess(a.name, b.name);
    }
};

// Build side: a list of names handed between the build tools.
struct BuildNameList {
    std::vector<std::string> names;
};

class BuildInfoFile {
public:
    std::string label;
    std::int32_t version = 0;
    std::int32_t buildNumber = 0;
    std::vector<BuildInfoEntry> entries;
    std::vector<BuildInfoRef> references;

    // Creates or replaces the file (and its folder); engine::IOException when it cannot.
    void Save(const std::string& path) const;
    // The file's record; nullptr when it is missing, not XML (logged) or holds another kind of document.
    [[nodiscard]] static std::unique_ptr<BuildInfoFile> Load(const std::string& path);
};

}  // namespace game
