/*
 * Checks how scene JSON becomes a tree of object and component records, and how that tree is
 * written back. Good documents are parsed and then compared field by field or through ToJson,
 * which leaves out members at their defaults, so the expected JSON must leave them out too. Bad
 * documents must throw a FormatException whose text names the file and, where there is one, the
 * path of objects down to the fault. Most tests are tables of cases run in a loop, each traced by
 * its name.
 */
#include "engine/SceneDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/AssetBytes.h"
#include "engine/Exceptions.h"

TEST(SceneDocument, ParsesObjectsComponentsAndChildrenWithDefaults) {
    // The first object sets most members and the second none, so between them they show both the
    // values read and the defaults.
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
    // A component written without an id reads as 0, which cannot clash with a given id, as those
    // must be positive.
    EXPECT_EQ(root.components[1].id, 0);
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, "Muzzle");
    EXPECT_FALSE(root.children[0].active);

    // An empty JSON object is a valid entry: it gets the default name, tag and layer.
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
    // The JSON values are compared, not the text, so spacing and the order of members do not
    // matter. Object B has no id, tag or layer here, so writing out its defaults would fail the
    // comparison.
    EXPECT_EQ(document.ToJson(), nlohmann::json::parse(text));
    EXPECT_EQ(engine::SceneDocument::Parse(document.ToJson().dump(), "b.json").ToJson(), document.ToJson());
}

TEST(SceneDocument, MalformedDocumentsFailNamingTheFileAndTheObject) {
    struct Case {
        const char* name;
        const char* text;
        // A part of the expected error text, so a row can check just the piece that matters to it.
        const char* message;
    };
    // Some rows sit on an edge. 1e999 overflows a double, so the file is refused as invalid JSON
    // although "scale" is no scene member. 18446744073709551615 is a valid JSON number but too
    // large for a signed 64-bit id. Layer 3.0 is refused because it is written as a fraction,
    // whatever its value. In the last row the fault must be laid to B alone, so the path must have
    // dropped A and its component by then.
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
        {"document an array", R"([{"objects": []}])", "must be a JSON object with an \"objects\" array"},
        {"objects an object", R"({"objects": {}})", "must be a JSON object with an \"objects\" array"},
        {"object a list", R"({"objects": [[]]})", "every entry of \"objects\" and \"children\" must be a JSON object"},
        {"component a list", R"({"objects": [{"name": "A", "components": [[]]}]})",
         "object 'A': every component must be a JSON object"},
        {"id past the integer range", R"({"objects": [{"id": 18446744073709551615}]})",
         "\"id\" must be a positive integer"},
        {"layer as a fraction", R"({"objects": [{"name": "A", "layer": 3.0}]})", "\"layer\" must be an integer"},
        {"empty component type", R"({"objects": [{"name": "A", "components": [{"type": ""}]}]})",
         "object 'A': every component needs a \"type\""},
        {"name not a string", R"({"objects": [{"name": null}]})", "\"name\" must be a string"},
        {"enabled not a boolean", R"({"objects": [{"name": "A", "components": [{"type": "X", "enabled": "no"}]}]})",
         "object 'A', component X: \"enabled\" must be true or false"},
        {"fault after a good object",
         R"({"objects": [{"name": "A", "components": [{"type": "X", "fields": {"f": {"g": [1]}}}]},
                         {"name": "B", "tag": 7}]})",
         "object 'B': \"tag\" must be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)engine::SceneDocument::Parse(c.text, "Scenes/Bad.json");
            // Reached only if Parse returned. It records the failure without leaving the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "no exception";
        } catch (const engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(SceneDocument, LoadOfAMissingFileIsAnIOException) {
    // A file that cannot be opened is reported as a different exception type from one whose
    // content is bad.
    EXPECT_THROW((void)engine::SceneDocument::Load("/nonexistent/Scenes/None.json"), engine::IOException);
}

TEST(SceneDocument, NestingBeyondTheLimitIsRefusedNamingTheDocument) {
    // The rows build their depth from this constant, but the expected message below spells out
    // 100, so the two must change together.
    const int limit = engine::SceneDocument::kMaxDepth;
    // Nests arrays inside a field value, where there are no objects to count: 5000 levels that the
    // limit on JSON nesting has to catch, not the one on objects.
    std::string deepFields = R"({"objects": [{"components": [{"type": "X", "fields": {"a": )";
    deepFields += std::string(5000, '[') + std::string(5000, ']') + "}}]}]}";
    struct Case {
        const char* name;
        // A string rather than a pointer, because these texts are built at run time and the case
        // must own them.
        std::string text;
        const char* message;  // empty: the document parses
    };
    // Two limits are at work. One object level too many still passes the JSON nesting check and
    // gets the message that names an object; far deeper input is stopped by the nesting check,
    // whose message names just the file. The last row has 5000 brackets inside a name, which must
    // not count as nesting.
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
            // Parsing succeeded, so the row must be one that expects no message.
            EXPECT_STREQ(c.message, "") << "parsed";
            ASSERT_EQ(document.objects.size(), 1u);
            int depth = 1;
            // Follows the first child down from the top object, counting levels, to show that no
            // level was lost in a document at the limit.
            for (const engine::GameObjectRecord* at = &document.objects[0]; !at->children.empty();
                 at = &at->children[0])
                ++depth;
            // The row with brackets in a name has no "children" in its text, so its depth is 1;
            // the other row that parses reaches the full limit.
            EXPECT_EQ(depth, c.text.find("children") == std::string::npos ? 1 : limit);
        } catch (const engine::FormatException& error) {
            // Needed before the search: an empty message is found in any text, so a row that
            // should parse would otherwise pass when it throws.
            ASSERT_STRNE(c.message, "") << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(SceneDocument, AFaultDeepInTheTreeNamesEveryObjectAboveIt) {
    // Component Y takes id 3, already held by C, the object it belongs to. Objects and components
    // share one set of ids, so this is a clash.
    const char* text = R"({"objects": [{"id": 1, "name": "A", "children": [{"name": "B", "children": [
        {"id": 3, "name": "C", "components": [{"id": 4, "type": "X"}, {"id": 3, "type": "Y"}]}]}]}]})";
    try {
        (void)engine::SceneDocument::Parse(text, "Scenes/Bad.json");
        ADD_FAILURE() << "no exception";
    } catch (const engine::FormatException& error) {
        // Compares the whole message, unlike the tables. Objects with an id show it and B, which
        // has none, shows its name alone; the path is given both for the fault and for the first
        // holder of the id.
        EXPECT_STREQ(error.what(),
                     "'Scenes/Bad.json', object 'A' (id 1)/object 'B'/object 'C' (id 3), component Y: id 3 is already "
                     "used by object 'A' (id 1)/object 'B'/object 'C' (id 3)");
    }
}

TEST(SceneDocument, MembersItDoesNotReadAreIgnoredAndARepeatedMemberKeepsItsLastValue) {
    struct Case {
        const char* name;
        const char* text;
        // Name is written even when it was not given, so unnamed objects appear here as
        // "GameObject".
        const char* expected;  // the document written back
    };
    // The unknown members hold a numeric type and a negative id, which would be errors if they
    // were read. For repeated members the last value replaces the earlier one: the second
    // "components" list leaves only Y, not X and Y. Ids must be checked for clashes after that,
    // since B is first given A's id 1 and then 2. The largest id is the top of the signed 64-bit
    // range.
    const Case cases[] = {
        {"unknown members at every level, holding what looks like scene members",
         R"({"version": [1, {"objects": 2}], "objects": [{"name": "A", "extra": {"components": [{"type": 3}]},
             "note": null, "components": [{"type": "X", "spare": [[{}], {"id": -1}], "fields": {"f": 1}}],
             "children": [{"name": "B", "more": [true, "x", 2.5]}]}], "tail": "objects"})",
         R"({"objects": [{"name": "A", "components": [{"type": "X", "fields": {"f": 1}}],
             "children": [{"name": "B"}]}]})"},
        {"field values of every kind", R"({"objects": [{"components": [{"type": "X", "fields":
             {"n": null, "t": true, "i": -7, "u": 18446744073709551615, "d": 0.25, "s": "caf\u00e9 \"q\"",
              "e": {}, "l": [], "nest": [[1, [2, {"k": [3]}]], {"a": {"b": {}}}]}}]}]})",
         R"({"objects": [{"name": "GameObject", "components": [{"type": "X", "fields":
             {"n": null, "t": true, "i": -7, "u": 18446744073709551615, "d": 0.25, "s": "caf\u00e9 \"q\"",
              "e": {}, "l": [], "nest": [[1, [2, {"k": [3]}]], {"a": {"b": {}}}]}}]}]})"},
        {"a repeated field", R"({"objects": [{"components": [{"type": "X", "fields": {"a": 1, "b": [2], "a": {"c": 3}}}]}]})",
         R"({"objects": [{"name": "GameObject", "components": [{"type": "X", "fields": {"a": {"c": 3}, "b": [2]}}]}]})"},
        {"a repeated name", R"({"objects": [{"name": "A", "layer": 2, "name": "B"}]})",
         R"({"objects": [{"name": "B", "layer": 2}]})"},
        {"a repeated id that a later value replaces",
         R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B", "id": 2}]})",
         R"({"objects": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}]})"},
        {"repeated components", R"({"objects": [{"components": [{"type": "X"}], "components": [{"type": "Y", "id": 9}]}]})",
         R"({"objects": [{"name": "GameObject", "components": [{"id": 9, "type": "Y"}]}]})"},
        {"repeated objects", R"({"objects": [{"name": "A"}], "objects": [{"name": "B"}, {"name": "C"}]})",
         R"({"objects": [{"name": "B"}, {"name": "C"}]})"},
        {"the largest id", R"({"objects": [{"id": 9223372036854775807, "name": "A"}]})",
         R"({"objects": [{"id": 9223372036854775807, "name": "A"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::SceneDocument::Parse(c.text, "Scenes/Extra.json").ToJson(), nlohmann::json::parse(c.expected));
    }
}

TEST(SceneDocument, RecordsOfALargeDocumentMatchItsJsonInOrder) {
    // Several hundred objects in a tree three deep, written as the document writes
    // itself (members at their defaults left out).
    nlohmann::json objects = nlohmann::json::array();
    std::int64_t id = 1;
    // Each root uses 16 ids: one for itself and three for each of its five children (the child and
    // its two components). The leaves have none. Root r therefore has id 1 + 16r.
    for (int r = 0; r < 40; ++r) {
        nlohmann::json root = {{"id", id++}, {"name", "R" + std::to_string(r)}};
        // Layers run from 0 to 31, so the remainder keeps r in range. Roots 0 and 32 come out at
        // 0, the default, and must leave the member out to match what ToJson writes.
        if (r % 32 != 0) root["layer"] = r % 32;
        nlohmann::json children = nlohmann::json::array();
        for (int c = 0; c < 5; ++c) {
            nlohmann::json child = {{"id", id++}, {"name", "C" + std::to_string(c)}, {"tag", "T" + std::to_string(c)}};
            if (c % 2 == 1) child["active"] = false;
            // The counter has already moved past the child, so its id is one less.
            const std::int64_t childId = id - 1;
            // Built first but placed second in the list, so it takes id + 1 and leaves id to the
            // transform.
            nlohmann::json mover = {{"id", id + 1}, {"type", "X.Mover"},
                                    {"fields", {{"target", {{"ref", childId}}}, {"path", {{1, 2}, {3, 4}}}}}};
            if (c == 3) mover["enabled"] = false;
            child["components"] = {{{"id", id}, {"type", "engine.Transform"},
                                    {"fields", {{"localPosition", {c, r, 0.5 * c}}}}},
                                   std::move(mover)};
            id += 2;
            // The inner braces make an object from the name and its value, the outer ones a list
            // holding that one object.
            child["children"] = {{{"name", "Leaf"}}};
            children.push_back(std::move(child));
        }
        root["children"] = std::move(children);
        objects.push_back(std::move(root));
    }
    const nlohmann::json text = {{"objects", objects}};
    const engine::SceneDocument document = engine::SceneDocument::Parse(text.dump(), "Scenes/Large.json");
    ASSERT_EQ(document.objects.size(), 40u);
    // Child 3 is the one that is both inactive (odd index) and has its mover disabled. Its id is 1
    // + 16 * 17 + 1 + 3 * 3 = 283, and the mover's "ref" must hold the same number.
    const engine::GameObjectRecord& child = document.objects[17].children[3];
    EXPECT_FALSE(child.active);
    EXPECT_EQ(child.tag, "T3");
    ASSERT_EQ(child.components.size(), 2u);
    EXPECT_EQ(child.components[1].type, "X.Mover");
    EXPECT_FALSE(child.components[1].enabled);
    EXPECT_EQ(child.components[1].fields["target"]["ref"], child.id);
    EXPECT_EQ(child.children.at(0).name, "Leaf");
    // Lists compare in order, so this also checks that objects, children and components keep their
    // places.
    EXPECT_EQ(document.ToJson(), text);
}
