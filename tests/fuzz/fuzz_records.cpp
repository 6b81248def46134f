// The record readers: keyed text and binary (with 16- and 32-bit lengths)
// into a record holding every field kind, a nested record, and (text only) a
// list and a map of nested records. FormatException is the documented
// refusal; a refused read must leave the record as it was.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "common/FuzzInput.h"
#include "engine/Exceptions.h"
#include "storage/SerializableList.h"
#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace {

using game::Ser::SerializableObject;

// The default passed for each field equals the member's initial value below, so a Leaf nobody has
// read into already holds what its Serialize passes as defaults.
class Leaf : public SerializableObject {
public:
    void Serialize() override {
        SerializeInt("i", i, 0);
        SerializeLong("l", l, 0);
        SerializeShort("s", s, 0);
        SerializeUInt("u", u, 0);
        SerializeUShort("us", us, 0);
        SerializeSByte("b", b, 0);
        SerializeChar("c", c, u'\0');
        SerializeBool("t", t, false);
        SerializeFloat("f", f, 0.0f);
        SerializeDouble("d", d, 0.0);
        SerializeString("text", text, "");
        SerializeDateTime("when", when, game::DateTime(), false);
        // The two dates differ in the last argument, false for "when" and true for "day", so both
        // forms of a date field are read and written.
        SerializeDateTime("day", day, game::DateTime(), true);
        SerializeTimeSpan("span", span, game::TimeSpan{});
        SerializableObject::Serialize();
    }

    std::int32_t i = 0;
    std::int64_t l = 0;
    std::int16_t s = 0;
    std::uint32_t u = 0;
    std::uint16_t us = 0;
    std::int8_t b = 0;
    char16_t c = u'\0';
    bool t = false;
    float f = 0.0f;
    double d = 0.0;
    std::string text;
    game::DateTime when;
    game::DateTime day;
    game::TimeSpan span;
};

class Tree : public SerializableObject {
public:
    void Serialize() override {
        SerializeInt("version", version, 1);
        SerializeObject("leaf", &leaf);
        SerializeString("name", name, "");
        // Only the keyed text form runs in mode 1, so a binary read or write covers version, leaf
        // and name and ends there.
        if (get_Mode() == 1) {
            SerializeObject("numbers", &numbers);
            SerializeObject("leaves", &leaves);
            SerializeObject("named", &named);
        }
        SerializableObject::Serialize();
    }

    std::int32_t version = 1;
    Leaf leaf;
    std::string name;
    game::Ser::SerializableList<std::int32_t> numbers;
    game::Ser::SerializableList<Leaf> leaves;
    game::Ser::SerializableMap<std::string> named;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The empty input has already returned, so size - 1 cannot wrap; a single byte gives an empty
    // rest.
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    Tree record;
    // The remainder picks the reader: 0 is text, 1 is binary with 32-bit lengths, 2 is binary with
    // 16-bit lengths. A first byte of 4 gives 4 % 3 = 1, so 32-bit.
    const bool text = data[0] % 3 == 0;
    const bool int32Lengths = data[0] % 3 == 1;
    const std::vector<std::uint8_t> before = record.WriteBytes();
    try {
        if (text) {
            // The top bit of the same byte is WriteText's argument: 0x81 is 129, a multiple of 3,
            // so it reads text and then writes with true.
            record.ReadText(fuzz::Text(rest.data(), rest.size()));
            (void)record.WriteText((data[0] & 0x80) != 0);
        } else {
            record.ReadBytes(rest, int32Lengths);
            (void)record.WriteBytes();
        }
    } catch (const engine::FormatException&) {
        if (record.WriteBytes() != before) std::abort();  // a refused read changed the record
    }
    return 0;
}
