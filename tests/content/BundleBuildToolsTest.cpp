/*
 * Runs the bundle build tools against small project trees on disk and compares what they return
 * with literal expectations. The fixture moves the process into a project folder below the data
 * folder, the test bodies write files there, and the tools are then called with relative paths.
 * The working folder belongs to the whole process, so these tests cannot run beside others in
 * parallel threads. Collected lists are compared whole, so their order counts as much as their
 * content. The sorting test at the end needs no fixture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "content/AssetPathHelper.h"
#include "content/BuildInfoFile.h"
#include "content/BundleBuildConfig.h"
#include "content/ObjectGroup.h"
#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/Texture2D.h"

using game::AssetFilePattern;
using game::AssetPathHelper;
using game::BundleBuildConfig;
using game::BundleBuildRule;
using Files = std::vector<std::string>;

namespace {

namespace fs = std::filesystem;

// Runs the test in a project folder of its own: the build tools read paths
// relative to the working folder.
class BundleBuildTools : public EngineFixture {
protected:
    // The base set-up comes first because it provides dataFolder, and the old working folder is
    // noted before the move so that TearDown can return to it.
    void SetUp() override {
        EngineFixture::SetUp();
        previous = fs::current_path();
        project = fs::path(dataFolder->get_path()) / "project";
        fs::create_directories(project);
        fs::current_path(project);
    }
    // Leaves the project folder before the base tear-down, because the project lies inside
    // dataFolder and some platforms refuse to remove a folder that is in use as a working folder.
    void TearDown() override {
        fs::current_path(previous);
        EngineFixture::TearDown();
    }
    // Parent folders are made first, since std::ofstream creates none and would fail silently. The
    // content is a single character, so these files suit only tests that go by names or existence.
    void Touch(const std::string& relative) const {
        fs::create_directories((project / relative).parent_path());
        std::ofstream(project / relative) << "x";
    }
    // The two meta files differ in the case of their extension, and the popup and the intro lie
    // under Resources while the rock and the scene do not. The expectations of two tests depend on
    // these differences.
    void TouchProjectFiles() const {
        for (const char* file : {"assets/Resources/UI/Popup.prefab.json", "assets/Resources/UI/Popup.prefab.json.meta",
                                 "assets/Textures/rock.png", "assets/Textures/rock.png.META",
                                 "assets/Scenes/Main.scene.json", "assets/Resources/Text/intro.txt"})
            Touch(file);
    }

    fs::path previous;
    fs::path project;
};

TEST_F(BundleBuildTools, PatternsSelectProjectFilesByExpressionModeAndFlags) {
    TouchProjectFiles();
    // The expression sees the path with its assets/ prefix, as the ^assets/Scenes row shows, while
    // results come without it. Flag 1 drops meta files whatever their case: Textures/ gives two
    // files with flags 0 and one with flags 1. Flags 3 also cut the path after Resources/, so
    // Resources/Text/intro.txt becomes Text/intro.txt. Under mode 1 the row for paths ending in
    // .json expects the scene alone, although the popup prefab ends the same way.
    const struct {
        const char* pattern;
        int patternFlags;
        int mode;
        int flags;
        Files expected;
    } cases[] = {
        {"Textures/", 1, 0, 0, {"Textures/rock.png", "Textures/rock.png.META"}},
        {"Textures/", 1, 0, 1, {"Textures/rock.png"}},
        {"UI/", 1, 0, 1, {}},                                      // prefabs need their flag
        {"UI/", 1, 0, 0, {"Resources/UI/Popup.prefab.json.meta"}},  // a meta file is not a prefab
        {"UI/", 3, 0, 3, {"UI/Popup.prefab.json"}},
        {"Resources/", 1, 0, 3, {"Text/intro.txt"}},
        {"\\.json$", 3, 1, 0, {"Scenes/Main.scene.json"}},
        {"^assets/Scenes", 1, 0, 0, {"Scenes/Main.scene.json"}},
        {"nothing-matches", 1, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        AssetFilePattern pattern;
        pattern.pattern = c.pattern;
        pattern.flags = c.patternFlags;
        EXPECT_EQ(pattern.CollectFiles(c.mode, c.flags), c.expected);
    }
    LogCapture log;
    AssetFilePattern broken;
    // An unclosed group is not a valid expression. It must end in an empty list and a logged
    // error, since an exception escaping from CollectFiles would fail the test.
    broken.pattern = "(";
    EXPECT_TRUE(broken.CollectFiles(0, 0).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "not a regular expression")) << log.Dump();
}

TEST_F(BundleBuildTools, ARuleJoinsThePatternsItsMaskSelects) {
    TouchProjectFiles();
    BundleBuildRule rule;
    // The third value of each pattern is its bit mask, here 1, 4 and 5.
    rule.patterns = {AssetFilePattern{"rock\\.png$", "", 1}, AssetFilePattern{"intro", "", 4},
                     AssetFilePattern{"Main", "", 5}};
    // Without arguments all three patterns take part, and the files follow the order of the
    // patterns, not of their names.
    EXPECT_EQ(rule.CollectFiles(), (Files{"Textures/rock.png", "Resources/Text/intro.txt", "Scenes/Main.scene.json"}));
    // Mask 4 shares a bit with 4 and 5 (binary 100 and 101) but not with 1, so the rock drops out.
    // The second argument, 2, shortens Resources/Text/intro.txt to Text/intro.txt.
    EXPECT_EQ(rule.CollectFiles(4, 2), (Files{"Text/intro.txt", "Scenes/Main.scene.json"}));
    EXPECT_EQ(rule.CollectFiles(8, 0), Files{});
}

TEST_F(BundleBuildTools, TheConfigurationSurvivesSaveAndLoadOfItsOwnVersionOnly) {
    auto config = BundleBuildConfig::Create("Build/rules.xml");
    BundleBuildRule rule;
    rule.mode = 1;
    rule.name = "scenes";
    rule.patterns = {AssetFilePattern{"^assets/Scenes", "levels", 3}};
    // The second rule keeps its default values, so the load below also shows that defaults
    // survive, such as options 3.
    config->rules = {rule, BundleBuildRule{}};
    // The characters &, < and > have a meaning in XML and come back intact only if saving escapes
    // them.
    config->names = {"first", "second & <third>"};
    EXPECT_TRUE(config->Save());

    auto loaded = BundleBuildConfig::Load("Build/rules.xml");
    // A fatal check, since the lines below dereference the pointer; the fatal size checks protect
    // the indexing in the same way.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->path, "Build/rules.xml");
    EXPECT_EQ(loaded->version, BundleBuildConfig::get_CurrentVersion());
    ASSERT_EQ(loaded->rules.size(), 2u);
    EXPECT_EQ(loaded->rules[0].mode, 1);
    EXPECT_EQ(loaded->rules[0].name, "scenes");
    ASSERT_EQ(loaded->rules[0].patterns.size(), 1u);
    EXPECT_EQ(loaded->rules[0].patterns[0].pattern, "^assets/Scenes");
    EXPECT_EQ(loaded->rules[0].patterns[0].label, "levels");
    EXPECT_EQ(loaded->rules[0].patterns[0].flags, 3);
    EXPECT_EQ(loaded->rules[1].options, 3);
    EXPECT_EQ(loaded->names, config->names);

    // Save writes whatever version the object carries and still succeeds; it is Load that turns
    // the file down.
    config->version = "0";
    EXPECT_TRUE(config->Save());
    EXPECT_EQ(BundleBuildConfig::Load("Build/rules.xml"), nullptr);

    EXPECT_EQ(BundleBuildConfig::Load("Build/absent.xml"), nullptr);
    EXPECT_FALSE(fs::exists("Build/absent.xml"));
    // With true as second argument a missing file is created, yet this call still returns null.
    // Without it the disk stays as it was.
    EXPECT_EQ(BundleBuildConfig::Load("Build/absent.xml", true), nullptr);
    EXPECT_TRUE(fs::exists("Build/absent.xml"));

    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream("Build/broken.xml") << "<BundleBuildConfig version=\"1\"><Rule>";
    LogCapture log;
    EXPECT_EQ(BundleBuildConfig::Load("Build/broken.xml"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "broken.xml")) << log.Dump();
}

TEST_F(BundleBuildTools, SourceFilesSkipExcludedFolders) {
    EXPECT_TRUE(BundleBuildConfig::ListSourceFiles().empty());
    // Only the first two are expected. The extension is compared without regard to case, a header
    // is not a source file, and src/mytools2 is left out like src/main/tools although its name
    // merely contains the word.
    for (const char* file : {"src/game/A.cpp", "src/game/B.CPP", "src/game/A.h", "src/main/tools/tool.cpp",
                             "src/mytools2/x.cpp"})
        Touch(file);
    // The tool returns absolute paths with forward slashes, the form generic_string gives on every
    // platform.
    const std::string base = fs::absolute(project).generic_string();
    EXPECT_EQ(BundleBuildConfig::ListSourceFiles(), (Files{base + "/src/game/A.cpp", base + "/src/game/B.CPP"}));
}

TEST_F(BundleBuildTools, ResourcePathsDropTheFolderMarkerAndExtension) {
    // Everything up to and including Resources/ is cut; without that marker the leading folders
    // stay, as in assets/Textures/rock. The double ending .prefab.json goes as one and .PNG goes
    // despite its case, but .scene.json is kept in full.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"assets/Resources/UI/Popup.prefab.json", "UI/Popup"},
        {"Resources/Textures/rock.png", "Textures/rock"},
        {"assets/Resources/Levels/Main.scene.json", "Levels/Main.scene.json"},
        {"assets/Textures/rock.PNG", "assets/Textures/rock"},
        {"Resources/top.txt", "top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AssetPathHelper::ToResourcePath(c.path), c.expected);
    }
}

TEST_F(BundleBuildTools, AssetsAreClassifiedByTypeAndGameObjectsByExtension) {
    // The files have to exist, because a path such as absent.json gives 0 even with a good asset.
    for (const char* file : {"a.prefab.json", "b.model.json", "Characters/c.model.json", "d.json", "e.wav"}) Touch(file);
    engine::GameObject* object = engine::GameObject::Create("Thing");
    engine::TextAsset text("t", "x");
    engine::Texture2D texture(1, 1);
    engine::Material material(engine::Shader::Find("Diffuse"));
    auto clip = engine::AudioClip::FromFailure("c", "test");
    // For a game object the path decides: .prefab.json gives 2, .model.json gives 3, or 4 under
    // Characters, and another ending gives 9. For other assets the type decides, as d.json gives
    // 6, 7 or 8 depending on the object passed with it. An empty path, an absent file or a null
    // asset gives 0.
    const struct {
        const char* path;
        const engine::Object* asset;
        int kind;
    } cases[] = {
        {"a.prefab.json", object, 2},  {"b.model.json", object, 3},  {"Characters/c.model.json", object, 4},
        {"d.json", object, 9},         {"e.wav", clip.get(), 5},     {"d.json", &texture, 6},
        {"d.json", &material, 7},      {"d.json", &text, 8},         {"", object, 0},
        {"absent.json", &text, 0},     {"d.json", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AssetPathHelper::ClassifyAsset(c.path, c.asset), c.kind);
    }
}

TEST_F(BundleBuildTools, FilesAreClassifiedAsTheyDecode) {
    // Binary mode keeps the PNG bytes from being changed by newline translation on platforms that
    // do it.
    const auto write = [this](const std::string& relative, const std::string& bytes) {
        fs::create_directories((project / relative).parent_path());
        std::ofstream(project / relative, std::ios::binary) << bytes;
    };
    const std::string prefab = R"({"objects": [{"id": 1, "name": "Door"}]})";
    const std::vector<std::uint8_t> png = engine::Texture2D(2, 2).EncodeToPNG();
    write("Prefabs/Door.prefab.json", prefab);
    write("Models/Rifle.model.json", prefab);
    write("Characters/Hunter.model.json", prefab);
    write("Art/rock.png", std::string(png.begin(), png.end()));
    write("Art/bark.mat.json", R"({"shader": "Diffuse"})");
    write("Text/intro.txt", "hello");
    // This is valid JSON whose objects value is a number, so it is the reading of the prefab that
    // fails, not the parsing.
    write("Prefabs/Broken.prefab.json", R"({"objects": 3})");
    write("notes.md", "not an asset");
    const struct {
        const char* path;
        int kind;
    } cases[] = {
        {"Prefabs/Door.prefab.json", 2}, {"Models/Rifle.model.json", 3}, {"Characters/Hunter.model.json", 4},
        {"Art/rock.png", 6},             {"Art/bark.mat.json", 7},       {"Text/intro.txt", 8},
        {"Prefabs/Broken.prefab.json", 0}, {"notes.md", 0},              {"absent.txt", 0},
    };
    LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AssetPathHelper::ClassifyFile(c.path), c.kind);
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Prefabs/Broken.prefab.json")) << log.Dump();
    // Step runs before the search, so a destruction that is deferred rather than immediate can
    // take effect first.
    Step();
    EXPECT_EQ(engine::GameObject::Find("Door"), nullptr) << "decoded prefabs are not left behind";
}

TEST_F(BundleBuildTools, AGroupsRootsAreTheObjectsOutsideEveryOtherMembersHierarchy) {
    using engine::GameObject;
    GameObject* top = GameObject::Create("Top");
    GameObject* middle = GameObject::Create("Middle");
    GameObject* leaf = GameObject::Create("Leaf");
    GameObject* apart = GameObject::Create("Apart");
    GameObject* gone = GameObject::Create("Gone");
    middle->get_transform()->SetParent(top->get_transform());
    leaf->get_transform()->SetParent(middle->get_transform());
    // Middle is not a member, so Leaf is found to lie under Top only if the search climbs past
    // parents outside the group.
    game::ObjectGroup group("props", leaf);
    group.objects.emplace_back(apart);
    group.objects.emplace_back(top);
    group.objects.emplace_back(gone);
    EXPECT_EQ(group.GetRootObjects(), (std::vector<GameObject*>{apart, top, gone}));
    // The group's list is not edited here; GetRootObjects itself has to pass over the destroyed
    // object.
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(group.GetRootObjects(), (std::vector<GameObject*>{apart, top}));
    // Position 2 is Top, after Leaf and Apart. Only its membership ends: it still exists and is
    // still above Leaf in the scene.
    group.objects.erase(group.objects.begin() + 2);  // without Top, Leaf has no group ancestor
    EXPECT_EQ(group.GetRootObjects(), (std::vector<GameObject*>{leaf, apart}));
    EXPECT_EQ(group.get_Name(), "props");
    // count is a field of its own and does not follow the size of objects.
    EXPECT_EQ(group.count, 0);
}

TEST_F(BundleBuildTools, TheBuildInformationFileSurvivesSaveAndLoad) {
    game::BuildInfoFile info;
    info.label = "nightly <7>";
    info.version = 3;
    info.buildNumber = 41;
    info.entries = {{"Crate", "Prefabs/Crate.prefab.json", 1200, "ab12", "props.bundle"},
                    {"Logo", "Textures/logo.png", 88, "cd34", "ui.bundle"}};
    info.references = {{"Shared", "Textures/shared.png", "common.bundle"}};
    // Nothing in this test creates the Build folder, so Save has to do it.
    info.Save("Build/info.xml");

    const auto loaded = game::BuildInfoFile::Load("Build/info.xml");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->label, info.label);
    EXPECT_EQ(loaded->version, 3);
    EXPECT_EQ(loaded->buildNumber, 41);
    ASSERT_EQ(loaded->entries.size(), 2u);
    EXPECT_EQ(loaded->entries[0].path, "Prefabs/Crate.prefab.json");
    EXPECT_EQ(loaded->entries[0].size, 1200);
    EXPECT_EQ(loaded->entries[1].bundle, "ui.bundle");
    ASSERT_EQ(loaded->references.size(), 1u);
    EXPECT_EQ(loaded->references[0].name, "Shared");

    // Another kind of document, a missing file and broken XML give nothing.
    BundleBuildConfig::Create("Build/rules.xml")->Save();
    EXPECT_EQ(game::BuildInfoFile::Load("Build/rules.xml"), nullptr);
    EXPECT_EQ(game::BuildInfoFile::Load("Build/absent.xml"), nullptr);
    std::ofstream("Build/broken.xml") << "<BuildInfoFile";
    LogCapture log;
    EXPECT_EQ(game::BuildInfoFile::Load("Build/broken.xml"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "broken.xml")) << log.Dump();
}

}  // namespace

TEST(BuildRecordOrder, BuildRecordsSortByTheTextOfTheirNames) {
    std::vector<game::BuildInfoEntry> entries(4);
    // Plain byte order would give Apple, B, apple, b. The expected order keeps equal letters
    // together and puts the small one first.
    const char* names[] = {"b", "Apple", "B", "apple"};
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].name = names[i];
    // std::sort does not preserve the order of equal items, so the result is fixed only if the
    // comparison tells apple and Apple apart.
    std::sort(entries.begin(), entries.end(), game::BuildInfoEntryNameOrder{});
    std::vector<std::string> sorted;
    for (const auto& entry : entries) sorted.push_back(entry.name);
    EXPECT_EQ(sorted, (std::vector<std::string>{"apple", "Apple", "b", "B"}));

    std::vector<game::BuildInfoRef> refs(2);
    refs[0].name = "zebra";
    refs[1].name = "Ant";
    std::sort(refs.begin(), refs.end(), game::BuildInfoRefNameOrder{});
    EXPECT_EQ(refs[0].name, "Ant");
    EXPECT_FALSE(game::BuildInfoRefNameOrder{}(refs[0], refs[0])) << "a strict order";
}
