#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <stack>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/LoggedObject.h"
#include "engine/Exceptions.h"
#include "storage/DateTime.h"
#include "storage/TimeSpan.h"

namespace game::Ser {

// Base of every saved or loaded record. A record lists its fields once, in
// Serialize(), one field operation per field; the same Serialize() then runs as
// one of five passes (text write, text read, binary write, binary read, visit),
// selected by state held on the record itself.
//
// Keyed text: key=value fields separated by ',', nested records in '(' ')',
// strings as Base64 of UTF-8 by default. Numbers and dates use one invariant
// form whatever the locale. Strings read from Base64 or binary are decoded as
// UTF-8: an ill-formed byte sequence reads as U+FFFD. Binary: little-endian fixed-width values, strings
// and nested records prefixed by an int32 byte count.
//
// Reads never leave a record half-read: each read pass first runs over the
// whole tree without storing anything, and only when every value converts does
// it run again storing them. A number that does not parse, bad Base64,
// unbalanced parentheses or a truncated or corrupt binary record throws
// engine::FormatException with the record unchanged.
class SerializableObject : public LoggedObject<SerializableObject> {
public:
    // One parsed text field; value is the raw text, not unescaped.
    struct TextEntry {
        std::string key;
        std::string value;
    };
    // A value whose kind is known only at run time. A record is held as a
    // SerializableObject* (not owned); other kinds by value.
    struct ValueHolder {
        const std::type_info* declaredType = &typeid(void);
        std::any value;
    };

    SerializableObject();
    // Copies keep the string form only; pass state is per object.
    SerializableObject(const SerializableObject& other);
    SerializableObject& operator=(const SerializableObject& other);
    virtual ~SerializableObject();

    // passes
    [[nodiscard]] std::string WriteText(bool pretty, int indent = 0);
    void ReadText(std::string_view text);
    [[nodiscard]] std::vector<std::uint8_t> WriteBytes();
    void ReadBytes(std::span<const std::uint8_t> bytes, bool int32Lengths);
    void Visit(bool flag);

    // overridables: derived records call the base Serialize last
    virtual void Serialize() {}
    virtual void OnVisit(bool flag) { (void)flag; }

    // pass state
    [[nodiscard]] bool get_IsWriting() const { return isWriting; }
    void set_IsWriting(bool value) { isWriting = value; }
    [[nodiscard]] bool get_IsReading() const { return isReading; }
    void set_IsReading(bool value) { isReading = value; }
    // 1 = text, 0 = binary.
    [[nodiscard]] int get_Mode() const { return mode; }
    void set_Mode(int value) { mode = value; }
    [[nodiscard]] bool get_Skip() const { return skip; }
    void set_Skip(bool value) { skip = value; }
    [[nodiscard]] bool get_VisitFlag() const { return visitFlag; }
    void set_VisitFlag(bool value) { visitFlag = value; }
    // True during the checking run of a read pass: field operations convert
    // but store nothing, so read-side side effects should wait for it to end.
    [[nodiscard]] bool get_IsValidating() const { return validating; }
    [[nodiscard]] bool get_Base64Strings() const { return base64Strings; }
    void set_Base64Strings(bool value) { base64Strings = value; }

    // keyed field operations
    void SerializeInt(const std::string& key, std::int32_t& value, std::int32_t defaultValue);
    void SerializeLong(const std::string& key, std::int64_t& value, std::int64_t defaultValue);
    void SerializeShort(const std::string& key, std::int16_t& value, std::int16_t defaultValue);
    void SerializeUInt(const std::string& key, std::uint32_t& value, std::uint32_t defaultValue);
    void SerializeUShort(const std::string& key, std::uint16_t& value, std::uint16_t defaultValue);
    void SerializeSByte(const std::string& key, std::int8_t& value, std::int8_t defaultValue);
    void SerializeChar(const std::string& key, char16_t& value, char16_t defaultValue);
    void SerializeBool(const std::string& key, bool& value, bool defaultValue);
    void SerializeFloat(const std::string& key, float& value, float defaultValue);
    void SerializeDouble(const std::string& key, double& value, double defaultValue);
    void SerializeString(const std::string& key, std::string& value, const std::string& defaultValue);
    void SerializeDateTime(const std::string& key, DateTime& value, DateTime defaultValue, bool asText);
    void SerializeTimeSpan(const std::string& key, TimeSpan& value, TimeSpan defaultValue);
    // engine::NullReferenceException for a null record, except in a text write
    // (written as an empty record) and a binary read (its bytes are skipped).
    void SerializeObject(const std::string& key, SerializableObject* record);
    // Records, int32, string, bool, float, int64 and DateTime; any other kind
    // throws engine::NotSupportedException.
    void SerializeValue(const std::string& key, ValueHolder& holder);
    template <class T>
        requires std::is_enum_v<T>
    void SerializeEnum(const std::string& key, T& value, T defaultValue);
    // The same for an enumeration held as a generic object: a write needs the
    // value to hold a T (engine::InvalidCastException otherwise), a read stores
    // a T.
    template <class T>
        requires std::is_enum_v<T>
    void SerializeEnum(const std::string& key, std::any& value, T defaultValue);

    // binary primitives (keyless), used by the keyed operations in binary mode
    void SerializeInt(std::int32_t& value);
    void SerializeLong(std::int64_t& value);
    void SerializeShort(std::int16_t& value);
    void SerializeUInt(std::uint32_t& value);
    void SerializeUShort(std::uint16_t& value);
    void SerializeSByte(std::int8_t& value);
    void SerializeChar(char16_t& value);
    void SerializeBool(bool& value);
    void SerializeFloat(float& value);
    void SerializeDouble(double& value);
    void SerializeString(std::string& value);

    // helpers
    // Logs the message as an error when the condition is false.
    static void Assert(bool condition, const std::string& message);
    // The top-level fields of a record text. engine::FormatException for
    // unbalanced parentheses; fields without '=' or with an empty key are
    // logged and skipped.
    [[nodiscard]] static std::vector<TextEntry> ParseEntries(std::string_view text, bool logSkipped = true);
    // The escaped form of string fields when Base64 is off: '|' becomes '-',
    // and ',', '=', '(' and ')' become "|c", "|e", "|o" and "|p".
    [[nodiscard]] static std::string Escape(std::string_view text);
    [[nodiscard]] static std::string Unescape(std::string_view text);
    [[nodiscard]] static std::string ToBase64(std::string_view bytes);
    // engine::FormatException for text that is not Base64.
    [[nodiscard]] static std::string FromBase64(std::string_view text);

    static constexpr const char* kPrettySeparator = "\n";

protected:
    // The entry list of the running text read (the container records walk it).
    [[nodiscard]] const std::vector<TextEntry>& get_Entries() const;
    // A derived constructor may clear it to write strings as escaped text.
    bool base64Strings = true;

private:
    struct BinaryStream;
    // Lets a compound operation read into its own locals during the checking
    // run; it stores into the field itself only when the run stores.
    struct LocalScope {
        explicit LocalScope(SerializableObject& owner) : owner(owner), saved(owner.validating) {
            owner.validating = false;
        }
        ~LocalScope() { owner.validating = saved; }
        LocalScope(const LocalScope&) = delete;
        LocalScope& operator=(const LocalScope&) = delete;
        SerializableObject& owner;
        bool saved;
    };

    [[nodiscard]] bool Active() const { return !skip && (isReading || isWriting); }
    [[nodiscard]] const TextEntry* Find(const std::string& key) const;
    void AppendField(const std::string& key, std::string_view valueText);
    void ReadTextPass(std::string_view text, bool store);
    void ReadBytesPass(std::span<const std::uint8_t> bytes, bool int32Lengths, bool store);
    void CheckBinaryMode();
    void WriteRaw(const void* data, std::size_t size);
    void ReadRaw(void* data, std::size_t size);
    template <class T>
    void SerializeInteger(const std::string& key, T& value, T defaultValue);
    template <class T>
    void SerializeBinary(T& value);
    template <class T>
    [[nodiscard]] T ReadBinary();
    template <class T>
    void Store(T& field, T value) {
        if (!validating) field = std::move(value);
    }

    std::unique_ptr<BinaryStream> stream;
    int indent = 0;
    bool pretty = false;
    bool int32Lengths = true;
    std::unique_ptr<std::stack<std::string>> builderStack;
    std::string* builder = nullptr;
    std::unique_ptr<std::stack<std::vector<TextEntry>>> entryStack;
    const std::vector<TextEntry>* entries = nullptr;
    bool isWriting = false;
    bool isReading = false;
    int mode = 1;
    bool skip = false;
    bool visitFlag = false;
    bool validating = false;
};

template <class T>
    requires std::is_enum_v<T>
void SerializableObject::SerializeEnum(const std::string& key, T& value, T defaultValue) {
    static_assert(sizeof(std::underlying_type_t<T>) == 4, "SerializeEnum takes enumerations of 32-bit underlying type");
    if (!Active()) return;
    bool storing = isReading && !validating;
    std::int32_t number = static_cast<std::int32_t>(value);
    {
        LocalScope scope(*this);
        SerializeInt(key, number, static_cast<std::int32_t>(defaultValue));
    }
    if (storing) value = static_cast<T>(number);
}

template <class T>
    requires std::is_enum_v<T>
void SerializableObject::SerializeEnum(const std::string& key, std::any& value, T defaultValue) {
    if (!Active()) return;
    T typed = defaultValue;
    if (isWriting) {
        if (value.type() != typeid(T)) {
            throw engine::InvalidCastException("Record field '" + key +
                                               "' does not hold the enumeration it is written as.");
        }
        typed = std::any_cast<T>(value);
    }
    bool storing = isReading && !validating;
    {
        LocalScope scope(*this);
        SerializeEnum(key, typed, defaultValue);
    }
    if (storing) value = typed;
}

}  // namespace game::Ser
