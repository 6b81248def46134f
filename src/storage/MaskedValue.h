#pragma once

#include <algorithm>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>

#include "storage/MaskedBytes.h"
#include "storage/MaskedValueShared.h"
#include "storage/SerializationInfo.h"
#include "storage/ValueText.h"

namespace game {

// One value of type T kept only as its TypedValueFile encoding inside a
// MaskedBytes, decoded on every read; the thread's stream is wiped after each
// use. A value never set, or set to none, reads as T{}.
template <class T>
class MaskedValue {
public:
    MaskedValue() { set_Value(T{}); }
    MaskedValue(const T& value) { set_Value(value); }  // NOLINT: implicit, as from a plain value
    MaskedValue(const MaskedValue& other) = default;    // MaskedBytes re-masks on copy
    MaskedValue& operator=(const MaskedValue& other) = default;
    [[nodiscard]] static MaskedValue Create(const T& value) { return MaskedValue(value); }
    // serialised form: the plain value under kEntryName
    static constexpr const char* kEntryName = "Value";
    // Errors of SerializationInfo::GetValue when the entry is missing or not a T.
    explicit MaskedValue(const SerializationInfo& info) { set_Value(info.GetValue<T>(kEntryName)); }
    void GetObjectData(SerializationInfo& info) const { info.AddValue(kEntryName, get_Value()); }
    // engine::FormatException when the text is not a T.
    [[nodiscard]] static MaskedValue Parse(std::string_view text)
        requires HasValueText<T>
    {
        return MaskedValue(ValueText<T>::FromText(text));
    }

    // value
    [[nodiscard]] T get_Value() const {
        const int n = bytes.get_Length();
        if (n == 0) return T{};
        MemoryStream& stream = MaskedValueShared::GetStream();
        stream.set_Position(0);
        stream.SetLength(static_cast<std::size_t>(n));
        const Wipe wipe{stream, static_cast<std::size_t>(n)};
        (void)bytes.Read({stream.GetBuffer(), static_cast<std::size_t>(n)}, 0, n);
        stream.set_Position(0);
        return MaskedValueShared::GetFile().template Read<T>(&stream);
    }
    void set_Value(const T& value) {
        MemoryStream& stream = MaskedValueShared::GetStream();
        stream.set_Position(0);
        stream.SetLength(0);
        MaskedValueShared::GetFile().Write(&stream, value);
        const std::size_t length = stream.get_Length();
        const Wipe wipe{stream, length};
        bytes.Set({stream.GetBuffer(), length}, 0, static_cast<int>(length));
    }
    // The empty value: length 0, reads as T{}.
    void SetNone() { bytes.Clear(); }
    [[nodiscard]] bool get_HasValue() const { return bytes.get_Length() != 0; }
    [[nodiscard]] int get_Length() const { return bytes.get_Length(); }
    operator T() const { return get_Value(); }  // NOLINT: reads as the plain value

    // text and XML (element content = the plain value)
    [[nodiscard]] std::string ToString() const
        requires HasValueText<T>
    {
        return get_HasValue() ? ValueText<T>::ToText(get_Value()) : std::string();
    }
    void WriteXml(pugi::xml_node element) const
        requires HasValueText<T>
    {
        element.text().set(ValueText<T>::ToText(get_Value()).c_str());
    }
    // An empty element gives T{}.
    void ReadXml(const pugi::xml_node& element)
        requires HasValueText<T>
    {
        const char* text = element.text().get();
        set_Value(*text == '\0' ? T{} : ValueText<T>::FromText(text));
    }

private:
    struct Wipe {
        MemoryStream& stream;
        std::size_t length;
        ~Wipe() {
            if (length != 0) std::memset(stream.GetBuffer(), 0, length);
        }
    };

    MaskedBytes bytes;
};

}  // namespace game
