/*
 * Checks how the reader handles lengths and counts that the data cannot back, both with a known
 * total length and over a stream whose end is unknown. A reader that knows its length can refuse
 * at once, while a stream finds out only when the bytes run out. Two tests also compare the peak
 * memory of the process, to show that a claimed size is not allocated up front.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/Exceptions.h"
#include "services/BinaryReader.h"

namespace {

using game::BinaryReader;
using Bytes = std::vector<std::uint8_t>;

// A length prefix of 0x7FFFFFFF bytes (7-bit groups, low group first).
const Bytes kHugeLength = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};

// A source over bytes in memory; the reader knows its length when asked to.
struct MemorySource {
    MemorySource(Bytes bytes_, bool lengthKnown) : bytes(std::move(bytes_)) {
        // The lambda keeps a pointer to this object, so a MemorySource must stay where it was
        // built for as long as its reader is used.
        BinaryReader::Source source = [this](std::uint8_t* buffer, std::size_t count) {
            // Hands out fewer bytes than asked for near the end and 0 once all are spent, which is
            // how the reader learns that the data is over.
            const std::size_t n = std::min(count, bytes.size() - offset);
            std::memcpy(buffer, bytes.data() + offset, n);
            offset += n;
            return n;
        };
        reader = lengthKnown ? std::make_unique<BinaryReader>(source, bytes.size())
                             : std::make_unique<BinaryReader>(source);
    }
    Bytes bytes;
    std::size_t offset = 0;
    std::unique_ptr<BinaryReader> reader;
};

Bytes Concat(Bytes head, const std::string& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The peak resident size of the process so far, in MB.
long PeakMegabytes() {
    // Linux reports ru_maxrss in kilobytes, hence the division. The figure is a peak that never
    // falls, so the tests take it before and after and compare the difference.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

TEST(BinaryReader, AHugeTextLengthEndsWithAClearErrorBeforeAnythingIsAllocated) {
    const long before = PeakMegabytes();
    for (const bool lengthKnown : {true, false}) {
        SCOPED_TRACE(lengthKnown ? "length known" : "stream");
        // Five prefix bytes are followed by twelve bytes of text. After the prefix is read 12
        // bytes remain, the number the error message must quote.
        MemorySource source(Concat(kHugeLength, "only twelve."), lengthKnown);
        try {
            (void)source.reader->ReadString();
            ADD_FAILURE() << "a text longer than the data was read";
        } catch (const engine::FormatException& failure) {
            EXPECT_TRUE(lengthKnown);
            EXPECT_NE(std::string(failure.what()).find("2147483647 bytes is longer than the 12 bytes left"),
                      std::string::npos)
                << failure.what();
            // Nothing of the text was consumed.
            EXPECT_EQ(source.reader->get_Remaining(), std::optional<std::uint64_t>(12));
        } catch (const engine::IOException&) {
            EXPECT_FALSE(lengthKnown) << "a reader of known length refuses before reading";
        }
    }
    EXPECT_LT(PeakMegabytes() - before, 64);
}

TEST(BinaryReader, TextsLongerThanOneChunkStillReadWhole) {
    // Two full chunks and 17 bytes more, so the text needs several reads and ends in a partial
    // one.
    const std::string text(BinaryReader::kChunkSize * 2 + 17, 'q');
    Bytes prefix;
    for (std::uint32_t size = static_cast<std::uint32_t>(text.size()); ; size >>= 7) {
        // Writes seven bits per byte, low group first, with the top bit set while more follow. A
        // size of 300 would become 0xAC (44 plus the top bit) and then 0x02.
        prefix.push_back(static_cast<std::uint8_t>((size & 0x7F) | (size > 0x7F ? 0x80 : 0)));
        if (size <= 0x7F) break;
    }
    for (const bool lengthKnown : {true, false}) {
        SCOPED_TRACE(lengthKnown ? "length known" : "stream");
        MemorySource source(Concat(prefix, text + "!"), lengthKnown);
        EXPECT_EQ(source.reader->ReadString(), text);
        // The extra byte shows that the text took exactly its own length; the read after it hits
        // the end and must throw.
        EXPECT_EQ(source.reader->ReadByte(), '!');
        EXPECT_THROW((void)source.reader->ReadByte(), engine::IOException);
    }
}

TEST(BinaryReader, AHugeByteCountGivesWhatIsThereWithoutAllocatingTheCount) {
    const long before = PeakMegabytes();
    for (const bool lengthKnown : {true, false}) {
        SCOPED_TRACE(lengthKnown ? "length known" : "stream");
        MemorySource source(Concat({}, "abcdef"), lengthKnown);
        (void)source.reader->ReadBytes(2);
        // Asks for 3 GB when four bytes are left. The std::size_t operand matters, as 3 << 30 does
        // not fit in an int.
        const Bytes rest = source.reader->ReadBytes(std::size_t{3} << 30);
        EXPECT_EQ(std::string(rest.begin(), rest.end()), "cdef");
        // At the end ReadBytes returns an empty result, where ReadByte throws.
        EXPECT_TRUE(source.reader->ReadBytes(5).empty());
    }
    EXPECT_LT(PeakMegabytes() - before, 64);
}

TEST(BinaryReader, CountsMustFitInTheBytesLeft) {
    MemorySource known(Bytes(100, 0), true);
    (void)known.reader->ReadInt32();  // 96 left
    MemorySource stream(Bytes(100, 0), false);
    // With 96 bytes left, 4 records of 24 fit exactly and 5 need 120, which is refused. The huge
    // case multiplies to more than 32 bits can hold. A stream has no length to compare with, so it
    // turns down only the negative count.
    const struct {
        const char* label;
        std::int64_t count;
        std::size_t minimumSize;
        bool knownFits;
        bool streamFits;
    } cases[] = {
        {"none", 0, 28, true, true},
        {"exactly what is left", 4, 24, true, true},
        {"one more", 5, 24, false, true},
        {"huge", 0x7FFFFFFF, 5, false, true},
        {"negative", -1, 5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.knownFits)
            EXPECT_NO_THROW(known.reader->CheckCount(c.count, c.minimumSize, "record"));
        else
            EXPECT_THROW(known.reader->CheckCount(c.count, c.minimumSize, "record"), engine::FormatException);
        if (c.streamFits)
            EXPECT_NO_THROW(stream.reader->CheckCount(c.count, c.minimumSize, "record"));
        else
            EXPECT_THROW(stream.reader->CheckCount(c.count, c.minimumSize, "record"), engine::FormatException);
    }
    // Checking a count consumes nothing: all 96 bytes are still there.
    EXPECT_EQ(known.reader->get_Remaining(), std::optional<std::uint64_t>(96));
    EXPECT_EQ(stream.reader->get_Remaining(), std::nullopt);
}
