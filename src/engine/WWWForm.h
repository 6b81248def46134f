#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The body of a multipart/form-data POST (RFC 7578): text fields and file
// fields in the order they were added, posted with WWW(url, get_data(), get_headers()).
class WWWForm {
public:
    // fields
    void AddField(const std::string& fieldName, const std::string& value);
    // A file part; an empty mime type sends "application/octet-stream".
    void AddBinaryData(const std::string& fieldName, const std::vector<std::uint8_t>& contents,
                       const std::string& fileName, const std::string& mimeType = {});

    // the request
    // The encoded body; its boundary is chosen so that it occurs in no part.
    [[nodiscard]] std::vector<std::uint8_t> get_data() const;
    // "Content-Type" with the boundary of get_data().
    [[nodiscard]] std::map<std::string, std::string> get_headers() const;

private:
    struct Part {
        std::string name;
        std::string fileName;  // empty for a text field
        std::string mimeType;
        std::vector<std::uint8_t> contents;
        bool isFile = false;
    };

    [[nodiscard]] std::string Boundary() const;

    std::vector<Part> parts;
};

}  // namespace engine
