// Reading a ~5 MB data-asset document into records, beside pugixml parsing the
// same bytes alone, and side by side with a bare walk: pugixml's parse and a
// hand-written loop converting each field's text with `std::from_chars` into
// plain structs. The first ratio is the cost of the node stream, the field
// lookups, the text conversions and the record objects; the second that of the
// registry-driven conversion and the engine objects over the bare walk.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "SideBySide.h"
#include "app/DataMemberCategoryAttribute.h"
#include "engine/Debug.h"
#include "engine/ScriptableObject.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"
#include "gamedata/DataAssetReader.h"

namespace {

// The values run from 0 to 3, which the `random() % 4` cast in Document relies on. A new grade
// needs that modulus, the registration and BareGrade changed together.
enum class BenchGrade { Common, Rare, Epic, Legendary };

// Nested inside both BenchRecord and BareRecord, so the two readers fill the same struct and it
// can be compared member by member.
struct BenchStats {
    std::int32_t level = 0;
    float weight = 0.0f;
    std::string tag;
};

// The record the registry-driven reader fills. A field added here also has to be registered, given
// a value in Document, and repeated in BareRecord and BareWalk, or the two sides no longer do
// equal work.
class BenchRecord : public engine::ScriptableObject {
public:
    std::string id;
    std::string nameKey;
    std::string description;
    std::int32_t price = 0;
    std::int32_t count = 0;
    std::int64_t stamp = 0;
    float damage = 0.0f;
    float range = 0.0f;
    double ratio = 0.0;
    BenchGrade grade = BenchGrade::Common;
    bool unlocked = false;
    engine::Vector3 offset;
    BenchStats stats;
};

// The initialiser runs before main, so the types are known to the registry by the time a benchmark
// asks for them. The bool exists only to carry that call, and nothing reads it.
[[maybe_unused]] const bool registered = [] {
    using engine::TypeRegistry;
    using game::DataMemberCategory1Attribute;
    // These spellings are the ones BareGrade compares the document's text with.
    TypeRegistry::RegisterEnum<BenchGrade>("Bench.BenchGrade", {{"Common", BenchGrade::Common},
                                                                {"Rare", BenchGrade::Rare},
                                                                {"Epic", BenchGrade::Epic},
                                                                {"Legendary", BenchGrade::Legendary}});
    TypeRegistry::Register<BenchStats>("Bench.BenchStats")
        .Field("level", &BenchStats::level).With<DataMemberCategory1Attribute>()
        .Field("weight", &BenchStats::weight).With<DataMemberCategory1Attribute>()
        .Field("tag", &BenchStats::tag).With<DataMemberCategory1Attribute>();
    // The names given here are the element names BareWalk looks for, so renaming one means
    // changing both places.
    TypeRegistry::Register<BenchRecord, engine::ScriptableObject>("Bench.BenchRecord")
        .Field("id", &BenchRecord::id).With<DataMemberCategory1Attribute>()
        .Field("nameKey", &BenchRecord::nameKey).With<DataMemberCategory1Attribute>()
        .Field("description", &BenchRecord::description).With<DataMemberCategory1Attribute>()
        .Field("price", &BenchRecord::price).With<DataMemberCategory1Attribute>()
        .Field("count", &BenchRecord::count).With<DataMemberCategory1Attribute>()
        .Field("stamp", &BenchRecord::stamp).With<DataMemberCategory1Attribute>()
        .Field("damage", &BenchRecord::damage).With<DataMemberCategory1Attribute>()
        .Field("range", &BenchRecord::range).With<DataMemberCategory1Attribute>()
        .Field("ratio", &BenchRecord::ratio).With<DataMemberCategory1Attribute>()
        .Field("grade", &BenchRecord::grade).With<DataMemberCategory1Attribute>()
        .Field("unlocked", &BenchRecord::unlocked).With<DataMemberCategory1Attribute>()
        .Field("offset", &BenchRecord::offset).With<DataMemberCategory1Attribute>()
        .Field("stats", &BenchRecord::stats).With<DataMemberCategory1Attribute>();
    return true;
}();

// Records written by the writer itself, until the document reaches ~5 MB.
const std::string& Document() {
    // Built once, on the first call, and then shared by the benchmarks, so they all read the same
    // bytes. Each calls Document before its timing loop, which keeps the building out of the
    // measured time.
    static const std::string document = [] {
        // A fixed seed repeats the same draws on every run, so timings from separate runs of one
        // build are over the same input.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        game::RecordList records;
        std::size_t estimate = 0;
        // The loop stops on the estimate, not on the real text size: 5,242,880 bytes at 560 a
        // record makes 9,363 records.
        for (int i = 0; estimate < 5 * 1024 * 1024; ++i) {
            auto record = engine::ScriptableObject::CreateInstance<BenchRecord>();
            record->id = "item_" + std::to_string(i);
            record->nameKey = "item." + std::to_string(i) + ".name";
            record->description = "A bench record with a description of moderate length, number " + std::to_string(i);
            record->price = static_cast<std::int32_t>(random() % 100000);
            record->count = static_cast<std::int32_t>(random() % 100);
            // Far above what 32 bits can hold, so the stamp exercises the 64-bit conversion.
            record->stamp = 1'700'000'000'000LL + i;
            record->damage = unit(random) * 100.0f;
            record->range = unit(random) * 1000.0f;
            record->ratio = unit(random);
            record->grade = static_cast<BenchGrade>(random() % 4);
            record->unlocked = random() % 2 == 0;
            // The negated z puts a minus sign into the text, so the readers also meet negative
            // numbers.
            record->offset = engine::Vector3(unit(random), unit(random) * 10.0f, -unit(random));
            record->stats.level = static_cast<std::int32_t>(random() % 50);
            record->stats.weight = unit(random) * 5.0f;
            record->stats.tag = "tag" + std::to_string(i % 17);
            records.push_back(record);
            estimate += 560;  // about one record's text
        }
        return game::DataAssetReader::WriteText(engine::TypeRegistry::Get<BenchRecord>(), records);
    }();
    return document;
}

// Times the whole load, from text to finished records. A load that returns nothing does not stop
// the run, but shows as a `records` counter of 0.
void BM_DataAssetParse(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const std::string& document = Document();
    std::size_t records = 0;
    for (auto _ : state) {
        std::optional<game::RecordList> list = game::DataAssetReader::LoadText(document, "bench");
        records = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
        // Releasing the records is the owner's business, not the load's.
        state.PauseTiming();
        // Emptied by hand while the clock is paused; left to the end of the loop body, the
        // destructor would run inside the measured time.
        list.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_DataAssetParse)->Unit(benchmark::kMillisecond);

// The parse on its own, as the floor for BM_DataAssetParse. `load_buffer` works on a copy, so the
// shared document stays intact for the next iteration. The tree is destroyed inside the loop body,
// so freeing it is part of this time.
void BM_PugixmlBareParse(benchmark::State& state) {
    const std::string& document = Document();
    for (auto _ : state) {
        pugi::xml_document parsed;
        pugi::xml_parse_result result =
            parsed.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
}
BENCHMARK(BM_PugixmlBareParse)->Unit(benchmark::kMillisecond);

// The bare walk's records: the same fields as BenchRecord, plain values.
struct BareRecord {
    std::string id;
    std::string nameKey;
    std::string description;
    std::int32_t price = 0;
    std::int32_t count = 0;
    std::int64_t stamp = 0;
    float damage = 0.0f;
    float range = 0.0f;
    double ratio = 0.0;
    BenchGrade grade = BenchGrade::Common;
    bool unlocked = false;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    BenchStats stats;
};

// On text that is not a number `from_chars` leaves the value untouched, so the field keeps its
// default. The status is not looked at.
template <class T>
void BareNumber(std::string_view text, T& value) {
    std::from_chars(text.data(), text.data() + text.size(), value);
}

// Reads up to `count` numbers split by commas or spaces. For "0.5,3,-0.2" the first pass stores
// 0.5 and stops at the comma, the inner loop steps over it, and the next pass starts at the 3.
// Short text leaves the remaining values as they were.
void BareFloats(std::string_view text, float* values, int count) {
    const char* at = text.data();
    const char* end = at + text.size();
    for (int i = 0; i < count && at < end; ++i) {
        at = std::from_chars(at, end, values[i]).ptr;
        while (at < end && (*at == ',' || *at == ' ')) ++at;
    }
}

// "Common" and any unknown text both end at the last return.
BenchGrade BareGrade(std::string_view text) {
    if (text == "Rare") return BenchGrade::Rare;
    if (text == "Epic") return BenchGrade::Epic;
    if (text == "Legendary") return BenchGrade::Legendary;
    return BenchGrade::Common;
}

// Appends to `records` without clearing it, so the caller has to pass an empty vector to get just
// this document. If the parse fails the vector is left as it was.
void BareWalk(const std::string& document, std::vector<BareRecord>& records) {
    pugi::xml_document parsed;
    if (!parsed.load_buffer(document.data(), document.size(), pugi::parse_default, pugi::encoding_utf8)) return;
    for (pugi::xml_node node : parsed.document_element().children("Record")) {
        BareRecord& record = records.emplace_back();
        for (pugi::xml_node field : node.children()) {
            const std::string_view name = field.name();
            // The views point into the parsed tree, which dies when the function returns, so the
            // string fields must copy the text. An element without text yields an empty string,
            // not null.
            const std::string_view text = field.text().get();
            if (name == "id") record.id = text;
            else if (name == "nameKey") record.nameKey = text;
            else if (name == "description") record.description = text;
            else if (name == "price") BareNumber(text, record.price);
            else if (name == "count") BareNumber(text, record.count);
            else if (name == "stamp") BareNumber(text, record.stamp);
            else if (name == "damage") BareNumber(text, record.damage);
            else if (name == "range") BareNumber(text, record.range);
            else if (name == "ratio") BareNumber(text, record.ratio);
            else if (name == "grade") record.grade = BareGrade(text);
            else if (name == "unlocked") record.unlocked = text == "true";
            else if (name == "offset") BareFloats(text, record.offset, 3);
            else if (name == "stats") {
                // The nested struct has child elements in place of text, so it takes a second,
                // smaller walk. Unknown names are skipped at both levels.
                for (pugi::xml_node inner : field.children()) {
                    const std::string_view innerName = inner.name();
                    const std::string_view innerText = inner.text().get();
                    if (innerName == "level") BareNumber(innerText, record.stats.level);
                    else if (innerName == "weight") BareNumber(innerText, record.stats.weight);
                    else if (innerName == "tag") record.stats.tag = innerText;
                }
            }
        }
    }
}

// Both readers must agree on what they read before their times mean anything.
bool SameRecords(const game::RecordList& ours, const std::vector<BareRecord>& bare) {
    // Checked first, because the loop below indexes both lists with one counter.
    if (ours.size() != bare.size()) return false;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        // The list holds base-class references, so the cast gives null for a record of another
        // type, and that counts as a difference. Floats are compared exactly, since both sides
        // convert the same text. Of the offset only z is compared: it comes last, so the bare side
        // reaches it only after stepping past x and y.
        const auto* record = dynamic_cast<const BenchRecord*>(ours[i].get());
        if (record == nullptr || record->id != bare[i].id || record->price != bare[i].price ||
            record->stamp != bare[i].stamp || record->damage != bare[i].damage || record->grade != bare[i].grade ||
            record->unlocked != bare[i].unlocked || record->offset.z != bare[i].offset[2] ||
            record->stats.tag != bare[i].stats.tag || record->stats.weight != bare[i].stats.weight)
            return false;
    }
    return true;
}

void BM_DataAssetReadSideBySide(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const std::string& document = Document();
    std::optional<game::RecordList> ours;
    std::vector<BareRecord> bare;
    ours = game::DataAssetReader::LoadText(document, "bench");
    BareWalk(document, bare);
    // The empty check matters because a failed parse in BareWalk shows only as an empty list. All
    // of this runs before any timing, and a mismatch ends the benchmark with an error in place of
    // a meaningless ratio.
    if (!ours || bare.empty() || !SameRecords(*ours, bare)) {
        state.SkipWithError("the reader and the bare walk read different records");
        return;
    }
    state.counters["records"] = static_cast<double>(bare.size());
    // The results of the check are dropped before timing; BareWalk would otherwise add a second
    // set of records behind the first.
    ours.reset();
    bare.clear();
    bench::SideBySide(
        state, [&] { ours = game::DataAssetReader::LoadText(document, "bench"); },
        [&] { BareWalk(document, bare); },
        // Releasing the records is the owner's business, not the read's.
        [&] {
            ours.reset();
            // Swapping with a temporary gives the storage back, where `clear` would keep the
            // capacity and spare the next walk its allocations.
            std::vector<BareRecord>().swap(bare);
        });
}
BENCHMARK(BM_DataAssetReadSideBySide)->Unit(benchmark::kMillisecond);

}  // namespace
