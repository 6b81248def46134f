#include "storage/MaskedValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "storage/ByteMasking.h"
#include "storage/MaskedBytes.h"
#include "storage/MemoryStream.h"
#include "storage/TypedValueFile.h"

namespace {

using game::ByteMasking;
using game::MaskedBytes;
using game::MaskedValue;
using game::MemoryStream;
using game::TypedValueFile;
using Bytes = std::vector<std::uint8_t>;

Bytes Contents(MemoryStream& stream) { return Bytes(stream.GetBuffer(), stream.GetBuffer() + stream.get_Length()); }

TEST(TypedValueFile, EncodesEachTypeInItsOwnLayoutAndReadsItBack) {
    TypedValueFile file;
    MemoryStream stream;

    file.Write(&stream, std::int32_t{-2});
    file.Write(&stream, 1.5f);
    file.Write(&stream, std::string("h\xC3\xA9\xC3\xA9"));  // three characters, five bytes
    EXPECT_EQ(Contents(stream), (Bytes{0xfe, 0xff, 0xff, 0xff, 0x00, 0x00, 0xc0, 0x3f, 5, 0, 0, 0, 'h', 0xc3,
                                       0xa9, 0xc3, 0xa9}));

    stream.set_Position(0);
    EXPECT_EQ(file.Read<std::int32_t>(&stream), -2);
    EXPECT_EQ(file.Read<float>(&stream), 1.5f);
    EXPECT_EQ(file.Read<std::string>(&stream), "h\xC3\xA9\xC3\xA9");
}

TEST(TypedValueFile, OtherTypesTravelAsInvariantXml) {
    TypedValueFile file;
    MemoryStream stream;
    file.Write(&stream, 2.25);
    const Bytes bytes = Contents(stream);
    const std::string xml(bytes.begin(), bytes.end());
    EXPECT_NE(xml.find("<Value>2.25</Value>"), std::string::npos) << xml;
    stream.set_Position(0);
    EXPECT_EQ(file.Read<double>(&stream), 2.25);
}

TEST(TypedValueFile, NullStreamAndShortNumbersAreErrors) {
    TypedValueFile file;
    EXPECT_THROW(file.Write<std::int32_t>(nullptr, 1), engine::ArgumentNullException);
    EXPECT_THROW((void)file.Read<std::int32_t>(nullptr), engine::ArgumentNullException);
    MemoryStream stream;
    stream.Write(Bytes{1, 2});
    stream.set_Position(0);
    EXPECT_THROW((void)file.Read<std::int32_t>(&stream), engine::FormatException);
}

TEST(TypedValueFile, TextShorterThanItsCountYieldsTheBytesThereAre) {
    MemoryStream stream;
    stream.Write(Bytes{10, 0, 0, 0, 'a', 'b', 'c'});
    stream.set_Position(0);
    EXPECT_EQ(TypedValueFile().Read<std::string>(&stream), "abc");
}

TEST(TypedValueFile, AStreamPositionedPastItsEndReadsNoBytes) {
    MemoryStream stream;
    stream.Write(Bytes{'<', 'V', '>'});
    stream.set_Position(stream.get_Length() + 5);
    EXPECT_THROW((void)TypedValueFile().Read<double>(&stream), engine::FormatException);
    EXPECT_THROW((void)TypedValueFile().Read<std::string>(&stream), engine::FormatException);
}

TEST(ByteMasking, ApplyingTwiceWithOneSeedRestoresTheRange) {
    const Bytes original = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Bytes bytes = original;
    const std::uint32_t end = ByteMasking::Apply(&bytes, 2, 5, 12345u);
    EXPECT_NE(bytes, original);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), Bytes(original.begin(), original.begin() + 2));
    EXPECT_EQ(Bytes(bytes.begin() + 7, bytes.end()), Bytes(original.begin() + 7, original.end()));
    std::uint32_t state = 12345u;
    for (int i = 0; i < 5; ++i) state = ByteMasking::Next(state);
    EXPECT_EQ(end, state);
    (void)ByteMasking::Apply(&bytes, 2, 5, 12345u);
    EXPECT_EQ(bytes, original);
}

TEST(ByteMasking, RangeErrorsAndTheEmptyRangeAtTheEnd) {
    Bytes bytes(4);
    EXPECT_EQ(ByteMasking::Apply(&bytes, 4, 0, 99u), 99u);
    EXPECT_THROW(ByteMasking::Apply(nullptr, 0, 0, 1u), engine::ArgumentNullException);
    struct Case {
        int offset;
        int count;
    };
    for (const Case c : {Case{-1, 0}, Case{5, 0}, Case{0, -1}, Case{2, 3}}) {
        SCOPED_TRACE(std::to_string(c.offset) + "," + std::to_string(c.count));
        EXPECT_THROW(ByteMasking::Apply(&bytes, c.offset, c.count, 1u), engine::ArgumentOutOfRangeException);
    }
}

TEST(MaskedBytes, HoldsTheBytesMaskedAndReadsThemBack) {
    const Bytes value = {0, 0, 0, 0, 0, 0, 0, 0};
    MaskedBytes masked;
    masked.Set(value, 0, 8);
    EXPECT_EQ(masked.get_Length(), 8);
    Bytes out(10, 0xee);
    EXPECT_EQ(masked.Read(out, 1, 20), 8);
    EXPECT_EQ(out, (Bytes{0xee, 0, 0, 0, 0, 0, 0, 0, 0, 0xee}));

    const MaskedBytes copy = masked.Clone();
    Bytes fromCopy(8, 0xee);
    EXPECT_EQ(copy.Read(fromCopy, 0, 8), 8);
    EXPECT_EQ(fromCopy, value);

    masked.Set(value, 0, 0);
    EXPECT_EQ(masked.get_Length(), 0);
    EXPECT_EQ(masked.Read(out, 0, 8), 0);
}

TEST(MaskedValue, ReadsTheValueSetAndWipesTheSharedStream) {
    MaskedValue<std::int32_t> value(7);
    EXPECT_EQ(value.get_Value(), 7);
    EXPECT_EQ(static_cast<std::int32_t>(value), 7);
    MemoryStream& stream = game::MaskedValueShared::GetStream();
    ASSERT_EQ(stream.get_Length(), 4u);
    EXPECT_EQ(Contents(stream), Bytes(4, 0));
    EXPECT_EQ(value.ToString(), "7");
}

TEST(MaskedValue, TextValuesCopiesAndNone) {
    MaskedValue<std::string> text("caf\xC3\xA9");
    const MaskedValue<std::string> copy = text;
    text.set_Value("other");
    EXPECT_EQ(copy.get_Value(), "caf\xC3\xA9");
    EXPECT_EQ(text.get_Value(), "other");
    text.SetNone();
    EXPECT_EQ(text.get_Length(), 0);
    EXPECT_FALSE(text.get_HasValue());
    EXPECT_EQ(text.get_Value(), "");
    EXPECT_EQ(text.ToString(), "");
}

TEST(MaskedValue, ParseAndXmlUseTheInvariantTextForm) {
    EXPECT_EQ(MaskedValue<float>::Parse("0.5").get_Value(), 0.5f);
    EXPECT_THROW((void)MaskedValue<std::int32_t>::Parse("12a"), engine::FormatException);

    pugi::xml_document document;
    pugi::xml_node element = document.append_child("Coins");
    MaskedValue<std::int32_t>::Create(-40).WriteXml(element);
    EXPECT_STREQ(element.text().get(), "-40");
    MaskedValue<std::int32_t> read(5);
    read.ReadXml(element);
    EXPECT_EQ(read.get_Value(), -40);
    read.ReadXml(document.append_child("Empty"));
    EXPECT_EQ(read.get_Value(), 0);
}

TEST(MaskedValue, TheSerialisedFormHoldsThePlainValueUnderItsEntryName) {
    game::SerializationInfo info;
    MaskedValue<std::string>("caf\xC3\xA9").GetObjectData(info);
    ASSERT_EQ(info.get_MemberCount(), 1);
    EXPECT_EQ(info.NameAt(0), MaskedValue<std::string>::kEntryName);
    EXPECT_EQ(info.GetValue<std::string>(MaskedValue<std::string>::kEntryName), "caf\xC3\xA9");
    EXPECT_EQ(MaskedValue<std::string>(info).get_Value(), "caf\xC3\xA9");

    // A value set to none is stored as the default value.
    game::SerializationInfo none;
    MaskedValue<std::int32_t> cleared(3);
    cleared.SetNone();
    cleared.GetObjectData(none);
    EXPECT_EQ(none.GetValue<std::int32_t>(MaskedValue<std::int32_t>::kEntryName), 0);

    EXPECT_THROW(MaskedValue<std::int32_t>(game::SerializationInfo()), engine::KeyNotFoundException);
    EXPECT_THROW(MaskedValue<std::int32_t>{info}, engine::InvalidCastException);
    EXPECT_THROW(MaskedValue<std::string>("again").GetObjectData(info), engine::ArgumentException);
}

}  // namespace
