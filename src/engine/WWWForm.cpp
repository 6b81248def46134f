#include "engine/WWWForm.h"

#include <algorithm>

namespace engine {

namespace {

// Quotes and line breaks would end the header parameter early.
std::string QuotedParameter(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

bool Contains(const std::vector<std::uint8_t>& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

void Append(std::vector<std::uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

void WWWForm::AddField(const std::string& fieldName, const std::string& value) {
    parts.push_back({fieldName, {}, "text/plain; charset=utf-8", std::vector<std::uint8_t>(value.begin(), value.end()),
                     false});
}

void WWWForm::AddBinaryData(const std::string& fieldName, const std::vector<std::uint8_t>& contents,
                            const std::string& fileName, const std::string& mimeType) {
    parts.push_back({fieldName, fileName, mimeType.empty() ? "application/octet-stream" : mimeType, contents, true});
}

std::string WWWForm::Boundary() const {
    for (unsigned attempt = 0;; ++attempt) {
        const std::string boundary = "----EngineFormBoundary" + std::to_string(attempt) + "x7Qm2Kd";
        const bool clash = std::any_of(parts.begin(), parts.end(), [&boundary](const Part& part) {
            return Contains(part.contents, boundary) || part.name.find(boundary) != std::string::npos ||
                   part.fileName.find(boundary) != std::string::npos;
        });
        if (!clash) return boundary;
    }
}

std::vector<std::uint8_t> WWWForm::get_data() const {
    const std::string boundary = Boundary();
    std::vector<std::uint8_t> out;
    for (const Part& part : parts) {
        Append(out, "--" + boundary + "\r\n");
        std::string disposition = "Content-Disposition: form-data; name=\"" + QuotedParameter(part.name) + "\"";
        if (part.isFile) disposition += "; filename=\"" + QuotedParameter(part.fileName) + "\"";
        Append(out, disposition + "\r\n");
        Append(out, "Content-Type: " + part.mimeType + "\r\n\r\n");
        out.insert(out.end(), part.contents.begin(), part.contents.end());
        Append(out, "\r\n");
    }
    Append(out, "--" + boundary + "--\r\n");
    return out;
}

std::map<std::string, std::string> WWWForm::get_headers() const {
    return {{"Content-Type", "multipart/form-data; boundary=" + Boundary()}};
}

}  // namespace engine
