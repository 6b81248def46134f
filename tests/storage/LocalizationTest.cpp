#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempAssets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "storage/LocalizationManager.h"
#include "storage/LocalizationSettings.h"
#include "storage/LocalizedText.h"
#include "storage/Localizer.h"
#include "vromi/VromiText.h"

namespace {

using game::ITextSource;
using game::LocalizationManager;
using game::LocalizationSettings;
using game::Localizer;

// Files by name, counting the questions.
class MapSource : public ITextSource {
public:
    std::unique_ptr<std::istream> Open(const std::string& fileName) override {
        asked.push_back(fileName);
        for (const auto& [name, text] : files)
            if (name == fileName) return std::make_unique<std::istringstream>(text);
        return nullptr;
    }
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> asked;
};

std::string Catalogue(const std::string& play, const std::string& storePlay = "") {
    std::string text = "msgid \"Play\"\nmsgstr \"" + play + "\"\n\n";
    if (!storePlay.empty()) text += "msgctxt \"store\"\nmsgid \"Play\"\nmsgstr \"" + storePlay + "\"\n";
    return text;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        LocalizationManager::Reset();
    }
    void TearDown() override {
        LocalizationManager::Reset();
        world.reset();
        assets.reset();
    }
    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
};

TEST_F(LocalizationTest, TheConfigurationGivesItsSourcesInOrder) {
    struct Case {
        const char* name;
        const char* xml;
        std::vector<std::pair<int, std::string>> sources;
        std::string locale;
    };
    const std::vector<Case> cases = {
        {"version 2", R"(<Localization version="2"><Sources>
            <Source><Type>4</Type><BaseDir>Bundled</BaseDir></Source>
            <Source><Type>1</Type><BaseDir>Texts</BaseDir></Source>
            <Source><Type>1</Type><BaseDir>Texts</BaseDir></Source></Sources><EditorLocale>de</EditorLocale></Localization>)",
         {{4, "Bundled"}, {1, "Texts"}, {1, "Texts"}}, "de"},
        {"version 1 folder for resources", R"(<Localization version="1"><BaseDir>Root</BaseDir><Sources>
            <Source><Type>1</Type></Source><Source><Type>3</Type><BaseDir>own</BaseDir></Source>
            <Source><Type>1</Type><BaseDir>ignored</BaseDir></Source></Sources></Localization>)",
         {{1, "Root"}, {3, "own"}, {1, "Root"}}, ""},
        {"version 3 is refused", R"(<Localization version="3"><Sources><Source><Type>1</Type></Source></Sources></Localization>)",
         {}, ""},
        {"not xml", "<Localization", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalizationManager::Reset();
        assets->WriteResource(LocalizationSettings::kConfigAssetName, c.xml);
        assets->ForgetLoaded();
        const LocalizationSettings& settings = LocalizationSettings::get_Instance();
        std::vector<std::pair<int, std::string>> sources;
        for (const auto& info : settings.sources) sources.emplace_back(info.Type, info.BaseDir);
        EXPECT_EQ(sources, c.sources);
        EXPECT_EQ(settings.editorLocale, c.locale);
    }
}

TEST_F(LocalizationTest, SavedSettingsReadBackAsVersionTwo) {
    LocalizationSettings settings;
    settings.sources = {{1, "Texts"}, {4, "Bundled"}};
    settings.editorLocale = "fr";
    std::stringstream stream;
    settings.Save(stream);
    EXPECT_NE(stream.str().find("version=\"2\""), std::string::npos) << stream.str();
    LocalizationSettings read;
    read.Load(stream);
    ASSERT_EQ(read.sources.size(), 2u);
    EXPECT_EQ(read.sources[1].Type, 4);
    EXPECT_EQ(read.sources[1].BaseDir, "Bundled");
    EXPECT_EQ(read.editorLocale, "fr");
    EXPECT_THROW((void)LocalizationSettings::CreateSource(2, ""), engine::NotSupportedException);
    EXPECT_EQ(LocalizationSettings::get_ConfigAssetPath(), "Assets/Resources/LocalizationConfig.xml");
}

TEST_F(LocalizationTest, ACompositeAsksItsSourcesInTurnAndResourcesDropTheExtension) {
    assets->Write("Resources/Texts/Sub/fr.txt", "from resources");
    auto first = std::make_shared<MapSource>();
    auto second = std::make_shared<MapSource>();
    second->files = {{"de.po", "second"}};
    game::CompositeTextSource composite;
    composite.Add(first);
    composite.Add(first);
    composite.Add(second);
    composite.Add(std::make_shared<game::ResourcesTextSource>("Texts\\Sub"));
    EXPECT_EQ(composite.get_Count(), 3);
    std::unique_ptr<std::istream> stream = composite.Open("de.po");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "second");
    stream = composite.Open("fr.po");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "from resources");
    EXPECT_EQ(composite.Open("it.po"), nullptr);
    EXPECT_EQ(first->asked, (std::vector<std::string>{"de.po", "fr.po", "it.po"}));
}

TEST_F(LocalizationTest, ALanguageWithoutAFileUsesEnglishUnderItsOwnCode) {
    auto source = std::make_shared<MapSource>();
    source->files = {{"en.po", Catalogue("Play (en)", "Start")}, {"fr.po", Catalogue("Jouer")},
                     {"zh-Hant.po", Catalogue("Hant")}, {"de.po", "msgid \"broken"}};
    Localizer localizer(source);
    EXPECT_TRUE(localizer.SetLanguage("fr"));
    EXPECT_EQ(localizer.GetText("Play"), "Jouer");
    EXPECT_TRUE(localizer.SetLanguage("it"));
    EXPECT_EQ(localizer.get_Language(), "it");
    EXPECT_EQ(localizer.GetText("Play"), "Play (en)");
    EXPECT_TRUE(localizer.SetLanguage("de")) << "an unparsable file falls back too";
    EXPECT_TRUE(localizer.SetLanguage("zh-HK"));
    EXPECT_EQ(localizer.get_Language(), "zh-Hant");
    EXPECT_EQ(localizer.GetText("Play"), "Hant");

    source->files.erase(source->files.begin());
    EXPECT_FALSE(localizer.SetLanguage("it")) << "no fallback file either";
    EXPECT_EQ(localizer.get_Language(), "zh-Hant");
    EXPECT_EQ(localizer.GetText("Play"), "Hant") << "the previous tables stay";
}

TEST_F(LocalizationTest, LookupsFallBackToTheKeyAndContextsStayApart) {
    auto source = std::make_shared<MapSource>();
    source->files = {{"en.po", Catalogue("Play!", "Start")}};
    Localizer localizer(source);
    ASSERT_TRUE(localizer.SetLanguage("en"));
    const std::string store = "store";
    const std::string other = "other";
    EXPECT_EQ(localizer.GetText("Play"), "Play!");
    EXPECT_EQ(localizer.GetText(&store, "Play"), "Start");
    EXPECT_EQ(localizer.GetText(&other, "Play"), "Play") << "only by its own context";
    EXPECT_EQ(localizer.GetText("Absent"), "Absent");
    localizer.set_Missing([](const std::string*, const std::string& key) { return "?" + key; });
    localizer.set_Transform([](const std::string*, const std::string&, const std::string& text) { return "<" + text + ">"; });
    EXPECT_EQ(localizer.GetText("Absent"), "<?Absent>");
    localizer.set_Missing(nullptr);
    localizer.set_Transform(nullptr);
    EXPECT_EQ(localizer.GetText("Absent"), "Absent");
}

// Unregisters itself when told, and notes the calls.
class SelfRemovingListener : public game::ILanguageListener {
public:
    void OnLanguageChanged(const std::string& code) override {
        codes.push_back(code);
        LocalizationManager::Unregister(this);
    }
    std::vector<std::string> codes;
};

TEST_F(LocalizationTest, ALanguageChangeReachesListenersAndLocalizedTexts) {
    assets->WriteResource(LocalizationSettings::kConfigAssetName,
                          R"(<Localization version="2"><Sources><Source><Type>1</Type><BaseDir>Texts</BaseDir></Source></Sources></Localization>)");
    assets->Write("Resources/Texts/en.txt", Catalogue("Play"));
    assets->Write("Resources/Texts/fr.txt", Catalogue("Jouer"));
    LocalizationManager::set_Language("en");

    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* label = object->AddComponent<game::VromiText>();
    label->set_Text("Play");
    object->AddComponent<game::LocalizedText>();
    world->Step();
    EXPECT_EQ(label->get_Text(), "Play") << "the shown text became the key";

    auto once = std::make_shared<SelfRemovingListener>();
    auto dropped = std::make_shared<SelfRemovingListener>();
    LocalizationManager::Register(once);
    LocalizationManager::Register(dropped);
    dropped.reset();
    LocalizationManager::set_Language("fr");
    EXPECT_EQ(LocalizationManager::get_Default()->get_Language(), "fr");
    EXPECT_EQ(label->get_Text(), "Jouer");
    EXPECT_EQ(LocalizationManager::Translate("Play"), "Jouer");
    LocalizationManager::set_Language("en");
    EXPECT_EQ(once->codes, (std::vector<std::string>{"fr"})) << "it unregistered itself";
    EXPECT_EQ(label->get_Text(), "Play");

    engine::Object::Destroy(object);
    world->Step();
    LocalizationManager::set_Language("fr");  // a destroyed text is no longer asked
    EXPECT_EQ(LocalizationManager::Translate("Play"), "Jouer");
}

}  // namespace
