/*
 * Registers the sample record types with the type registry, pairing field names with member
 * pointers and, for nearly all of them, a category mark, so that tests can reach the fields by
 * name. The registration happens as a side effect of static initialisation. Apart from that, the
 * Sample constructor and its post-load hook share a static counter, which lets a test see how many
 * objects were built and how often the hook ran.
 */
#include "gamedata/SampleRecords.h"

#include "app/DataMemberCategoryAttribute.h"
#include "engine/TypeRegistry.h"

namespace sample_records {

// Nothing here lowers or resets this count, so it carries over between tests in one process unless
// a test sets it.
int Sample::created = 0;

Sample::Sample() {
    ++created;
    // Differs from a fresh Inner, so that a nested read shows the reset.
    inner.count = 9;
    inner.label = "from sample";
}

// Counts calls instead of setting a flag, so a hook that runs twice shows up as 2.
void Sample::OnRecordLoaded() {
    ++loadedCalls;
    // The constructor has already counted this object: with a count of 0 before a load that builds
    // one Sample, this stores 1.
    createdWhenLoaded = created;
}

namespace {

using game::DataMemberCategory0Attribute;
using game::DataMemberCategory1Attribute;
using game::DataMemberCategory2Attribute;

// The lambda is called on the spot, and the constant exists only to make that call happen.
[[maybe_unused]] const bool registered = [] {
    using engine::TypeRegistry;
    // The values 1, 2 and 4 are separate bits, so Red with Blue is 5, which has no name of its
    // own.
    TypeRegistry::RegisterEnum<Shade>("SampleRecords.Shade", {{"None", Shade::None},
                                                              {"Red", Shade::Red},
                                                              {"Green", Shade::Green},
                                                              {"Blue", Shade::Blue}})
        .Flags();
    // One field in each category, so a nested object can show how each mark is treated.
    TypeRegistry::Register<Inner>("SampleRecords.Inner")
        .Field("count", &Inner::count).With<DataMemberCategory2Attribute>()
        .Field("label", &Inner::label).With<DataMemberCategory0Attribute>()
        .Field("offset", &Inner::offset).With<DataMemberCategory1Attribute>();
    TypeRegistry::Register<BaseSample, engine::ScriptableObject>("SampleRecords.BaseSample")
        .Field("baseName", &BaseSample::baseName).With<DataMemberCategory0Attribute>();
    // Naming BaseSample as the base links in the fields registered for it above, so baseName is
    // not repeated here.
    TypeRegistry::Register<Sample, BaseSample>("SampleRecords.Sample")
        .Field("text", &Sample::text).With<DataMemberCategory1Attribute>()
        .Field("number", &Sample::number).With<DataMemberCategory1Attribute>()
        .Field("ratio", &Sample::ratio).With<DataMemberCategory1Attribute>()
        .Field("flag", &Sample::flag).With<DataMemberCategory1Attribute>()
        .Field("shade", &Sample::shade).With<DataMemberCategory1Attribute>()
        .Field("key", &Sample::key).With<DataMemberCategory1Attribute>()
        .Field("position", &Sample::position).With<DataMemberCategory1Attribute>()
        .Field("inner", &Sample::inner).With<DataMemberCategory1Attribute>()
        .Field("precise", &Sample::precise).With<DataMemberCategory2Attribute>()
        .Field("size", &Sample::size).With<DataMemberCategory2Attribute>()
        .Field("weights", &Sample::weights).With<DataMemberCategory2Attribute>()
        .Field("turn", &Sample::turn).With<DataMemberCategory2Attribute>()
        .Field("colour", &Sample::colour).With<DataMemberCategory2Attribute>()
        .Field("area", &Sample::area).With<DataMemberCategory2Attribute>()
        .Field("tint", &Sample::tint).With<DataMemberCategory2Attribute>()
        .Field("tiny", &Sample::tiny).With<DataMemberCategory2Attribute>()
        .Field("shortValue", &Sample::shortValue).With<DataMemberCategory2Attribute>()
        .Field("big", &Sample::big).With<DataMemberCategory2Attribute>()
        .Field("smallCount", &Sample::smallCount).With<DataMemberCategory2Attribute>()
        .Field("mediumCount", &Sample::mediumCount).With<DataMemberCategory2Attribute>()
        .Field("largeCount", &Sample::largeCount).With<DataMemberCategory2Attribute>()
        .Field("hugeCount", &Sample::hugeCount).With<DataMemberCategory2Attribute>()
        .Field("when", &Sample::when).With<DataMemberCategory0Attribute>()
        .Field("unmarked", &Sample::unmarked);
    TypeRegistry::Register<Other, engine::ScriptableObject>("SampleRecords.Other")
        .Field("text", &Other::text).With<DataMemberCategory1Attribute>();
    TypeRegistry::Register<Holder, engine::MonoBehaviour>("SampleRecords.Holder");
    return true;
}();

}  // namespace

}  // namespace sample_records
