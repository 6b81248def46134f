/*
 * Tests the path of a translated text from configuration to screen. The configuration lists text
 * sources, a localizer loads a language's catalogue from them, and the static manager passes
 * lookups and language changes on to listeners and text components. Lookups use a key and an
 * optional context, and they end at the key itself when nothing is found. Because the manager and
 * its settings outlive a single test, the fixture resets them before and after each one. Tests
 * that need a configuration write it before they first use the manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/Engine.h"
#include "engine/GUIText.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "storage/LocalizationManager.h"
#include "storage/LocalizationSettings.h"
#include "storage/LocalizedString.h"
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
    // The name is noted before the search, so misses are recorded too. A null result means that
    // the source has no such file, and a returned stream holds its own copy of the text.
    std::unique_ptr<std::istream> Open(const std::string& fileName) override {
        asked.push_back(fileName);
        for (const auto& [name, text] : files)
            if (name == fileName) return std::make_unique<std::istringstream>(text);
        return nullptr;
    }
    // Kept in the order given, which one test relies on when it removes the English file by
    // erasing the first entry.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> asked;
};

// Builds a small PO catalogue with one entry for "Play" and, if a second text is given, another
// for the same key in the context "store". The texts are inserted without escaping, so they must
// not contain quotes or backslashes.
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
    // Takes things down in the reverse order of their creation. The manager is reset while the
    // engine still exists, and the engine goes before the asset folder it reads from.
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
        int errors = 0;  // each naming the configuration
    };
    // In version 2 each source keeps its own folder, and repeated sources are kept. In version 1
    // the folder at the top replaces that of every type 1 source, so "ignored" becomes "Root",
    // while type 3 keeps "own". A refused version or broken XML leaves no sources and logs one
    // error.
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
         {}, "", 1},
        {"not xml", "<Localization", {}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are read once and then kept, and so is the loaded asset. Both have to be
        // dropped, or the next case would see the configuration of the one before.
        LocalizationManager::Reset();
        assets->WriteResource(LocalizationSettings::kConfigAssetName, c.xml);
        assets->ForgetLoaded();
        LogCapture log;
        const LocalizationSettings& settings = LocalizationSettings::get_Instance();
        std::vector<std::pair<int, std::string>> sources;
        for (const auto& info : settings.sources) sources.emplace_back(info.Type, info.BaseDir);
        EXPECT_EQ(sources, c.sources);
        EXPECT_EQ(settings.editorLocale, c.locale);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors) << log.Dump();
        if (c.errors != 0) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "Resources/LocalizationConfig"));
        }
    }
}

TEST_F(LocalizationTest, SavedSettingsReadBackAsVersionTwo) {
    LocalizationSettings settings;
    settings.sources = {{1, "Texts"}, {4, "Bundled"}};
    settings.editorLocale = "fr";
    std::stringstream stream;
    settings.Save(stream);
    // Saving writes version 2, in which every source has its own folder. Looking at str() does not
    // move the read position, so Load still begins at the start.
    EXPECT_NE(stream.str().find("version=\"2\""), std::string::npos) << stream.str();
    LocalizationSettings read;
    read.Load(stream);
    ASSERT_EQ(read.sources.size(), 2u);
    EXPECT_EQ(read.sources[1].Type, 4);
    EXPECT_EQ(read.sources[1].BaseDir, "Bundled");
    EXPECT_EQ(read.editorLocale, "fr");
    // Type 2 cannot be made into a source, and asking for it throws instead of returning null.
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
    // Adding the same source again has no effect, so the count is 3 and, as the list of questions
    // below shows, this source is asked once for each file.
    composite.Add(first);
    composite.Add(second);
    composite.Add(std::make_shared<game::ResourcesTextSource>("Texts\\Sub"));
    EXPECT_EQ(composite.get_Count(), 3);
    std::unique_ptr<std::istream> stream = composite.Open("de.po");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "second");
    // The resources source turns the backslash into a folder separator and looks for "fr" without
    // its extension, which finds Resources/Texts/Sub/fr.txt.
    stream = composite.Open("fr.po");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "from resources");
    EXPECT_EQ(composite.Open("it.po"), nullptr);
    // The first source is asked even for "de.po", which the second one supplies: the search
    // follows the order of adding and goes on after a null.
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
    // The requested code is kept although the texts are English, so get_Language does not tell
    // whether a catalogue for that language was found.
    EXPECT_EQ(localizer.get_Language(), "it");
    EXPECT_EQ(localizer.GetText("Play"), "Play (en)");
    {
        LogCapture log;
        // The file exists but cannot be parsed. The result is still true because English loads,
        // and one error gives the file name and the line.
        EXPECT_TRUE(localizer.SetLanguage("de")) << "an unparsable file falls back too";
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "'de.po'")) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "line 1")) << log.Dump();
    }
    EXPECT_TRUE(localizer.SetLanguage("zh-HK"));
    // Hong Kong Chinese has no file of its own here and uses the traditional Chinese one. Unlike
    // the fallback to English, this also changes the reported code.
    EXPECT_EQ(localizer.get_Language(), "zh-Hant");
    EXPECT_EQ(localizer.GetText("Play"), "Hant");

    // Removes "en.po", the first entry. Now neither the language nor its fallback can be loaded,
    // so SetLanguage fails and must leave both the code and the texts as they were.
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
    // An entry without a context does not stand in for a missing one: the result is the key "Play"
    // and not the translated "Play!".
    EXPECT_EQ(localizer.GetText(&other, "Play"), "Play") << "only by its own context";
    EXPECT_EQ(localizer.GetText("Absent"), "Absent");
    localizer.set_Missing([](const std::string*, const std::string& key) { return "?" + key; });
    localizer.set_Transform([](const std::string*, const std::string&, const std::string& text) { return "<" + text + ">"; });
    // The hook for missing texts runs first and gives "?Absent"; the transform then wraps that
    // result. Setting either hook to null brings back the plain behaviour.
    EXPECT_EQ(localizer.GetText("Absent"), "<?Absent>");
    localizer.set_Missing(nullptr);
    localizer.set_Transform(nullptr);
    EXPECT_EQ(localizer.GetText("Absent"), "Absent");
}

// Unregisters itself when told, and notes the calls.
class SelfRemovingListener : public game::ILanguageListener {
public:
    // Unregistering from inside the call changes the list of listeners during a notification, so
    // the manager has to cope with that while it goes through them.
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
    // No key is set, so the component takes the label's text as its key when the engine steps.
    // That text therefore has to be in place before the Step.
    object->AddComponent<game::LocalizedText>();
    world->Step();
    EXPECT_EQ(label->get_Text(), "Play") << "the shown text became the key";

    auto once = std::make_shared<SelfRemovingListener>();
    auto dropped = std::make_shared<SelfRemovingListener>();
    LocalizationManager::Register(once);
    LocalizationManager::Register(dropped);
    // The test gives up its only pointer without unregistering. The language change must still get
    // through to the other listener and the label.
    dropped.reset();
    LocalizationManager::set_Language("fr");
    EXPECT_EQ(LocalizationManager::get_Default()->get_Language(), "fr");
    // The label changes within set_Language itself; no Step is needed in between.
    EXPECT_EQ(label->get_Text(), "Jouer");
    EXPECT_EQ(LocalizationManager::Translate("Play"), "Jouer");
    LocalizationManager::set_Language("en");
    EXPECT_EQ(once->codes, (std::vector<std::string>{"fr"})) << "it unregistered itself";
    EXPECT_EQ(label->get_Text(), "Play");

    // Destruction is carried out by the next Step. After that the label pointer is no longer
    // valid, so the last check asks the manager and not the label.
    engine::Object::Destroy(object);
    world->Step();
    LocalizationManager::set_Language("fr");  // a destroyed text is no longer asked
    EXPECT_EQ(LocalizationManager::Translate("Play"), "Jouer");
}

TEST_F(LocalizationTest, ALocalizedTextFindsAnyComponentWithATextProperty) {
    assets->WriteResource(LocalizationSettings::kConfigAssetName,
                          R"(<Localization version="2"><Sources><Source><Type>1</Type><BaseDir>Texts</BaseDir></Source></Sources></Localization>)");
    assets->Write("Resources/Texts/fr.txt", Catalogue("Jouer", "Acheter"));
    LocalizationManager::set_Language("fr");

    engine::GameObject* object = engine::GameObject::Create("Caption");
    // The engine's own text component names its property `text` and VromiText names it `Text`; a
    // LocalizedText works with either.
    auto* caption = object->AddComponent<engine::GUIText>();
    caption->set_text("Play");
    object->AddComponent<game::LocalizedText>();
    world->Step();
    EXPECT_EQ(caption->get_text(), "Jouer") << "the engine text showed its own text as the key";
    EXPECT_EQ(LocalizationManager::TranslateFormat("store", "Play", {}), "Acheter");
    // The key has no translation, so the key itself serves as the format, and {0} is replaced by
    // 3.
    EXPECT_EQ(LocalizationManager::TranslateFormat("store", "Won {0}", {game::FormatArg(3)}), "Won 3");

    // A component without such a property is passed over, and without any the text shows nothing.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // There is no component here that could show the text. The Step must pass all the same, and
    // the key must survive it.
    auto* text = bare->AddComponent<game::LocalizedText>();
    text->SetKey("Play");
    world->Step();
    EXPECT_EQ(text->get_Key(), "Play");
}

TEST_F(LocalizationTest, APrefabSetsTheKeyAndContextOfALocalizedText) {
    assets->WriteResource(LocalizationSettings::kConfigAssetName,
                          R"(<Localization version="2"><Sources><Source><Type>1</Type><BaseDir>Texts</BaseDir></Source></Sources></Localization>)");
    assets->Write("Resources/Texts/fr.txt", Catalogue("Jouer", "Acheter"));
    LocalizationManager::set_Language("fr");
    // Both children show a text that is not a key. Because the prefab sets the key, the component
    // must use that and not adopt the shown text as it does when no key is given.
    assets->Write("Resources/UI/Labels.prefab.json", R"({"objects": [
        {"id": 1, "name": "Labels", "components": [], "children": [
          {"id": 2, "name": "InStore", "components": [{"id": 3, "type": "VromiText", "fields": {"text": "shown"}},
              {"id": 4, "type": "LocalizedText", "fields": {"context": "store", "key": "Play"}}]},
          {"id": 5, "name": "Plain", "components": [{"id": 6, "type": "VromiText", "fields": {"text": "shown"}},
              {"id": 7, "type": "LocalizedText", "fields": {"key": "Play"}}]}]}]})");
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("UI/Labels");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* labels = engine::Object::Instantiate(prefab);
    world->Step();
    struct Case {
        const char* child;
        const char* shown;
        std::optional<std::string> context;
    };
    // The same key gives two texts: "Acheter" in the store context and "Jouer" without one. A
    // context missing from the prefab stays unset and does not become an empty string.
    const Case cases[] = {{"InStore", "Acheter", "store"}, {"Plain", "Jouer", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        engine::Transform* child = labels->get_transform()->Find(c.child);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetComponent<game::VromiText>()->get_Text(), c.shown);
        EXPECT_EQ(child->GetComponent<game::LocalizedText>()->get_Key(), "Play");
        EXPECT_EQ(child->GetComponent<game::LocalizedText>()->get_Context(), c.context);
    }
}

TEST_F(LocalizationTest, ABundleSourceReadsTextAssetsUnderItsFolderUntilTheBundleGoes) {
    const std::string path = assets->get_path() + "/texts.bundle";
    // The same name is stored at the root and under "Texts" with different contents, so the text
    // that comes back shows which folder was searched.
    engine::AssetBundleWriter::Write(path,
                                     {{"Texts/fr", "engine.TextAsset", Catalogue("Jouer")},
                                      {"fr", "engine.TextAsset", Catalogue("Racine")}},
                                     false);
    engine::AssetBundle* bundle = engine::AssetBundle::CreateFromFile(path);
    ASSERT_NE(bundle, nullptr);
    game::AssetBundleTextSource source(bundle);
    EXPECT_EQ(source.get_Folder(), "");
    auto read = [&source](const std::string& name) {
        std::unique_ptr<std::istream> stream = source.Open(name);
        if (stream == nullptr) return std::string("<none>");
        return std::string(std::istreambuf_iterator<char>(*stream), {});
    };
    EXPECT_EQ(read("fr.po"), Catalogue("Racine"));
    source.set_Folder("Texts");
    EXPECT_EQ(read("fr.po"), Catalogue("Jouer"));
    source.set_Folder("Other\\Deeper");
    EXPECT_EQ(read("fr.po"), "<none>");
    source.set_Folder("Texts");
    EXPECT_EQ(read("de.po"), "<none>");

    // A Localizer takes shared ownership of its source, so a second source is made on the same
    // bundle. Each source has its own folder setting.
    auto shared = std::make_shared<game::AssetBundleTextSource>(bundle);
    shared->set_Folder("Texts");
    Localizer localizer(shared);
    ASSERT_TRUE(localizer.SetLanguage("fr"));
    EXPECT_EQ(localizer.GetText("Play"), "Jouer");

    bundle->Unload(true);
    // The folder is still "Texts", where this name was found before, so the miss comes from
    // unloading alone. The source must notice that its bundle is gone and not read from it.
    EXPECT_EQ(read("fr.po"), "<none>");
}

TEST_F(LocalizationTest, ALocalizedStringWritesItsSetValuesAndReadsAttributesChildrenAndText) {
    game::LocalizedString full("store", "Play");
    full.set_Comment("the start button");
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("Label");
    full.WriteXml(element);
    std::ostringstream written;
    // Raw format without a declaration puts the element on a single line, so the whole output can
    // be compared, including the order of the attributes.
    document.save(written, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(written.str(), R"(<Label context="store" key="Play" comment="the start button"/>)");
    game::LocalizedString readBack;
    readBack.ReadXml(element);
    EXPECT_EQ(readBack, full);

    pugi::xml_document bare;
    pugi::xml_node empty = bare.append_child("Label");
    game::LocalizedString("").WriteXml(empty);
    EXPECT_EQ(empty.first_attribute(), pugi::xml_attribute()) << "nothing set, nothing written";

    struct Case {
        const char* xml;
        std::optional<std::string> context, key, comment;
    };
    // An attribute wins over a child element, and a child element over later ones of the same
    // name. Text directly inside the element serves as the key only when nothing else gives one,
    // as with "Play" in the fourth case. Unknown elements are passed over, and empty attributes
    // count as not set.
    const Case cases[] = {
        {R"(<L key="a" key="b"/>)", std::nullopt, "a", std::nullopt},
        {R"(<L context="c"><key>k</key><key>x</key><comment>n</comment><other>o</other></L>)", "c", "k", "n"},
        {R"(<L key="a"><key>b</key>text</L>)", std::nullopt, "a", std::nullopt},
        {R"(<L comment="n">Play<context>menu</context></L>)", "menu", "Play", "n"},
        {R"(<L key="" context=""/>)", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        pugi::xml_document parsed;
        ASSERT_TRUE(parsed.load_string(c.xml));
        // Starts with old values so that reading has to clear what the XML does not mention. In
        // the first case the context "old" must be gone afterwards.
        game::LocalizedString value("old", "stale");
        value.ReadXml(parsed.first_child());
        EXPECT_EQ(value.get_Context(), c.context);
        EXPECT_EQ(value.get_Key(), c.key);
        EXPECT_EQ(value.get_Comment(), c.comment);
    }
    EXPECT_EQ(game::LocalizedString::GetSchema(), nullptr);
}

TEST_F(LocalizationTest, ALocalizedStringTranslatesThroughTheManagerWithItsContext) {
    auto source = std::make_shared<MapSource>();
    source->files = {{"fr.po", Catalogue("Jouer", "Acheter")}};
    auto localizer = std::make_shared<Localizer>(source);
    ASSERT_TRUE(localizer->SetLanguage("fr"));
    // Installs a ready localizer, so no configuration or asset files are needed. The reset in
    // TearDown takes it out again.
    LocalizationManager::set_Default(localizer);
    EXPECT_EQ(game::LocalizedString("Play").Translate(), "Jouer");
    EXPECT_EQ(game::LocalizedString("store", "Play").Translate(), "Acheter");
    EXPECT_EQ(game::LocalizedString("", "Play").Translate(), "Jouer") << "an empty context is none";
    // Without a key there is nothing to look up, and the result is an empty text.
    EXPECT_EQ(game::LocalizedString().Translate(), "");
}

}  // namespace
