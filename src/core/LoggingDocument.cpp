/*
 * Converts the logging settings between XML text and a plain struct using pugixml. Parse checks
 * that the text is well formed and has the right root, then reads each value through small helpers
 * that trim it, require the whole text to be valid and report failures through BadValue. ToXml
 * writes the same element names back, so its output can be parsed again.
 */
#include "core/LoggingDocument.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

#include "engine/Exceptions.h"

namespace game {

namespace {

// Returns a view into `text`, so it lives no longer than that. Text of nothing but whitespace
// gives an empty view; without the early return, substr would be called with npos and throw.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Being noreturn lets ReadBool end in a call to it without returning a value.
[[noreturn]] void BadValue(const std::string& source, std::string_view field, std::string_view text,
                           const char* expected) {
    throw engine::FormatException("logging configuration '" + source + "': " + std::string(field) + " '" +
                                  std::string(text) + "' is not " + expected);
}

int ReadInt(const std::string& source, std::string_view field, const char* raw) {
    const std::string_view text = Trim(raw);
    int value = 0;
    // from_chars stops at the first character it cannot use, so the end is compared as well: "12a"
    // yields 12 but leaves "a" and is refused. A number too large for int is reported through
    // `error`, and a leading "+" is not accepted.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        BadValue(source, field, text, "an integer");
    return value;
}

// The match is case-sensitive: "True" throws.
bool ReadBool(const std::string& source, std::string_view field, const char* raw) {
    const std::string_view text = Trim(raw);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    BadValue(source, field, text, "true or false");
}

// Missing and empty differ: without the element the result is 0, but an element with no text
// reaches ReadInt as "" and throws. ChildBool makes the same distinction.
int ChildInt(const pugi::xml_node& parent, const char* name, const std::string& source) {
    const pugi::xml_node child = parent.child(name);
    return child ? ReadInt(source, name, child.text().get()) : 0;
}

bool ChildBool(const pugi::xml_node& parent, const char* name, const std::string& source) {
    const pugi::xml_node child = parent.child(name);
    return child ? ReadBool(source, name, child.text().get()) : false;
}

}  // namespace

LoggingDocument LoggingDocument::Parse(std::string_view xml, const std::string& source) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw engine::FormatException("logging configuration '" + source + "' is not well-formed XML (" +
                                      parsed.description() + " at offset " + std::to_string(parsed.offset) + ")");
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Logging")
        throw engine::FormatException("logging configuration '" + source + "' has the root element <" + root.name() +
                                      ">, not <Logging>");

    LoggingDocument result;
    if (const pugi::xml_attribute version = root.attribute("Version"))
        result.Version = ReadInt(source, "Version", version.value());
    // A missing Loggers element is a null node, which pugixml lets us query; it has no children,
    // so the loop simply does not run.
    for (const pugi::xml_node logger : root.child("Loggers").children("Logger")) {
        LoggerEntry entry;
        // The name is taken as written, without trimming, and a missing one becomes an empty
        // string.
        entry.Name = logger.child("Name").text().get();
        entry.Level = ChildInt(logger, "Level", source);
        entry.Additivity = ChildBool(logger, "Additivity", source);
        result.Loggers.push_back(std::move(entry));
    }
    result.Level = ChildInt(root, "Level", source);
    result.ConsoleOutput = ChildBool(root, "ConsoleOutput", source);
    result.FileOutput = ChildBool(root, "FileOutput", source);
    result.CaptureEngineLog = ChildBool(root, "CaptureEngineLog", source);
    return result;
}

std::string LoggingDocument::ToXml() const {
    pugi::xml_document document;
    // The declaration has to be the first node, since XML allows it only at the very start of a
    // document.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child("Logging");
    root.append_attribute("Version") = Version;
    pugi::xml_node loggers = root.append_child("Loggers");
    for (const LoggerEntry& entry : Loggers) {
        pugi::xml_node logger = loggers.append_child("Logger");
        logger.append_child("Name").text() = entry.Name.c_str();
        logger.append_child("Level").text() = entry.Level;
        // pugixml writes a bool as "true" or "false", both of which ReadBool accepts.
        logger.append_child("Additivity").text() = entry.Additivity;
    }
    root.append_child("Level").text() = Level;
    root.append_child("ConsoleOutput").text() = ConsoleOutput;
    root.append_child("FileOutput").text() = FileOutput;
    root.append_child("CaptureEngineLog").text() = CaptureEngineLog;
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

}  // namespace game
