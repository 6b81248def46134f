#pragma once

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Exceptions.h"
#include "storage/MemoryStream.h"
#include "storage/ValueText.h"

namespace game {

// Types the "anything else" encoding carries: a plain value with a text form,
// or a class that writes itself into and reads itself from an XML element.
template <class T>
concept XmlSelfSerializable = requires(const T& value, T& target, pugi::xml_node node) {
    value.WriteXml(node);
    target.ReadXml(node);
};

// One value to and from a byte stream, the encoding chosen by its type
// (little-endian): int32 as 4 bytes; float as 4 bytes IEEE 754; text as an
// int32 byte count and its UTF-8 bytes; anything else as an XML document
// whose root element "Value" holds it.
class TypedValueFile {
public:
    // engine::ArgumentNullException for a null stream.
    template <class T>
    void Write(MemoryStream* stream, const T& value) const {
        if (stream == nullptr) throw engine::ArgumentNullException("stream");
        if constexpr (std::same_as<T, std::int32_t>) {
            PutUInt32(*stream, static_cast<std::uint32_t>(value));
        } else if constexpr (std::same_as<T, float>) {
            PutUInt32(*stream, std::bit_cast<std::uint32_t>(value));
        } else if constexpr (std::same_as<T, std::string>) {
            PutUInt32(*stream, static_cast<std::uint32_t>(value.size()));
            stream->Write({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
        } else {
            pugi::xml_document document;
            pugi::xml_node root = document.append_child(kRootName);
            if constexpr (XmlSelfSerializable<T>) {
                value.WriteXml(root);
            } else {
                static_assert(HasValueText<T>, "no encoding for this type");
                root.text().set(ValueText<T>::ToText(value).c_str());
            }
            std::ostringstream text;
            document.save(text, "", pugi::format_raw, pugi::encoding_utf8);
            const std::string xml = text.str();
            stream->Write({reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()});
        }
    }

    // Reads from the stream's position. Text shorter than its count yields
    // the bytes there are; a number cut short raises engine::FormatException.
    template <class T>
    [[nodiscard]] T Read(MemoryStream* stream) const {
        if (stream == nullptr) throw engine::ArgumentNullException("stream");
        if constexpr (std::same_as<T, std::int32_t>) {
            return static_cast<std::int32_t>(GetUInt32(*stream));
        } else if constexpr (std::same_as<T, float>) {
            return std::bit_cast<float>(GetUInt32(*stream));
        } else if constexpr (std::same_as<T, std::string>) {
            const std::uint32_t count = GetUInt32(*stream);
            std::string text(std::min<std::size_t>(count, stream->get_Remaining()), '\0');
            text.resize(stream->Read(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
            return text;
        } else {
            std::string xml(stream->get_Remaining(), '\0');
            xml.resize(stream->Read(reinterpret_cast<std::uint8_t*>(xml.data()), xml.size()));
            pugi::xml_document document;
            if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8)) {
                throw engine::FormatException("typed value: XML does not parse");
            }
            const pugi::xml_node root = document.child(kRootName);
            if (!root) throw engine::FormatException("typed value: no value element");
            if constexpr (XmlSelfSerializable<T>) {
                T value{};
                value.ReadXml(root);
                return value;
            } else {
                return ValueText<T>::FromText(root.text().get());
            }
        }
    }

private:
    static constexpr const char* kRootName = "Value";

    static void PutUInt32(MemoryStream& stream, std::uint32_t value) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                       static_cast<std::uint8_t>(value >> 16),
                                       static_cast<std::uint8_t>(value >> 24)};
        stream.Write(bytes);
    }
    static std::uint32_t GetUInt32(MemoryStream& stream) {
        std::uint8_t bytes[4] = {};
        if (stream.Read(bytes, 4) != 4) throw engine::FormatException("typed value: stream ends inside a number");
        return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
               static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    }
};

}  // namespace game
