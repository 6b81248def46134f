/*
 * Converts reflected fields between memory and JSON, driven by each field's FieldType. Reading and
 * writing are two mirrored switches over the field kind that recurse through structs and lists and
 * hand the math types and curves to helpers of their own. While reading, a chain of path nodes
 * follows the recursion, so a wrong value ends in a FormatException that names its exact place,
 * whereas an unknown field name only gives a warning and is skipped. Values are stored as they are
 * read and nothing is rolled back, so fields read before a failure keep their new values.
 */
#include "engine/FieldJson.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace engine {

namespace {

using nlohmann::json;

// The texts carry their article because Reader::Expected puts them straight after "got". The three
// number forms share one text, so a message does not tell an integer from a fraction.
const char* JsonTypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        // Reached by nlohmann's binary and discarded values, which JSON text does not produce.
        default: return "an unsupported value";
    }
}

// A field's place below its component ("waves[2].delay"): a member of its
// parent, or an element of it by index; spelled out only for a message.
struct FieldPath {
    // Points to the node of the enclosing call, which lives on that call's stack. A path is
    // therefore valid only while the read that made it is running and must not be stored.
    const FieldPath* parent = nullptr;
    const std::string* name = nullptr;  // none: the element `index` of the parent
    std::size_t index = 0;

    // Builds the text from the root down by recursion. For a delay field in element 2 of waves the
    // nodes give "waves", then "[2]", then ".delay". A name on the root gets no leading dot.
    [[nodiscard]] std::string Text() const {
        if (parent == nullptr) return name != nullptr ? *name : std::string();
        return parent->Text() + (name != nullptr ? "." + *name : "[" + std::to_string(index) + "]");
    }
};

// Checks and converts one JSON value for the field at one path. It reports every mismatch through
// Fail, so its conversions either return a valid value or throw.
class Reader {
public:
    // Keeps references only, so the context and the path must outlive the reader; ReadAt makes one
    // per call.
    Reader(const FieldJson::ReadContext& context_, const FieldPath& path_) : context(context_), path(path_) {}

    // Being noreturn, it lets value-returning methods such as Integer end in a failure without a
    // dummy return.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string message = context.where.Prefix();
        message += "field '" + path.Text() + "': " + what;
        throw FormatException(message);
    }
    [[noreturn]] void Expected(const char* expected, const json& value) const {
        Fail(std::string("expected ") + expected + ", got " + JsonTypeName(value));
    }

    // Strict on purpose of type: 0, 1 and "true" are refused, not converted.
    bool Bool(const json& value) const {
        if (!value.is_boolean()) Expected("true or false", value);
        return value.get<bool>();
    }

    // Accepts any JSON number with a whole value that fits T. nlohmann keeps three number forms,
    // and each needs its own range check before the cast.
    template <class T>
    T Integer(const json& value) const {
        // Must come before the is_number_integer test, which is also true for unsigned values.
        // Read as int64_t, a value above that type's maximum would turn negative. For
        // std::uint8_t, 300 exceeds 255 and fails with "300 is out of range (0 to 255)".
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) OutOfRange<T>(value);
            return static_cast<T>(v);
        }
        if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            // The negative test comes first because casting -1 to std::uint64_t would give a huge
            // number. The split at compile time also avoids comparing signed with unsigned values.
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) OutOfRange<T>(value);
            } else {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) OutOfRange<T>(value);
            }
            return static_cast<T>(v);
        }
        // Numbers written with a point or an exponent arrive here: 2.0 and 1e3 are accepted as 2
        // and 1000, while 2.5 is refused.
        if (value.is_number_float()) {
            const double v = value.get<double>();
            if (v != std::floor(v)) Fail("expected a whole number, got " + value.dump());
            // The bounds are exact powers of two; compare against them as doubles.
            const double low = static_cast<double>(std::numeric_limits<T>::min());
            // The largest std::int64_t has no exact double and would round up to 2^63, so a test
            // against the maximum would let 2^63 through to an undefined cast. The exclusive bound
            // is exact: digits is 8 for std::uint8_t, so high is 256 and 255.0 still passes.
            const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);  // max + 1
            if (v < low || v >= high) OutOfRange<T>(value);
            return static_cast<T>(v);
        }
        Expected("a whole number", value);
    }

    template <class T>
    [[noreturn]] void OutOfRange(const json& value) const {
        Fail(value.dump() + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
             std::to_string(std::numeric_limits<T>::max()) + ")");
    }

    double Double(const json& value) const {
        if (!value.is_number()) Expected("a number", value);
        return value.get<double>();
    }

    float Float(const json& value) const {
        const double v = Double(value);
        // Converting a double outside the float range is undefined, so a value such as 1e39 is
        // stopped before the cast.
        if (std::abs(v) > static_cast<double>(std::numeric_limits<float>::max()))
            Fail(value.dump() + " is out of range for a float");
        return static_cast<float>(v);
    }

    // A fixed-length array of floats ([x, y, z], [r, g, b, a] ...).
    void Floats(const json& value, float* out, std::size_t count, const char* shape) const {
        // The length must match exactly; neither missing nor extra elements are tolerated. The
        // shape text, such as "[x, y, z]", tells the user what was wanted.
        if (!value.is_array() || value.size() != count) Fail(std::string("expected ") + shape);
        for (std::size_t i = 0; i < count; ++i) {
            // Tested here, although Float would refuse it too, so that the message can name the
            // element and the whole shape.
            if (!value[i].is_number()) Fail(std::string("expected ") + shape + ", element " + std::to_string(i) + " is " + JsonTypeName(value[i]));
            out[i] = Float(value[i]);
        }
    }

    // Takes a member name or a number. Names need a registered EnumInfo; an unregistered
    // enumeration can be given by number only.
    std::int64_t Enum(const FieldType& type, const json& value) const {
        const EnumInfo* info = type.Enum();
        if (value.is_string()) {
            std::int64_t result = 0;
            if (info == nullptr || !info->TryParse(value.get_ref<const std::string&>(), result))
                Fail("'" + value.get<std::string>() + "' is not a member of " +
                     (info != nullptr ? info->get_FullName() : std::string("the (unregistered) enumeration")));
            return result;
        }
        // Stricter than Integer: a number in floating form, such as 2.0, is refused here.
        if (!value.is_number_integer()) Expected("an enumeration member name or number", value);
        // The number is checked against the storage size, so WriteEnumStorage can narrow it
        // without losing bits.
        switch (type.size) {
            case 1: return Integer<std::int8_t>(value);
            case 2: return Integer<std::int16_t>(value);
            // Four-byte enumerations may be signed or unsigned, so both ranges are accepted.
            // 4294967295 passes as std::uint32_t and becomes -1, which has the same 32 bits in
            // storage; a negative number takes the signed check.
            case 4: return value.is_number_unsigned() ? static_cast<std::int32_t>(Integer<std::uint32_t>(value))
                                                      : Integer<std::int32_t>(value);
            default: return Integer<std::int64_t>(value);
        }
    }

    const FieldJson::ReadContext& context;
    const FieldPath& path;
};

// Declared ahead because FieldJson::Read calls it before its body appears. The unnamed namespace
// reopened further down is the same one within this source file.
void ReadAt(const FieldType& type, void* address, const json& value, const FieldJson::ReadContext& context,
            const FieldPath& path);

// The shortest decimal text that reads back as the same float, so that 0.1f is
// written as 0.1 rather than 0.10000000149011612.
json FloatJson(float value) {
    if (!std::isfinite(value)) return json(static_cast<double>(value));  // written as null
    char buffer[32];
    // Without a format argument, to_chars gives the shortest text that identifies the float. 32
    // characters are ample for that.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // from_chars, not strtod: the text must read back the same under any locale.
    double widened = 0.0;
    // Parsing the short text as a double gives the double nearest to it, which the JSON library
    // prints with the same short digits. Widening the float directly would expose its rounding
    // error.
    std::from_chars(buffer, written.ptr, widened);
    return json(widened);
}

// Prefers the member name. A value without one, such as a combination of flags that has no name of
// its own, is written as its number, a form Reader::Enum also takes.
void WriteEnum(const FieldType& type, std::int64_t value, json& out) {
    const EnumInfo* info = type.Enum();
    if (info != nullptr)
        if (const std::string* name = info->NameOf(value)) {
            out = *name;
            return;
        }
    out = value;
}

// Without a registered EnumInfo only the size is known, so the bytes are read as signed: a
// one-byte 0xFF gives -1. Sizes other than 1, 2 and 4 are treated as eight bytes.
std::int64_t ReadEnumStorage(const FieldType& type, const void* address) {
    if (const EnumInfo* info = type.Enum()) return info->Read(address);
    switch (type.size) {
        case 1: return *static_cast<const std::int8_t*>(address);
        case 2: return *static_cast<const std::int16_t*>(address);
        case 4: return *static_cast<const std::int32_t*>(address);
        default: return *static_cast<const std::int64_t*>(address);
    }
}

// Counterpart of ReadEnumStorage, with the same sizes. The unregistered branch only gets numbers,
// whose range Reader::Enum has already checked against the size.
void WriteEnumStorage(const FieldType& type, void* address, std::int64_t value) {
    if (const EnumInfo* info = type.Enum()) return info->Write(address, value);
    switch (type.size) {
        case 1: *static_cast<std::int8_t*>(address) = static_cast<std::int8_t>(value); break;
        case 2: *static_cast<std::int16_t*>(address) = static_cast<std::int16_t>(value); break;
        case 4: *static_cast<std::int32_t*>(address) = static_cast<std::int32_t>(value); break;
        default: *static_cast<std::int64_t*>(address) = value; break;
    }
}

// A missing registration is a mistake in the program's setup and not in the data, hence
// InvalidOperationException instead of a FormatException with a field path. Types with a text
// converter never get here, because both callers look for the converter first.
const TypeInfo& StructType(const FieldType& type) {
    const TypeInfo* info = type.Type();
    if (info == nullptr)
        throw InvalidOperationException(std::string("struct type ") + type.cppType.name() +
                                        " is not registered; register it before serializing a field of it");
    return *info;
}

void Warn(const std::string& message) { Debug::LogWarning(message); }

// Fills a type that has x, y, z, w members, as many as N says. All numbers go into a local array
// first, so a bad element leaves the field unchanged.
template <class T, std::size_t N>
void ReadFloats(void* address, const json& value, const Reader& reader, const char* shape) {
    float v[N];
    reader.Floats(value, v, N, shape);
    T& out = *static_cast<T*>(address);
    // The tests must be if constexpr: a plain if would still compile out.z for Vector2, which has
    // no such member.
    if constexpr (N >= 1) out.x = v[0];
    if constexpr (N >= 2) out.y = v[1];
    if constexpr (N >= 3) out.z = v[2];
    if constexpr (N >= 4) out.w = v[3];
}

struct WrapModeName {
    const char* name;
    WrapMode mode;
};
// Written by the first name of a mode; Once reads as Clamp, its synonym.
constexpr WrapModeName wrapModeNames[] = {{"Default", WrapMode::Default},   {"Clamp", WrapMode::Clamp},
                                          {"Once", WrapMode::Once},         {"Loop", WrapMode::Loop},
                                          {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};

// The first matching row wins, so the order of the table decides which of two synonyms is written.
// A mode that the table lacks comes out as its number.
json WrapModeJson(WrapMode mode) {
    for (const WrapModeName& entry : wrapModeNames)
        if (entry.mode == mode) return entry.name;
    return static_cast<int>(mode);
}

// Takes a name in any letter case, so "pingpong" gives PingPong, or the number of a mode that the
// table holds.
WrapMode ReadWrapMode(const json& value, const Reader& reader) {
    if (value.is_string()) {
        for (const WrapModeName& entry : wrapModeNames) {
            const std::string& text = value.get_ref<const std::string&>();
            // The lengths are compared first because std::equal walks the whole text and would
            // otherwise run past the end of a shorter entry name. The casts to unsigned char are
            // needed since tolower is undefined for negative characters.
            if (text.size() == std::char_traits<char>::length(entry.name) &&
                std::equal(text.begin(), text.end(), entry.name,
                           [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                       std::tolower(static_cast<unsigned char>(b)); }))
                return entry.mode;
        }
        reader.Fail("'" + value.get<std::string>() + "' is not a wrap mode");
    }
    // Goes through the table instead of casting, so a number that matches no listed mode is an
    // error.
    const int number = reader.Integer<int>(value);
    for (const WrapModeName& entry : wrapModeNames)
        if (static_cast<int>(entry.mode) == number) return entry.mode;
    reader.Fail(std::to_string(number) + " is not a wrap mode");
}

// JSON has no infinities; an infinite tangent (a step) is written as a string.
json TangentJson(float tangent) {
    // Has to come before FloatJson, which would turn an infinity into null and lose the step.
    if (std::isinf(tangent)) return tangent > 0 ? "Infinity" : "-Infinity";
    return FloatJson(tangent);
}

float ReadTangent(const json& value, const Reader& reader) {
    // Only these two exact spellings are special. Any other string falls through to Float and
    // fails there as not being a number.
    if (value == "Infinity") return std::numeric_limits<float>::infinity();
    if (value == "-Infinity") return -std::numeric_limits<float>::infinity();
    return reader.Float(value);
}

// Every part is optional. Without "keys" the curve ends up empty, but without a wrap mode it keeps
// the one it had.
void ReadCurve(AnimationCurve& curve, const json& value, const Reader& reader) {
    if (!value.is_object()) reader.Expected("an object with \"keys\"", value);
    std::vector<Keyframe> keys;
    if (auto it = value.find("keys"); it != value.end()) {
        if (!it->is_array()) reader.Fail("\"keys\" must be an array of [time, value, inTangent, outTangent]");
        for (const json& key : *it) {
            if (!key.is_array() || (key.size() != 2 && key.size() != 4))
                reader.Fail("every key must be [time, value] or [time, value, inTangent, outTangent]");
            // With the two-number form the tangents stay as the Keyframe constructor sets them.
            Keyframe frame(reader.Float(key[0]), reader.Float(key[1]));
            if (key.size() == 4) {
                frame.inTangent = ReadTangent(key[2], reader);
                frame.outTangent = ReadTangent(key[3], reader);
            }
            keys.push_back(frame);
        }
    }
    // Set only after every key has been read, so a malformed key leaves the curve as it was.
    curve.set_keys(std::move(keys));
    if (auto it = value.find("preWrapMode"); it != value.end()) curve.set_preWrapMode(ReadWrapMode(*it, reader));
    if (auto it = value.find("postWrapMode"); it != value.end()) curve.set_postWrapMode(ReadWrapMode(*it, reader));
}

// Writes the four-number form for every key, so tangents are stored explicitly. A key at time 0
// with value 1, a flat start and a step after it becomes [0.0, 1.0, 0.0, "Infinity"].
json CurveJson(const AnimationCurve& curve) {
    json keys = json::array();
    for (const Keyframe& key : curve.get_keys())
        keys.push_back({FloatJson(key.time), FloatJson(key.value), TangentJson(key.inTangent), TangentJson(key.outTangent)});
    return {{"keys", std::move(keys)},
            {"preWrapMode", WrapModeJson(curve.get_preWrapMode())},
            {"postWrapMode", WrapModeJson(curve.get_postWrapMode())}};
}

// Takes whatever kinds ReadAt has no case for, so a new FieldKind without a case in either switch
// fails in the default branch with its kind name.
void ReadMath(const FieldType& type, void* address, const json& value, const Reader& reader) {
    switch (type.kind) {
        case FieldKind::Vector2: return ReadFloats<Vector2, 2>(address, value, reader, "[x, y]");
        case FieldKind::Vector3: return ReadFloats<Vector3, 3>(address, value, reader, "[x, y, z]");
        case FieldKind::Vector4: return ReadFloats<Vector4, 4>(address, value, reader, "[x, y, z, w]");
        case FieldKind::Quaternion: return ReadFloats<Quaternion, 4>(address, value, reader, "[x, y, z, w]");
        case FieldKind::Color: {
            float v[4];
            reader.Floats(value, v, 4, "[r, g, b, a]");
            *static_cast<Color*>(address) = Color(v[0], v[1], v[2], v[3]);
            return;
        }
        case FieldKind::Color32: {
            if (!value.is_array() || value.size() != 4) reader.Fail("expected [r, g, b, a] of bytes");
            Color32& out = *static_cast<Color32*>(address);
            std::uint8_t* channels[] = {&out.r, &out.g, &out.b, &out.a};
            // Channels are whole numbers from 0 to 255, unlike the floats of Color: 256 and 0.5
            // are both refused.
            for (std::size_t i = 0; i < 4; ++i) *channels[i] = reader.Integer<std::uint8_t>(value[i]);
            return;
        }
        case FieldKind::Rect: {
            float v[4];
            reader.Floats(value, v, 4, "[x, y, width, height]");
            *static_cast<Rect*>(address) = Rect(v[0], v[1], v[2], v[3]);
            return;
        }
        case FieldKind::AnimationCurve: return ReadCurve(*static_cast<AnimationCurve*>(address), value, reader);
        default: reader.Fail(std::string("fields of kind ") + ToString(type.kind) + " cannot be read");
    }
}

// Must give the element order that ReadMath expects; change the two together.
json WriteMath(const FieldType& type, const void* address) {
    switch (type.kind) {
        case FieldKind::Vector2: {
            const auto& v = *static_cast<const Vector2*>(address);
            return json::array({FloatJson(v.x), FloatJson(v.y)});
        }
        case FieldKind::Vector3: {
            const auto& v = *static_cast<const Vector3*>(address);
            return json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
        }
        case FieldKind::Vector4: {
            const auto& v = *static_cast<const Vector4*>(address);
            return json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z), FloatJson(v.w)});
        }
        case FieldKind::Quaternion: {
            const auto& v = *static_cast<const Quaternion*>(address);
            return json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z), FloatJson(v.w)});
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(address);
            return json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
        }
        case FieldKind::Color32: {
            const auto& c = *static_cast<const Color32*>(address);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Rect: {
            const auto& r = *static_cast<const Rect*>(address);
            return json::array({FloatJson(r.x), FloatJson(r.y), FloatJson(r.width), FloatJson(r.height)});
        }
        case FieldKind::AnimationCurve: return CurveJson(*static_cast<const AnimationCurve*>(address));
        // Here the field's type is at fault and no input text is involved, so this is
        // NotSupportedException, where ReadMath reports a FormatException.
        default: throw NotSupportedException(std::string("fields of kind ") + ToString(type.kind) + " cannot be written");
    }
}

}  // namespace

// Reads a single value under a path text given by the caller. The text becomes the root node, so
// nested failures are reported below it.
void FieldJson::Read(const FieldType& type, void* address, const json& value, const ReadContext& context,
                     const std::string& path) {
    ReadAt(type, address, value, context, FieldPath{nullptr, &path, 0});
}

namespace {

// Stores one value at the address, which must hold a live object of exactly the described type,
// since each case casts to it unchecked. Structs and lists call back into this function with a
// longer path.
void ReadAt(const FieldType& type, void* address, const json& value, const FieldJson::ReadContext& context,
            const FieldPath& path) {
    Reader reader(context, path);
    switch (type.kind) {
        case FieldKind::Bool: *static_cast<bool*>(address) = reader.Bool(value); return;
        case FieldKind::Int8: *static_cast<std::int8_t*>(address) = reader.Integer<std::int8_t>(value); return;
        case FieldKind::Int16: *static_cast<std::int16_t*>(address) = reader.Integer<std::int16_t>(value); return;
        case FieldKind::Int32: *static_cast<std::int32_t*>(address) = reader.Integer<std::int32_t>(value); return;
        case FieldKind::Int64: *static_cast<std::int64_t*>(address) = reader.Integer<std::int64_t>(value); return;
        case FieldKind::UInt8: *static_cast<std::uint8_t*>(address) = reader.Integer<std::uint8_t>(value); return;
        case FieldKind::UInt16: *static_cast<std::uint16_t*>(address) = reader.Integer<std::uint16_t>(value); return;
        case FieldKind::UInt32: *static_cast<std::uint32_t*>(address) = reader.Integer<std::uint32_t>(value); return;
        case FieldKind::UInt64: *static_cast<std::uint64_t*>(address) = reader.Integer<std::uint64_t>(value); return;
        case FieldKind::Float: *static_cast<float*>(address) = reader.Float(value); return;
        case FieldKind::Double: *static_cast<double*>(address) = reader.Double(value); return;
        case FieldKind::String:
            if (!value.is_string()) reader.Expected("a string", value);
            *static_cast<std::string*>(address) = value.get<std::string>();
            return;
        case FieldKind::Enum: WriteEnumStorage(type, address, reader.Enum(type, value)); return;
        case FieldKind::Struct: {
            // The converter is tried before the object form, and Write does the same. If the two
            // differed, a type with both forms would be written one way and read the other.
            if (const TextConverter* text = TypeRegistry::FindTextConverter(type.cppType)) {
                // A value given as text is read leniently: what is not its text is skipped.
                if (!value.is_string() || !text->fromText(value.get_ref<const std::string&>(), address))
                    Warn(context.where.Prefix() + "field '" + path.Text() + "': " +
                         value.dump() + " is not a text of the field's type; the value is skipped");
                return;
            }
            if (!value.is_object()) reader.Expected("an object of field values", value);
            const TypeInfo& structType = StructType(type);
            // Only the members present in the JSON are touched; the others keep their current
            // values.
            for (const auto& [name, member] : value.items()) {
                const FieldInfo* field = structType.FindField(name);
                if (field == nullptr) {
                    Warn(context.where.Prefix() + "field '" + path.Text() + "': " +
                         structType.get_FullName() + " has no field '" + name + "'; the value is skipped");
                    continue;
                }
                // The new node points at the loop's name and at this call's path, both of which
                // stay alive until the nested call returns.
                ReadAt(field->get_Type(), field->Address(address, structType), member, context,
                       FieldPath{&path, &name, 0});
            }
            return;
        }
        case FieldKind::List: {
            if (!value.is_array()) reader.Expected("an array", value);
            // The list takes the array's length before any element is read, because the elements
            // are read in place through their addresses.
            type.list.resize(address, value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                ReadAt(*type.element, type.list.at(address, i), value[i], context, FieldPath{&path, nullptr, i});
            return;
        }
        case FieldKind::ObjectRef: {
            Object* target = nullptr;
            if (!value.is_null()) {
                if (!value.is_object()) reader.Expected("null or a reference object", value);
                // Checked only for a value other than null, so null references can be read without
                // a resolver.
                if (!context.refs) reader.Fail("object references cannot be resolved here");
                try {
                    target = context.refs(value);
                } catch (const FormatException& error) {
                    reader.Fail(error.what());  // adds the place and the field
                }
            }
            try {
                // The setter checks the class and throws InvalidCastException when the target does
                // not fit the field.
                type.ref.set(address, target);
            } catch (const InvalidCastException& error) {
                // A prefab given for a component reference stands for its root's component of that class.
                Component* component = nullptr;
                // For a field of a component class, a reference to a game object is retried with
                // that object's component of the class. A null type means there is no class to
                // look for, so the mismatch is reported as it stands.
                if (const auto* object = dynamic_cast<const GameObject*>(target); object != nullptr && type.Type() != nullptr)
                    component = object->GetComponent(*type.Type());
                if (component == nullptr)
                    reader.Fail(value.dump() + " refers to an object of the wrong type (" + error.what() + ")");
                type.ref.set(address, component);
            }
            return;
        }
        default: ReadMath(type, address, value, reader); return;
    }
}

}  // namespace

// Mirrors ReadAt case by case. A kind added to one needs the same JSON form in the other.
json FieldJson::Write(const FieldType& type, const void* address, const RefWriter& refs) {
    switch (type.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(address);
        case FieldKind::Int8: return *static_cast<const std::int8_t*>(address);
        case FieldKind::Int16: return *static_cast<const std::int16_t*>(address);
        case FieldKind::Int32: return *static_cast<const std::int32_t*>(address);
        case FieldKind::Int64: return *static_cast<const std::int64_t*>(address);
        case FieldKind::UInt8: return *static_cast<const std::uint8_t*>(address);
        case FieldKind::UInt16: return *static_cast<const std::uint16_t*>(address);
        case FieldKind::UInt32: return *static_cast<const std::uint32_t*>(address);
        case FieldKind::UInt64: return *static_cast<const std::uint64_t*>(address);
        case FieldKind::Float: return FloatJson(*static_cast<const float*>(address));
        case FieldKind::Double: return *static_cast<const double*>(address);
        case FieldKind::String: return *static_cast<const std::string*>(address);
        case FieldKind::Enum: {
            json out;
            WriteEnum(type, ReadEnumStorage(type, address), out);
            return out;
        }
        case FieldKind::Struct:
            if (const TextConverter* text = TypeRegistry::FindTextConverter(type.cppType)) return text->toText(address);
            return WriteFields(StructType(type), address, refs);
        case FieldKind::List: {
            json out = json::array();
            // The list accessors take a non-const pointer. Only the size and the element addresses
            // are asked for here, and the elements are then read as const.
            void* list = const_cast<void*>(address);
            const std::size_t count = type.list.size(list);
            for (std::size_t i = 0; i < count; ++i) out.push_back(Write(*type.element, type.list.at(list, i), refs));
            return out;
        }
        case FieldKind::ObjectRef: {
            const Object* target = type.ref.get(address);
            // Returns JSON null. As this comes before the check of the writer, data with only null
            // references can be written without one.
            if (target == nullptr) return nullptr;
            if (!refs) throw InvalidOperationException("an object reference cannot be written without a reference writer");
            return refs(*target);
        }
        default: return WriteMath(type, address);
    }
}

// Reads a whole instance by field name. Names missing from the JSON leave their fields unchanged,
// and each name starts a new path, so messages show "waves[2].delay" with no prefix for the
// instance.
void FieldJson::ReadFields(const TypeInfo& type, void* instance, const json& fields, const ReadContext& context) {
    if (!fields.is_object())
        throw FormatException(context.where.Prefix() +
                              "\"fields\" must be an object of field values by name");
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = type.FindField(name);
        if (field == nullptr) {
            Warn(context.where.Prefix() + type.get_FullName() + " has no field '" + name +
                 "'; the value is skipped");
            continue;
        }
        ReadAt(field->get_Type(), field->Address(instance, type), value, context, FieldPath{nullptr, &name, 0});
    }
}

// Also serves nested structs, called from Write.
json FieldJson::WriteFields(const TypeInfo& type, const void* instance, const RefWriter& refs) {
    json out = json::object();
    for (const FieldInfo* field : type.GetFields()) {
        // Keeps the first field of a name, so the result rests on GetFields listing a derived
        // class's fields before those of its bases. FindField must pick the same one when the data
        // is read back.
        if (out.contains(field->get_Name())) continue;  // hidden by a field of a derived class
        out[field->get_Name()] = Write(field->get_Type(), field->Address(instance, type), refs);
    }
    return out;
}

// Turns the JSON library's own exceptions into FormatException, so callers need to handle one kind
// only. The text in what leads each message and should name the source.
nlohmann::json ParseJsonObject(std::string_view text, const std::string& what) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number beyond a double
        throw FormatException(what + ": not JSON: " + error.what());
    }
    // Valid JSON such as 42 or [1, 2] parses without error and is refused here.
    if (!document.is_object()) throw FormatException(what + ": the document is not an object");
    return document;
}

}  // namespace engine
