/*
 * Checks two value serializers, one that encodes by type and one that hands the work to a
 * formatter, by writing to a memory stream, rewinding it and reading back.
 */
#include "storage/IValueSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using game::MemoryStream;

// Writes the value as one byte, doubled: shows the wrapper delegates both ways.
class DoublingFormatter final : public game::IStreamFormatter<std::int32_t> {
public:
    void Serialize(MemoryStream& stream, const std::int32_t& value) override {
        // One byte holds the doubled value only for values from 0 to 127: 21 is stored as 42 and
        // halved again on reading. The stream length of 1 shows that the wrapper adds nothing of
        // its own.
        const std::uint8_t byte = static_cast<std::uint8_t>(value * 2);
        stream.Write({&byte, 1});
    }
    [[nodiscard]] std::int32_t Deserialize(MemoryStream& stream) override {
        std::uint8_t byte = 0;
        (void)stream.Read(&byte, 1);
        return byte / 2;
    }
};

}  // namespace

TEST(ValueSerializer, TypedEncodingRoundTripsThroughTheInterface) {
    std::unique_ptr<game::IValueSerializer<std::string>> serializer =
        std::make_unique<game::TypedValueSerializer<std::string>>();
    MemoryStream stream;
    serializer->Serialize(stream, "h\xC3\xA9llo");
    EXPECT_EQ(stream.get_Length(), 4u + 6u);  // byte count, then the UTF-8 bytes
    // Writing leaves the position at the end, where nothing is left to read.
    stream.set_Position(0);
    EXPECT_EQ(serializer->Deserialize(stream), "h\xC3\xA9llo");
}

TEST(ValueSerializer, FormatterWrapperDelegatesAndRefusesANullFormatter) {
    game::FormatterValueSerializer<std::int32_t> serializer(std::make_shared<DoublingFormatter>());
    MemoryStream stream;
    serializer.Serialize(stream, 21);
    EXPECT_EQ(stream.get_Length(), 1u);
    stream.set_Position(0);
    EXPECT_EQ(serializer.Deserialize(stream), 21);
    EXPECT_THROW(game::FormatterValueSerializer<std::int32_t>(nullptr), engine::ArgumentNullException);
}
