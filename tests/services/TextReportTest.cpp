/*
 * Checks the helpers of TextReport on plain values first, then its asset reports on real engine
 * objects, then the memory summary. The asset reports take no list of objects: they find what is
 * loaded, so a test creates textures, clips or meshes, keeps them alive and compares the finished
 * lines. The summary depends on the global debug-build flag, which its test switches and puts
 * back.
 */
#include "services/TextReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/AnimationClip.h"
#include "engine/Debug.h"
#include "engine/SystemInfo.h"
#include "engine/Mesh.h"
#include "engine/Texture2D.h"

using engine::TextureFormat;
using game::TextReport;

namespace {

TEST(TextReport, CollapseRepeatsCountsRunsOfEqualLines) {
    const std::vector<std::string> lines{"a", "a", "b", "c", "c", "c"};
    EXPECT_EQ(TextReport::CollapseRepeats(lines, false), (std::vector<std::string>{"2 x a", "b", "3 x c"}));
    // With the flag set, a run of one is dropped, so "b" goes while "2 x a" stays. The final run
    // is exempt, as the next check shows.
    EXPECT_EQ(TextReport::CollapseRepeats(lines, true), (std::vector<std::string>{"2 x a", "3 x c"}));
    EXPECT_EQ(TextReport::CollapseRepeats({"b"}, true), std::vector<std::string>{"b"}) << "the last run stays";
    EXPECT_EQ(TextReport::CollapseRepeats({}, false), std::vector<std::string>{});
}

TEST(TextReport, PowersOfTwoAndTextureBytesByFormat) {
    // Zero counts as a power of two here, so the check alone does not tell that a size is usable.
    for (const auto& [value, expected] : {std::pair{0u, true}, {1u, true}, {6u, false}, {1024u, true}, {17u, false}})
        EXPECT_EQ(TextReport::IsPowerOfTwo(value), expected) << value;
    struct Case {
        int width;
        int height;
        TextureFormat format;
        std::uint32_t bytes;
    };
    // Sizes follow the bits per pixel: 1024 x 1024 at 4 bytes is 4194304, at 4 bits 524288; 16 x
    // 16 at 2 bits is 64.
    const Case cases[] = {
        {1024, 1024, TextureFormat::RGBA32, 4194304u}, {1024, 1024, TextureFormat::PVRTC_RGBA4, 524288u},
        {16, 16, TextureFormat::RGB565, 512u},         {16, 16, TextureFormat::RGB24, 768u},
        {16, 16, TextureFormat::PVRTC_RGB2, 64u},      {16, 16, TextureFormat::Alpha8, 256u},
    };
    for (const Case& c : cases) {
        const engine::Texture2D texture(c.width, c.height, c.format, false);
        EXPECT_EQ(TextReport::GetTextureBytes(texture), c.bytes) << TextReport::FormatName(c.format);
    }
    const engine::Mesh mesh;
    EXPECT_EQ(TextReport::GetTextureBytes(mesh), 0U) << "only textures have sizes";
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the engine have a
// suite of their own.
class TextReportAssetsTest : public EngineFixture {};

TEST_F(TextReportAssetsTest, TheTextureReportDescribesGroupsAndTotalsWhatIsLoaded) {
    // Owns the textures until the test ends; a destroyed one would no longer be there for the
    // later reports to find.
    std::vector<std::unique_ptr<engine::Texture2D>> textures;
    const auto make = [&textures](const std::string& name, int width, int height) {
        textures.push_back(std::make_unique<engine::Texture2D>(width, height, TextureFormat::RGBA32, false));
        textures.back()->set_name(name);
    };
    make("small one", 16, 16);  // 1024 bytes: grouped
    make("small two", 8, 8);    // 256 bytes: grouped
    make("sky", 64, 32);        // 8192 bytes
    make("odd", 16, 17);        // 1088 bytes: described

    // The limit is inclusive: 1024 bytes is grouped, 1088 (16 x 17 x 4) is described. The grouped
    // line sorts first because '[' comes before lower-case letters. The total covers grouped
    // textures too: 10560 bytes, or 0.01 MB.
    const auto lines = TextReport::ReportAssets<engine::Texture2D>(1024, "", "");
    ASSERT_TRUE(lines.has_value());
    // Sorted before collapsing.
    const std::vector<std::string> expected{
        "2 x   [objects of 1024 bytes or less]",
        "  odd: 1,088 bytes, RGBA32 16x17, power of two yes/no",
        "  sky: 8,192 bytes, RGBA32 64x32, power of two yes/yes",
        "Total engine.Texture2D: 0.01 MB",
    };
    EXPECT_EQ(*lines, expected);

    const auto total = TextReport::CollectTotal<engine::Texture2D>();
    EXPECT_EQ(total.objects.size(), textures.size());
    EXPECT_TRUE(total.sizes.empty()) << "no per-object sizes";
    EXPECT_EQ(total.total, 1024 + 256 + 8192 + 1088);

    // The filter ignores case. Size is looked at before the name: the two small textures still
    // form their group, so only "odd" is reported as not matching and its line has no count in
    // front. With "sky" and the total that makes four lines.
    const auto filtered = TextReport::ReportAssets<engine::Texture2D>(1024, "SKY", "");
    ASSERT_TRUE(filtered.has_value());
    ASSERT_EQ(filtered->size(), 4U);
    EXPECT_EQ((*filtered)[0], "  [not matching 'SKY']");
    EXPECT_EQ((*filtered)[2], "  sky: 8,192 bytes, RGBA32 64x32, power of two yes/yes");
}

TEST_F(TextReportAssetsTest, MeshesAndClipsAreListedWithTheirFactsAndNoSize) {
    EXPECT_FALSE(TextReport::ReportAssets<engine::AnimationClip>(1024, "", "").has_value()) << "nothing loaded";
    const auto clip = engine::AnimationClip::Create("reload", 1.5f, engine::WrapMode::Loop);
    engine::Mesh mesh;
    mesh.set_name("crate");
    mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.set_triangles({0, 1, 2});
    mesh.set_normals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});

    const auto clips = TextReport::ReportAssets<engine::AnimationClip>(1024, "", "");
    ASSERT_TRUE(clips.has_value());
    // Zero bytes is below the limit of 1024, yet the clip is described and not put in the group of
    // small objects.
    EXPECT_EQ(clips->front(), "  reload: 0 bytes, 1.50 s, Loop");
    const auto meshes = TextReport::ReportAssets<engine::Mesh>(1024, "crate", "");
    ASSERT_TRUE(meshes.has_value());
    EXPECT_EQ(meshes->front(), "  crate: 0 bytes, 3 vertices, 3 indices, normals yes, tangents no");
    EXPECT_EQ(meshes->back(), "Total engine.Mesh: 0.00 MB");

    // From here the index, normal and tangent data cannot be read back, so the readable report has
    // to be checked before this call. The vertex count is still known.
    mesh.UploadMeshData(true);
    const auto unreadable = TextReport::ReportAssets<engine::Mesh>(1024, "crate", "");
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(unreadable->front(), "  crate: 0 bytes, 3 vertices, ? indices, normals ?, tangents ?")
        << "an uploaded mesh's data is not read";
}

TEST(TextReport, TheMemorySummaryAddsTheHeapAndSystemMemoryInDebugBuilds) {
    // Restores the build flag also when an assertion ends the test early.
    struct RestoreDebugBuild {
        // Read when `restore` is constructed, before the loop first changes the flag.
        bool was = engine::Debug::get_isDebugBuild();
        ~RestoreDebugBuild() { engine::Debug::SetDebugBuild(was); }
    } restore;
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug build" : "release build");
        engine::Debug::SetDebugBuild(debug);
        const std::vector<std::string> lines = TextReport::GetMemoryLines();
        ASSERT_EQ(lines.size(), debug ? 2U : 1U);
        EXPECT_EQ(lines[0], "Memory: reserved 0.0 MB, used 0.0 MB, free 0.0 MB");
        if (!debug) continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(lines[1], match, std::regex(R"(Heap used ([0-9.e+-]+) MB, system memory (\d+) MB)")))
            << lines[1];
        // The heap figure is the byte count scaled, not rounded: it reads back as whole bytes.
        const double bytes = std::stod(match[1].str()) * 1048576.0;
        EXPECT_GT(bytes, 0.0);
        // Dividing by 2^20 loses nothing in binary floating point, so multiplying gives the whole
        // count back. A figure rounded to 0.01 MB would give 10485.76 and fail.
        EXPECT_EQ(bytes, std::floor(bytes)) << lines[1];
        EXPECT_EQ(match[2].str(), std::to_string(engine::SystemInfo::get_systemMemorySize()));
    }
}

}  // namespace
