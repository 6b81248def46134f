/*
 * Keeps one process-wide table of replacement paths, loaded by the first call that needs it and
 * held until Unload. Reading goes from the text asset through FromXml into the table; editing goes
 * through Set, and Save turns the result back into XML. Find and Set index the same slots by
 * device class but treat a class outside the table differently. Edits live in memory only until
 * Save runs.
 */
#include "content/ResourceVariantTable.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// An empty optional means not loaded yet, which differs from a loaded table whose slots are all
// empty.
std::optional<ResourceVariantTable::Table>& Current() {
    static std::optional<ResourceVariantTable::Table> table;
    return table;
}

ResourceVariantTable::Table EmptyTable() {
    return ResourceVariantTable::Table(ResourceVariantTable::SlotCount);
}

ResourceVariantTable::Table& Loaded() {
    // Load leaves a table behind even without a readable asset, which is what allows the
    // dereference below.
    if (!Current()) ResourceVariantTable::Load();
    return *Current();
}

}  // namespace

const std::string& ResourceVariantTable::get_FilePath() {
    static const std::string path = "ResourceVariants";
    return path;
}

std::string ResourceVariantTable::get_SavePath() {
    // The extension belongs to the file alone; LoadFromResources asks for the resource path
    // without it.
    return (fs::path(engine::Application::get_dataPath()) / "Resources" / (get_FilePath() + ".xml")).string();
}

const ResourceVariantTable::Table& ResourceVariantTable::get_Table() {
    return Loaded();
}

void ResourceVariantTable::Load() {
    LoadFromResources();
    // Fills in only when there is no table at all: one loaded earlier survives a missing or
    // malformed asset.
    if (!Current()) Current() = EmptyTable();
}

void ResourceVariantTable::LoadFromResources() {
    const engine::TextAsset* asset = engine::Resources::Load<engine::TextAsset>(get_FilePath());
    if (asset == nullptr) return;
    try {
        // FromXml builds a separate table, so when it throws, the assignment never happens and the
        // current table is untouched.
        Current() = FromXml(asset->get_text());
    } catch (const engine::Exception& error) {
        engine::Debug::LogError("Resource variant table '" + get_FilePath() + "' cannot be read (" + error.what() +
                                "); it is not used");
    }
}

void ResourceVariantTable::Set(const std::string& path, const std::string& replacement, int deviceClass) {
    Table& table = Loaded();
    // The bound is the size of the table as read, not SlotCount: after a document with three slot
    // elements, class 3 is refused. The sign is tested first because a negative value would turn
    // huge in the cast.
    if (deviceClass < 0 || static_cast<std::size_t>(deviceClass) >= table.size())
        throw engine::ArgumentOutOfRangeException("no resource variant slot for device class " +
                                                  std::to_string(deviceClass));
    std::optional<Dictionary>& slot = table[static_cast<std::size_t>(deviceClass)];
    if (!slot) slot.emplace();
    slot->Set(path, replacement);
}

void ResourceVariantTable::Reset() {
    Current() = EmptyTable();
}

void ResourceVariantTable::Save() {
    const Table& table = Loaded();
    const fs::path target = get_SavePath();
    std::error_code error;
    // A failure here is not thrown; if it leaves the folder missing, the stream cannot open and
    // the check after the writing reports it.
    fs::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << ToXml(table);
    if (!out) throw engine::IOException("the resource variant table cannot be written to '" + target.string() + "'");
}

std::optional<std::string> ResourceVariantTable::Find(std::string_view path, int deviceClass) {
    const Table& table = Loaded();
    // A class outside the table simply has no replacement here, whereas Set throws for it.
    if (deviceClass < 0 || static_cast<std::size_t>(deviceClass) >= table.size()) return std::nullopt;
    const std::optional<Dictionary>& slot = table[static_cast<std::size_t>(deviceClass)];
    if (!slot) return std::nullopt;
    const std::string* replacement = slot->Find(std::string(path));
    // The text is copied out, so the caller's result outlives a later Set or Unload.
    return replacement != nullptr ? std::optional<std::string>(*replacement) : std::nullopt;
}

void ResourceVariantTable::Unload() {
    // Edits not saved are lost, and references obtained from get_Table are no longer valid.
    Current().reset();
}

std::string ResourceVariantTable::ToXml(const Table& table) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(ArrayElement);
    for (const std::optional<Dictionary>& slot : table) {
        pugi::xml_node element = root.append_child(SlotElement);
        if (slot)
            slot->WriteXml(element);
        else
            element.append_attribute("nil") = "true";
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + out.str();
}

ResourceVariantTable::Table ResourceVariantTable::FromXml(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) throw engine::FormatException(std::string("the XML cannot be parsed: ") + parsed.description());
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != ArrayElement)
        throw engine::FormatException("the root element is <" + std::string(root.name()) + ">, not <" + ArrayElement +
                                      ">");
    Table table;
    for (pugi::xml_node element : root.children()) {
        // Nodes that are not elements, such as stray text, take up no slot and so do not shift the
        // device classes.
        if (element.type() != pugi::node_element) continue;
        if (std::string_view(element.name()) != SlotElement)
            throw engine::FormatException("<" + std::string(element.name()) + "> is not a slot of the table");
        // Without the attribute this is false, so an element with no items becomes an empty
        // dictionary rather than an empty slot.
        if (element.attribute("nil").as_bool()) {
            table.emplace_back();
            continue;
        }
        Dictionary dictionary;
        dictionary.ReadXml(element);
        table.emplace_back(std::move(dictionary));
    }
    return table;
}

}  // namespace game
