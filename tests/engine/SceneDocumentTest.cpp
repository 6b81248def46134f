#include "engine/SceneDocument.h"

#include <gtest/gtest.h>

#include <string>

#include "common/AssetBytes.h"
#include "engine/Exceptions.h"

TEST(SceneDocument, ParsesObjectsComponentsAndChildrenWithDefaults) {
    const engine::SceneDocument document = engine::SceneDocument::Parse(R"({"objects": [
        {"id": 1, "name": "Root", "layer": 8, "tag": "Player",
         "components": [{"id": 2, "type": "engine.Transform", "fields": {"localPosition": [0, 1, 0]}},
                        {"type": "Game.Spawner", "enabled": false}],
         "children": [{"name": "Muzzle", "active": false}]},
        {}]})",
                                                                        "Scenes/Test.json");
    ASSERT_EQ(document.objects.size(), 2u);
    const engine::GameObjectRecord& root = document.objects[0];
    EXPECT_EQ(root.id, 1);
    EXPECT_EQ(root.name, "Root");
    EXPECT_TRUE(root.active);
    EXPECT_EQ(root.layer, 8);
    EXPECT_EQ(root.tag, "Player");
    ASSERT_EQ(root.components.size(), 2u);
    EXPECT_EQ(root.components[0].id, 2);
    EXPECT_EQ(root.components[0].fields, nlohmann::json::parse(R"({"localPosition": [0, 1, 0]})"));
    EXPECT_EQ(root.components[1].type, "Game.Spawner");
    EXPECT_FALSE(root.components[1].enabled);
    EXPECT_EQ(root.components[1].id, 0);
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, "Muzzle");
    EXPECT_FALSE(root.children[0].active);

    const engine::GameObjectRecord& empty = document.objects[1];
    EXPECT_EQ(empty.name, "GameObject");
    EXPECT_EQ(empty.tag, "Untagged");
    EXPECT_EQ(empty.layer, 0);
    EXPECT_EQ(document.get_source(), "Scenes/Test.json");
}

TEST(SceneDocument, ToJsonParsesBackToTheSameDocument) {
    const char* text = R"({"objects": [{"id": 4, "name": "A", "active": false, "layer": 3, "tag": "T",
        "components": [{"id": 5, "type": "X.Y", "enabled": false, "fields": {"a": {"ref": 4}}}],
        "children": [{"name": "B", "children": [{"id": 6, "name": "C"}]}]}]})";
    const engine::SceneDocument document = engine::SceneDocument::Parse(text, "a.json");
    EXPECT_EQ(document.ToJson(), nlohmann::json::parse(text));
    EXPECT_EQ(engine::SceneDocument::Parse(document.ToJson().dump(), "b.json").ToJson(), document.ToJson());
}

TEST(SceneDocument, MalformedDocumentsFailNamingTheFileAndTheObject) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", R"({"objects": [)", "'Scenes/Bad.json' is not valid JSON"},
        {"number out of range", R"({"objects": [], "scale": 1e999})", "'Scenes/Bad.json' is not valid JSON"},
        {"no objects", R"({"things": []})", "'Scenes/Bad.json' must be a JSON object with an \"objects\" array"},
        {"object not an object", R"({"objects": [3]})", "every entry of \"objects\""},
        {"duplicate object id", R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})",
         "'Scenes/Bad.json', object 'B' (id 1): id 1 is already used by object 'A' (id 1)"},
        {"component id used by an object",
         R"({"objects": [{"id": 1, "name": "A", "children": [{"name": "B", "components": [{"id": 1, "type": "X"}]}]}]})",
         "object 'A' (id 1)/object 'B', component X: id 1 is already used"},
        {"bad id", R"({"objects": [{"id": "1", "name": "A"}]})", "\"id\" must be a positive integer"},
        {"negative id", R"({"objects": [{"id": -2}]})", "\"id\" must be a positive integer"},
        {"bad active", R"({"objects": [{"name": "A", "active": 1}]})", "object 'A': \"active\" must be true or false"},
        {"bad layer", R"({"objects": [{"name": "A", "layer": 32}]})", "\"layer\" must be an integer from 0 to 31"},
        {"component without type", R"({"objects": [{"name": "A", "components": [{"id": 2}]}]})",
         "object 'A': every component needs a \"type\""},
        {"fields not an object", R"({"objects": [{"name": "A", "components": [{"type": "X", "fields": []}]}]})",
         "object 'A', component X: \"fields\" must be a JSON object"},
        {"children not an array", R"({"objects": [{"name": "A", "children": {}}]})", "\"children\" must be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)engine::SceneDocument::Parse(c.text, "Scenes/Bad.json");
            ADD_FAILURE() << "no exception";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(SceneDocument, LoadOfAMissingFileIsAnIOException) {
    EXPECT_THROW((void)engine::SceneDocument::Load("/nonexistent/Scenes/None.json"), engine::IOException);
}

TEST(SceneDocument, NestingBeyondTheLimitIsRefusedNamingTheDocument) {
    const int limit = engine::SceneDocument::kMaxDepth;
    std::string deepFields = R"({"objects": [{"components": [{"type": "X", "fields": {"a": )";
    deepFields += std::string(5000, '[') + std::string(5000, ']') + "}}]}]}";
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // empty: the document parses
    };
    const Case cases[] = {
        {"at the limit", NestedObjectsJson(limit), ""},
        {"one level more", NestedObjectsJson(limit + 1),
         "'Scenes/Deep.json': objects are nested more than 100 levels deep (below object 'Top')"},
        {"half a megabyte of nesting", NestedObjectsJson(20000), "'Scenes/Deep.json' nests its JSON more than"},
        {"deep field values", deepFields, "'Scenes/Deep.json' nests its JSON more than"},
        {"brackets inside strings do not count", R"({"objects": [{"name": ")" + std::string(5000, '[') + R"("}]})",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const engine::SceneDocument document = engine::SceneDocument::Parse(c.text, "Scenes/Deep.json");
            EXPECT_STREQ(c.message, "") << "parsed";
            ASSERT_EQ(document.objects.size(), 1u);
            int depth = 1;
            for (const engine::GameObjectRecord* at = &document.objects[0]; !at->children.empty();
                 at = &at->children[0])
                ++depth;
            EXPECT_EQ(depth, c.text.find("children") == std::string::npos ? 1 : limit);
        } catch (const engine::FormatException& error) {
            ASSERT_STRNE(c.message, "") << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(SceneDocument, AFaultDeepInTheTreeNamesEveryObjectAboveIt) {
    const char* text = R"({"objects": [{"id": 1, "name": "A", "children": [{"name": "B", "children": [
        {"id": 3, "name": "C", "components": [{"id": 4, "type": "X"}, {"id": 3, "type": "Y"}]}]}]}]})";
    try {
        (void)engine::SceneDocument::Parse(text, "Scenes/Bad.json");
        ADD_FAILURE() << "no exception";
    } catch (const engine::FormatException& error) {
        EXPECT_STREQ(error.what(),
                     "'Scenes/Bad.json', object 'A' (id 1)/object 'B'/object 'C' (id 3), component Y: id 3 is already "
                     "used by object 'A' (id 1)/object 'B'/object 'C' (id 3)");
    }
}
