#include "platform/CustomSpinnerLoader.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/Debug.h"
#include "platform/MainBundle.h"

namespace platform {

namespace {

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(const std::string& text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && space(text[begin])) ++begin;
    while (end > begin && space(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string Prefixed(const std::string& message) { return std::string(CustomSpinnerLoader::kLogName) + ": " + message; }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<CustomSpinner> CustomSpinnerLoader::ParseFile(const std::string& name) {
    const std::optional<std::string> path = MainBundle::PathForResource(name, "txt");
    engine::Debug::Log("FOUND Animation INPUT = " + name + " and OUTPUT = " + path.value_or("(null)"));
    if (!path) {
        // A plain line: an assets folder without spinners (a tool's, a test's) is no fault.
        engine::Debug::Log(Prefixed("Error reading file \"" + name + ".txt\"!"));
        return std::nullopt;
    }
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file.good() && !file.eof()) {
        engine::Debug::LogWarning(Prefixed("Error reading file \"" + *path + "\"!"));
        return std::nullopt;
    }
    if (text.str().empty()) {
        engine::Debug::LogWarning(Prefixed("File \"" + *path + "\" is empty!"));
        return std::nullopt;
    }
    return ParseText(text.str(), *path);
}

CustomSpinner CustomSpinnerLoader::ParseText(const std::string& text, const std::string& path) {
    (void)path;
    CustomSpinner spinner;
    const std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string lower = Lower(lines[i]);
        if (lower.starts_with("@begin header")) (void)ParseHeader(spinner, lines, i);
        else if (lower.starts_with("@begin image list")) (void)ParseImageList(spinner, lines, i);
    }
    return spinner;
}

int CustomSpinnerLoader::ParseHeader(CustomSpinner& spinner, const std::vector<std::string>& lines,
                                     std::size_t& index) {
    struct Key {
        const char* name;
        std::int32_t CustomSpinner::*field;
    };
    static constexpr Key keys[] = {
        {"fps", &CustomSpinner::fps}, {"width", &CustomSpinner::width}, {"height", &CustomSpinner::height}};
    for (std::size_t j = index + 1; j < lines.size(); ++j) {
        const std::string lower = Lower(lines[j]);
        if (lower.starts_with("@end header")) {
            index = j;
            return 0;
        }
        for (const Key& key : keys) {
            if (!lower.starts_with(key.name)) continue;
            std::int32_t value = 0;
            if (!GetIntFromKeyValuePair(lines[j], value)) {
                ReportError(lines[j], j);
                return 1;  // the walk goes on after the opening line, outside any block
            }
            spinner.*key.field = value;
            engine::Debug::Log(Prefixed(std::string(key.name) + " = " + std::to_string(value)));
            break;
        }
    }
    index = lines.size();
    return 0;
}

int CustomSpinnerLoader::ParseImageList(CustomSpinner& spinner, const std::vector<std::string>& lines,
                                        std::size_t& index) {
    spinner.imageFileNameList.clear();
    for (std::size_t j = index + 1; j < lines.size(); ++j) {
        if (Lower(lines[j]).starts_with("@end image list")) {
            index = j;
            return 0;
        }
        const std::string name = Trim(lines[j]);
        if (name.empty()) continue;
        spinner.imageFileNameList.push_back(name);
        engine::Debug::Log(Prefixed("added image \"" + name + "\""));
    }
    index = lines.size();
    return 0;
}

bool CustomSpinnerLoader::GetIntFromKeyValuePair(const std::string& line, std::int32_t& value) {
    const std::size_t first = line.find('=');
    if (first == std::string::npos) return false;
    const std::size_t second = line.find('=', first + 1);
    const std::string text =
        Trim(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::int64_t number = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        if (number < 1'000'000'000'000) number = number * 10 + (text[at] - '0');
        ++at;
    }
    if (negative) number = -number;
    if (number > INT32_MAX) number = INT32_MAX;
    if (number < INT32_MIN) number = INT32_MIN;
    value = static_cast<std::int32_t>(number);
    return true;
}

void CustomSpinnerLoader::ReportError(const std::string& line, std::size_t lineNumber) {
    engine::Debug::LogWarning(Prefixed("Failed to parse line \"" + std::to_string(lineNumber) + "\"!  \"" + line + "\""));
}

}  // namespace platform
