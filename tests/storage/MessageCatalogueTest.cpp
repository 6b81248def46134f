#include "storage/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "storage/Localizer.h"

namespace {

using game::CatalogueEntry;
using game::CatalogueLexer;
using game::CatalogueReader;

std::vector<CatalogueEntry> Read(const std::string& text) {
    std::istringstream stream(text);
    return CatalogueReader::ReadEntries(&stream).ToList();
}

std::string Write(const std::vector<CatalogueEntry>& entries) {
    std::ostringstream stream;
    game::CatalogueWriter writer(&stream);
    writer.WriteAll(entries);
    return stream.str();
}

void ExpectSameEntries(const std::vector<CatalogueEntry>& a, const std::vector<CatalogueEntry>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].ToString());
        EXPECT_EQ(a[i].translatorComment, b[i].translatorComment);
        EXPECT_EQ(a[i].extractedComment, b[i].extractedComment);
        EXPECT_EQ(a[i].reference, b[i].reference);
        EXPECT_EQ(a[i].context, b[i].context);
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].value, b[i].value);
    }
}

const char* const kFixture =
    "msgid \"\"\n"
    "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n"
    "# A note for translators\n"
    "#. from the menu code\n"
    "#: screens/Menu.cpp:12\n"
    "msgid \"Play\"\n"
    "msgstr \"Jouer\"\n"
    "\n"
    "#, fuzzy\n"
    "msgctxt \"store\"\n"
    "msgid \"Play\"\n"
    "msgstr \"Lancer\"\n"
    "\n"
    "msgid \"Three lines\"\n"
    "msgstr \"\"\n"
    "\"one\\n\"\n"
    "\"two\\n\"\n"
    "\"three\"\n"
    "\n"
    "msgid \"Escapes\"\n"
    "msgstr \"tab\\there \\\"quoted\\\" back\\\\slash\"\n"
    "\n"
    "#~ msgid \"Old\"\n"
    "#~ msgstr \"Vieux\"\n"
    "\n"
    "# stray comment before a blank line\n"
    "\n"
    "msgid \"Last\"\n"
    "msgstr \"Dernier\"\n"
    "# trailing comment\n";

TEST(MessageCatalogue, AFixtureReadsWritesAndReadsBackEqual) {
    const std::vector<CatalogueEntry> entries = Read(kFixture);
    ASSERT_EQ(entries.size(), 5u) << "header, obsolete entry and stray comments yield nothing";
    EXPECT_EQ(entries[0].translatorComment, "A note for translators");
    EXPECT_EQ(entries[0].extractedComment, "from the menu code");
    EXPECT_EQ(entries[0].reference, "screens/Menu.cpp:12");
    EXPECT_EQ(entries[0].value, "Jouer");
    EXPECT_EQ(entries[1].context, "store");
    EXPECT_FALSE(entries[1].translatorComment.has_value()) << "flag comments are ignored";
    EXPECT_EQ(entries[2].value, "one\ntwo\nthree");
    EXPECT_EQ(entries[3].value, "tab\there \"quoted\" back\\slash");
    EXPECT_EQ(entries[4].key, "Last");
    EXPECT_FALSE(entries[4].translatorComment.has_value());

    const std::string written = Write(entries);
    EXPECT_NE(written.find("msgstr \"\"\n\"one\\n\"\n\"two\\n\"\n\"three\"\n"), std::string::npos) << written;
    ExpectSameEntries(Read(written), entries);
}

TEST(MessageCatalogue, TheShippedCataloguesHoldTheTitleScreenTextsAfterTheirHeader) {
    struct Case {
        const char* language;
        const char* play;
        const char* store;
        const char* settings;
    };
    const Case cases[] = {{"en", "Play", "Store", "Settings"}, {"fr", "Jouer", "Boutique", "R\xC3\xA9glages"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string path = ShippedAssetsDir() + "/Resources/Text/Catalogues/" + c.language + ".txt";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const std::vector<CatalogueEntry> entries = CatalogueReader::ReadEntries(&file).ToList();
        // The header and the obsolete entry at the end are not read as entries.
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].context, "title screen");
        EXPECT_EQ(entries[0].key, "Play");
        EXPECT_EQ(entries[0].value, c.play);
        EXPECT_EQ(entries[0].translatorComment, "The title screen's buttons.");
        EXPECT_EQ(entries[0].extractedComment, "The title screen's first button: it starts the game.");
        EXPECT_EQ(entries[0].reference, "UI/TitleScreen PlayButton");
        const std::pair<const char*, const char*> plain[] = {{"Store", c.store}, {"Settings", c.settings}};
        for (std::size_t i = 0; i < std::size(plain); ++i) {
            EXPECT_EQ(entries[i + 1].context, std::nullopt);
            EXPECT_EQ(entries[i + 1].key, plain[i].first);
            EXPECT_EQ(entries[i + 1].value, plain[i].second);
            EXPECT_EQ(entries[i + 1].reference, std::string("UI/TitleScreen ") + plain[i].first + "Button");
        }

        file.clear();
        file.seekg(0);
        game::LocalizationCatalogue catalogue;
        ASSERT_TRUE(catalogue.Load(file, path));
        const std::string context = "title screen", play = "Play", options = "Options", store = "Store";
        const std::string* inContext = catalogue.GetText(&context, &play);
        ASSERT_NE(inContext, nullptr);
        EXPECT_EQ(*inContext, c.play);
        EXPECT_EQ(catalogue.GetText(&play), nullptr) << "the play button's text is found only in its context";
        EXPECT_EQ(catalogue.GetText(&options), nullptr) << "an obsolete entry gives no text";
        ASSERT_NE(catalogue.GetText(&store), nullptr);
        EXPECT_EQ(*catalogue.GetText(&store), c.store);
    }
}

TEST(MessageCatalogue, ObsoleteLinesArePassedOverAndTheCommentsBeforeThemStayWithTheNextEntry) {
    const std::vector<CatalogueEntry> entries = Read(
        "# kept for the next entry\n"
        "#~ msgid \"Old\"\n"
        "#~ msgstr \"Vieux\"\n"
        "#: screens/Menu.cpp:40\n"
        "msgid \"New\"\n"
        "msgstr \"Nouveau\"\n"
        "\n"
        "#~ msgid \"Gone\"\n"
        "\n"
        "msgid \"Alone\"\n"
        "msgstr \"Seul\"\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "New");
    EXPECT_EQ(entries[0].translatorComment, "kept for the next entry");
    EXPECT_EQ(entries[0].reference, "screens/Menu.cpp:40");
    EXPECT_EQ(entries[1].key, "Alone");
    EXPECT_FALSE(entries[1].translatorComment.has_value()) << "an obsolete line followed by a blank line ends there";
}

TEST(MessageCatalogue, SyntaxErrorsNameTheirLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"string ends at a line break", "msgid \"a\"\nmsgstr \"open\nmore\"\n", "line 2"},
        {"value missing", "msgid \"a\"\n\nmsgid \"b\"\n", "line 3"},
        {"crlf lines count once", "msgid \"a\"\r\nmsgstr \"b\"\r\n\r\nmsgid 12\r\n", "line 4"},
        {"number glued to letters", "msgid \"a\"\nmsgstr 12ab\n", "line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)Read(c.text);
            ADD_FAILURE() << "no error";
        } catch (const game::CatalogueParseException& error) {
            EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << error.what();
        }
    }
}

TEST(MessageCatalogue, AnOtherTokenIsNamedByItsCodeInAParseError) {
    // A comment where the value should stand is token 262, named by its code like a character.
    try {
        (void)Read("msgid \"a\"\n# note\nmsgstr \"b\"\n");
        ADD_FAILURE() << "no error";
    } catch (const game::CatalogueParseException& error) {
        EXPECT_NE(std::string(error.what()).find("but found character 262"), std::string::npos) << error.what();
    }
}

TEST(MessageCatalogue, ABackslashBeforeALineFeedJoinsTheLines) {
    const std::vector<CatalogueEntry> entries = Read("msgid \"a\"\nmsgstr \"first \\\nsecond\"\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, "first second");

    // The joined line feed still counts: an error after it names its own line.
    std::istringstream stream("msgid \"a\"\nmsgstr \"first \\\nsecond\"\n\nmsgid \"b\" oops\n");
    try {
        (void)CatalogueReader::ReadEntries(&stream).ToList();
        ADD_FAILURE() << "the stray word is a syntax error";
    } catch (const game::CatalogueParseException& error) {
        EXPECT_NE(std::string(error.what()).find("line 5"), std::string::npos) << error.what();
    }
}

TEST(MessageCatalogue, TheReaderParsesEachEntryWhenItIsAskedFor) {
    std::istringstream stream(
        "msgid \"\"\nmsgstr \"header\"\n\n"
        "msgid \"One\"\nmsgstr \"Un\"\n\n"
        "msgid \"Two\" oops\n");
    game::CatalogueEntrySequence entries = CatalogueReader::ReadEntries(&stream);
    auto it = entries.begin();
    ASSERT_NE(it, entries.end());
    EXPECT_EQ(it->key, "One") << "the header is skipped";
    EXPECT_THROW(++it, game::CatalogueParseException) << "the error surfaces at the step that meets it";
    EXPECT_THROW((void)entries.begin(), engine::InvalidOperationException) << "no second pass";

    game::CatalogueEntrySequence none = CatalogueReader::ReadEntries(nullptr);
    EXPECT_THROW((void)none.begin(), engine::ArgumentNullException);
}

TEST(MessageCatalogue, TheLexerCountsLinesAndColumns) {
    std::istringstream stream("msgid \"x\"\r\n\n  msgstr");
    CatalogueLexer lexer(&stream);
    EXPECT_EQ(lexer.NextToken(), CatalogueLexer::kKeyKeyword);
    EXPECT_EQ(lexer.NextToken(), CatalogueLexer::kString);
    EXPECT_EQ(lexer.get_Value(), "x");
    EXPECT_EQ(lexer.NextToken(), CatalogueLexer::kEndOfLine);
    EXPECT_EQ(lexer.NextToken(), CatalogueLexer::kEndOfLine);
    EXPECT_EQ(lexer.get_Line(), 3);
    EXPECT_EQ(lexer.NextToken(), CatalogueLexer::kValueKeyword);
    EXPECT_EQ(lexer.NextToken(), CatalogueLexer::kEndOfFile);
    EXPECT_THROW(CatalogueLexer(nullptr), engine::ArgumentNullException);
}

TEST(MessageCatalogue, AnUnderscoreIsASignOfItsOwnNotPartOfAWordOrNumber) {
    // A sign is handed to the parser and stays the current character.
    std::istringstream word("msgid_plural");
    CatalogueLexer words(&word);
    EXPECT_EQ(words.NextToken(), CatalogueLexer::kKeyKeyword);
    EXPECT_EQ(words.NextToken(), '_');
    EXPECT_EQ(words.NextToken(), '_');
    std::istringstream number("1_2");
    CatalogueLexer numbers(&number);
    EXPECT_EQ(numbers.NextToken(), CatalogueLexer::kNumber);
    EXPECT_EQ(numbers.get_Number(), 1);
    EXPECT_EQ(numbers.NextToken(), '_');

    // The parser then finds the sign where the key's string should start.
    std::istringstream plural("msgid_plural \"x\"\nmsgstr \"y\"\n");
    game::CatalogueParser parser(&plural);
    try {
        (void)parser.ReadEntry();
        ADD_FAILURE() << "no parse error";
    } catch (const game::CatalogueParseException& error) {
        EXPECT_NE(std::string(error.what()).find("character 95"), std::string::npos) << error.what();
    }
}

TEST(MessageCatalogue, TheWriterRefusesInvalidEntriesAndWritesOneHeader) {
    CatalogueEntry header;
    header.key = "";
    header.value = "again";
    CatalogueEntry invalid;
    invalid.key = "no value";
    CatalogueEntry contextEmpty;
    contextEmpty.context = "c";
    contextEmpty.key = "";
    contextEmpty.value = "v";
    std::ostringstream stream;
    game::CatalogueWriter writer(&stream);
    EXPECT_TRUE(writer.Write(header));
    EXPECT_THROW(writer.Write(invalid), engine::ArgumentException);
    EXPECT_THROW(writer.Write(contextEmpty), engine::ArgumentException);
    EXPECT_EQ(stream.str(), "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n");

    game::CatalogueEntryList list;
    EXPECT_FALSE(list.Add(&invalid));
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_TRUE(list.Add(&header));
    EXPECT_EQ(list.get_Items().size(), 1u);
}

TEST(MessageCatalogue, ClosingTheWriterClosesItsFileAndEndsWriting) {
    const TempDataFolder folder;
    const std::string path = (std::filesystem::path(folder.get_path()) / "fr.po").string();
    CatalogueEntry entry;
    entry.key = "PLAY";
    entry.value = "Jouer";
    std::ofstream file(path, std::ios::binary);
    game::CatalogueWriter writer(&file);
    writer.Write(entry);
    writer.Close();
    EXPECT_TRUE(writer.get_IsClosed());
    EXPECT_FALSE(file.is_open());
    std::ifstream in(path, std::ios::binary);
    const std::vector<CatalogueEntry> read = CatalogueReader::ReadEntries(&in).ToList();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].value, "Jouer");

    EXPECT_THROW(writer.Write(entry), engine::InvalidOperationException);
    EXPECT_THROW(writer.WriteAll({entry}), engine::InvalidOperationException);
    EXPECT_THROW(writer.Flush(), engine::InvalidOperationException);
    writer.Close();
    writer.Dispose();

    // Over a stream that is not a file, Dispose flushes and ends writing alike.
    std::ostringstream text;
    game::CatalogueWriter memory(&text);
    memory.Dispose();
    EXPECT_TRUE(memory.get_IsClosed());
    EXPECT_EQ(Read(text.str()).size(), 0u);
    EXPECT_THROW(memory.Write(entry), engine::InvalidOperationException);
}

}  // namespace
