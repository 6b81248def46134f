/*
 * Converts a record of a content build to XML and back with pugixml. Save builds the whole
 * document in memory and then writes it in one call, throwing on failure. Load reports failure by
 * returning nullptr and fills a new object that the caller owns. The two share element and
 * attribute names, so a name changed in one must be changed in the other.
 */
#include "content/BuildInfoFile.h"

#include <filesystem>

#include <pugixml.hpp>

#include "engine/Debug.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

constexpr const char* kRoot = "BuildInfoFile";

}  // namespace

void BuildInfoFile::Save(const std::string& path) const {
    pugi::xml_document document;
    // Strings go in as C strings, so a value ends at its first zero character.
    pugi::xml_node root = document.append_child(kRoot);
    root.append_attribute("label") = label.c_str();
    root.append_attribute("version") = version;
    root.append_attribute("buildNumber") = buildNumber;
    for (const BuildInfoEntry& entry : entries) {
        pugi::xml_node node = root.append_child("Entry");
        node.append_attribute("name") = entry.name.c_str();
        node.append_attribute("path") = entry.path.c_str();
        node.append_attribute("size") = entry.size;
        node.append_attribute("hash") = entry.hash.c_str();
        node.append_attribute("bundle") = entry.bundle.c_str();
    }
    for (const BuildInfoRef& reference : references) {
        pugi::xml_node node = root.append_child("Ref");
        node.append_attribute("name") = reference.name.c_str();
        node.append_attribute("path") = reference.path.c_str();
        node.append_attribute("bundle") = reference.bundle.c_str();
    }
    const std::filesystem::path file(path);
    std::error_code error;
    // The error is dropped here because save_file fails in turn when the folder could not be made,
    // and that failure throws.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (!document.save_file(file.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
        throw engine::IOException("cannot write the build information file '" + path + "'");
}

std::unique_ptr<BuildInfoFile> BuildInfoFile::Load(const std::string& path) {
    std::error_code error;
    // A missing file or a folder at this path returns nullptr without a log entry, unlike a parse
    // error below.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        engine::Debug::LogError("Build information file '" + path + "': " + parsed.description());
        return nullptr;
    }
    const pugi::xml_node root = document.document_element();
    // The std::string makes this compare text; two char pointers would compare addresses.
    if (std::string(root.name()) != kRoot) return nullptr;
    auto info = std::make_unique<BuildInfoFile>();
    // An absent attribute reads as an empty string or 0, so an incomplete file still loads.
    info->label = root.attribute("label").as_string();
    info->version = root.attribute("version").as_int();
    info->buildNumber = root.attribute("buildNumber").as_int();
    // Entries keep their order in the file, and elements with other tags are passed over.
    for (pugi::xml_node node : root.children("Entry"))
        info->entries.push_back({node.attribute("name").as_string(), node.attribute("path").as_string(),
                                 node.attribute("size").as_int(), node.attribute("hash").as_string(),
                                 node.attribute("bundle").as_string()});
    for (pugi::xml_node node : root.children("Ref"))
        info->references.push_back({node.attribute("name").as_string(), node.attribute("path").as_string(),
                                    node.attribute("bundle").as_string()});
    return info;
}

}  // namespace game
