// bundletool: builds asset bundles from folders of asset files, lists them,
// and writes the build side's tables.
//
//   bundletool build <source-folder> <out-file> [--compress]
//   bundletool list <bundle>
//   bundletool deps <out-folder> <bundle>...      the bundle dependency table
//   bundletool index <values-file> <out-folder> <language>
//                                                the content index (ContentIndexSource)
//   bundletool index-xml <folder> <language>     a built content index as XML
//   bundletool collect <rules.xml> [--mask N] [--flags N]
//                                                the files each build rule selects
//   bundletool resource-path <path>...           asset paths as Resources names them
//   bundletool sources                           the game's source files
//
// Exit status: 0 on success, 1 when the work fails, 2 for a bad command line.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "content/AssetPathHelper.h"
#include "content/BundleBuildConfig.h"
#include "content/BundleDependencyBuilder.h"
#include "content/BundleDependencyTable.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentIndexSource.h"
#include "engine/AssetFile.h"
#include "engine/AssetBundleBuilder.h"
#include "engine/AssetBundleFormat.h"

namespace {

constexpr const char* kUsage =
    "usage: bundletool build <source-folder> <out-file> [--compress]\n"
    "       bundletool list <bundle>\n"
    "       bundletool deps <out-folder> <bundle>...\n"
    "       bundletool index <values-file> <out-folder> <language>\n"
    "       bundletool index-xml <folder> <language>\n"
    "       bundletool collect <rules.xml> [--mask N] [--flags N]\n"
    "       bundletool resource-path <path>...\n"
    "       bundletool sources\n";

int Usage(const std::string& problem) {
    std::cerr << "bundletool: " << problem << "\n" << kUsage;
    return 2;
}

int Build(const std::vector<std::string>& arguments) {
    std::vector<std::string> positional;
    bool compress = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--compress")
            compress = true;
        else if (arguments[i].rfind("--", 0) == 0)
            return Usage("unknown option '" + arguments[i] + "'");
        else
            positional.push_back(arguments[i]);
    }
    if (positional.size() != 2) return Usage("build takes a source folder and an output file");
    const engine::AssetBundleBuilder::Collected collected =
        engine::AssetBundleBuilder::Build(positional[0], positional[1], compress);
    for (const std::string& skipped : collected.skipped)
        std::cerr << "bundletool: skipped '" << skipped << "' (not an asset file)\n";
    std::cout << "wrote " << positional[1] << ": " << collected.entries.size() << " assets"
              << (compress ? ", compressed" : "") << "\n";
    return 0;
}

int List(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) return Usage("list takes one bundle file");
    const engine::AssetBundleIndex index = engine::AssetBundleFormat::ReadIndex(arguments[1]);
    if (index.version == engine::AssetBundleFormat::kVersion1)
        std::cerr << "bundletool: '" << arguments[1] << "' is of format version 1, whose index carries no CRC: "
                  << "names and types are listed unchecked\n";
    int failures = 0;
    for (const engine::AssetBundleIndexEntry& entry : index.entries) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", entry.crc);
        std::string state = "ok";
        try {
            (void)engine::AssetBundleFormat::ReadAsset(arguments[1], entry);
        } catch (const std::exception& error) {
            state = error.what();
            ++failures;
        }
        std::cout << entry.name << "\t" << entry.typeName << "\t" << entry.rawSize << " bytes\t"
                  << (entry.compressed ? "zlib " + std::to_string(entry.storedSize) : std::string("stored")) << "\t"
                  << crc << "\t" << state << "\n";
    }
    return failures == 0 ? 0 : 1;
}

int Deps(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3) return Usage("deps takes an output folder and at least one bundle");
    game::BundleDependencyTable table;
    game::BundleDependencyBuilder::Fill(table, std::vector<std::string>(arguments.begin() + 2, arguments.end()));
    table.SaveToFolder(arguments[1]);
    std::cout << "wrote " << game::BundleDependencyTable::GetDependencyPath(arguments[1]) << " and "
              << game::BundleDependencyTable::GetNamesPath(arguments[1]) << "\n";
    return 0;
}

int Index(const std::vector<std::string>& arguments) {
    if (arguments.size() != 4) return Usage("index takes a values file, an output folder and a language");
    const auto entries = game::ContentIndexSource::Parse(engine::AssetFile::ReadAll(arguments[1]));
    if (!game::ContentIndexSource::BuildFiles(entries, arguments[2], arguments[3])) {
        std::cerr << "bundletool: the values of '" << arguments[1] << "' do not make a content index\n";
        return 1;
    }
    std::cout << "wrote " << game::ContentIndexFiles::GetStringTablePath(arguments[2], arguments[3]) << " and "
              << game::ContentIndexFiles::GetKeyIndexPath(arguments[2], arguments[3]) << ": " << entries.size()
              << " values\n";
    return 0;
}

int IndexXml(const std::vector<std::string>& arguments) {
    if (arguments.size() != 3) return Usage("index-xml takes a folder and a language");
    const auto strings =
        game::ContentIndexFiles::ReadStringTable(game::ContentIndexFiles::GetStringTablePath(arguments[1], arguments[2]));
    const auto keys =
        game::ContentIndexFiles::ReadKeyIndex(game::ContentIndexFiles::GetKeyIndexPath(arguments[1], arguments[2]));
    std::cout << game::ContentIndexFiles::ToXml(strings, keys);
    return 0;
}

bool ParseNumber(const std::string& text, int& value) {
    try {
        std::size_t used = 0;
        value = std::stoi(text, &used, 0);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

int Collect(const std::vector<std::string>& arguments) {
    std::string rules;
    int mask = 0;
    int flags = 0;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--mask" || arguments[i] == "--flags") {
            if (i + 1 == arguments.size() || !ParseNumber(arguments[i + 1], arguments[i] == "--mask" ? mask : flags))
                return Usage(arguments[i] + " takes a number");
            ++i;
        } else if (rules.empty()) {
            rules = arguments[i];
        } else {
            return Usage("collect takes one rule file");
        }
    }
    if (rules.empty()) return Usage("collect takes a rule file");
    const auto config = game::BundleBuildConfig::Load(rules);
    if (config == nullptr) {
        std::cerr << "bundletool: '" << rules << "' is not a bundle build configuration of version "
                  << game::BundleBuildConfig::get_CurrentVersion() << "\n";
        return 1;
    }
    for (std::size_t r = 0; r < config->rules.size(); ++r)
        for (const std::string& file : config->rules[r].CollectFiles(mask, flags))
            std::cout << (config->rules[r].name.empty() ? "rule " + std::to_string(r) : config->rules[r].name)
                      << "\t" << file << "\n";
    return 0;
}

int ResourcePaths(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) return Usage("resource-path takes at least one path");
    for (std::size_t i = 1; i < arguments.size(); ++i)
        std::cout << game::AssetPathHelper::ToResourcePath(arguments[i]) << "\n";
    return 0;
}

int Sources(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return Usage("sources takes no arguments");
    for (const std::string& file : game::BundleBuildConfig::ListSourceFiles()) std::cout << file << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty()) return Usage("no command");
    try {
        if (arguments[0] == "build") return Build(arguments);
        if (arguments[0] == "list") return List(arguments);
        if (arguments[0] == "deps") return Deps(arguments);
        if (arguments[0] == "index") return Index(arguments);
        if (arguments[0] == "index-xml") return IndexXml(arguments);
        if (arguments[0] == "collect") return Collect(arguments);
        if (arguments[0] == "resource-path") return ResourcePaths(arguments);
        if (arguments[0] == "sources") return Sources(arguments);
        if (arguments[0] == "--help" || arguments[0] == "help") {
            std::cout << kUsage;
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "bundletool: " << error.what() << "\n";
        return 1;
    }
    return Usage("unknown command '" + arguments[0] + "'");
}
