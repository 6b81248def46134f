/*
 * Checks the XML form of SerializableDictionary: its exact text, the order of its pairs, and what
 * reading accepts or refuses. Write and Read wrap the pugixml document handling for the simple
 * cases; tests that need the surrounding document or an exception call ReadXml directly. A
 * duplicate key and a wrong structure fail with different exception types.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "content/SerializableDictionary.h"
#include "engine/Exceptions.h"

namespace {

using Dictionary = game::SerializableDictionary<std::string, std::int32_t>;

// Raw format without a declaration adds no line breaks, indentation or header, so tests can
// compare the whole output as one string.
std::string Write(const Dictionary& dictionary) {
    pugi::xml_document document;
    dictionary.WriteXml(document.append_child(Dictionary::RootElement));
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

Dictionary Read(const std::string& xml) {
    pugi::xml_document document;
    // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(document.load_string(xml.c_str()));
    Dictionary dictionary;
    dictionary.ReadXml(document.document_element());
    return dictionary;
}

TEST(SerializableDictionary, WritesItemsInInsertionOrderAndReadsThemBack) {
    Dictionary dictionary;
    dictionary.Add("zeta", 3);
    dictionary.Add("alpha", -1);
    // Setting an existing key changes its value but not its place: "zeta" is still written first,
    // now with 4, and the order is not alphabetical either.
    dictionary.Set("zeta", 4);
    const std::string xml = Write(dictionary);
    EXPECT_EQ(xml,
              "<SerializableDictionary>"
              "<item><key><string>zeta</string></key><value><int>4</int></value></item>"
              "<item><key><string>alpha</string></key><value><int>-1</int></value></item>"
              "</SerializableDictionary>");
    const Dictionary read = Read(xml);
    ASSERT_EQ(read.get_Count(), 2u);
    EXPECT_EQ(read.begin()->first, "zeta");
    EXPECT_EQ(read.At("alpha"), -1);
    EXPECT_EQ(Write(read), xml);
}

TEST(SerializableDictionary, AnEmptyElementReadsAsAnEmptyDictionary) {
    EXPECT_EQ(Read("<SerializableDictionary/>").get_Count(), 0u);
    EXPECT_EQ(Write(Dictionary()), "<SerializableDictionary/>");
    // start and end tags without items, also with only blanks and a comment between
    for (const char* xml : {"<SerializableDictionary></SerializableDictionary>",
                            "<SerializableDictionary>\n  <!-- none -->\n</SerializableDictionary>"}) {
        SCOPED_TRACE(xml);
        // By default pugixml drops comments and text made only of blanks, so both documents reach
        // ReadXml as an element without children.
        EXPECT_EQ(Read(xml).get_Count(), 0u);
    }
    EXPECT_EQ(Write(Dictionary(8)), "<SerializableDictionary/>") << "a capacity adds no entries";
    EXPECT_EQ(Dictionary::GetSchema(), nullptr);
}

TEST(SerializableDictionary, ReadingStopsAtTheDictionarysOwnElement) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<Holder><SerializableDictionary><item><key><string>a</string></key><value><int>1</int></value></item>"
        "</SerializableDictionary><After>next</After></Holder>"));
    Dictionary dictionary;
    // ReadXml gets the inner element, not the holder, and must take only that element's items; the
    // sibling After is neither read as an item nor altered.
    dictionary.ReadXml(document.child("Holder").child("SerializableDictionary"));
    EXPECT_EQ(dictionary.get_Count(), 1u);
    EXPECT_STREQ(document.child("Holder").child("After").text().as_string(), "next");
}

TEST(SerializableDictionary, ADuplicateKeyFailsAndKeepsThePairsBeforeIt) {
    pugi::xml_document document;
    ASSERT_TRUE(
        document.load_string("<d><item><key><string>a</string></key><value><int>1</int></value></item>"
                             "<item><key><string>a</string></key><value><int>2</int></value></item></d>"));
    Dictionary dictionary;
    EXPECT_THROW(dictionary.ReadXml(document.document_element()), engine::ArgumentException);
    // Pairs are added one by one as they are read, and a failure does not undo them: a=1 is
    // already in when the second "a" throws, and its value is not overwritten by 2.
    EXPECT_EQ(dictionary.get_Count(), 1u);
    EXPECT_EQ(dictionary.At("a"), 1);
}

TEST(SerializableDictionary, ElementsOfOtherNamesOrOrderAreRefused) {
    // In order: an item under another name, value before key, a key of the wrong type, a missing
    // value, and text that is no integer.
    const char* documents[] = {
        "<d><entry><key><string>a</string></key><value><int>1</int></value></entry></d>",
        "<d><item><value><int>1</int></value><key><string>a</string></key></item></d>",
        "<d><item><key><int>1</int></key><value><int>1</int></value></item></d>",
        "<d><item><key><string>a</string></key></item></d>",
        "<d><item><key><string>a</string></key><value><int>one</int></value></item></d>",
    };
    for (const char* xml : documents) {
        SCOPED_TRACE(xml);
        pugi::xml_document document;
        // Each document is well-formed XML and must load, so the refusal below comes from ReadXml
        // and not from the parser.
        ASSERT_TRUE(document.load_string(xml));
        Dictionary dictionary;
        EXPECT_THROW(dictionary.ReadXml(document.document_element()), engine::FormatException);
    }
}

}  // namespace
