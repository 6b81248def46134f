/*
 * Runs one data-asset command per call: the command word picks an operation, which prints its
 * findings and returns the exit status. Run sets the operand limits and parses before anything is
 * dispatched, so the commands index their operands without testing. Documents are read whole as
 * bytes and handed to DataAssetReader, while the load command goes through GameDatabase inside a
 * temporary engine. Dump and LoadAll collect log messages in a vector while the reader or the
 * engine works, and print them only after the capture has ended.
 */
#include "gamedata/DataAssetTool.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <system_error>

#include <unistd.h>

#include "content/ContentLoader.h"
#include "core/CommandLine.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/GameDatabase.h"

namespace game {

namespace {

// Status 2 of the usage text has no constant here: a bad command line leaves Run's callback as a
// UsageError, not as a return value.
constexpr int kDone = 0;
constexpr int kProblems = 1;

// The name must equal the registered full name exactly, case included. A failed lookup has already
// written its message, so callers only return kProblems on null.
const engine::TypeInfo* FindRecordClass(std::string_view name, std::ostream& err) {
    for (const engine::TypeInfo* type : DataAssetReader::RecordClasses())
        if (type->get_FullName() == name) return type;
    err << "datatool: '" << name << "' is no data-asset class; `datatool classes` lists them.\n";
    return nullptr;
}

// Binary mode hands the reader the file's bytes unchanged. An empty file succeeds with empty
// bytes; a file that does not open leaves `bytes` as it was.
bool ReadBytes(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// While it lives, the log stays off the console and every message above plain
// log lines is collected.
class ProblemCapture {
public:
    // The console state is saved before it is switched off, so the destructor puts back what was
    // there instead of forcing it on. The listener holds a reference to `problems`, so that vector
    // must outlive the capture.
    explicit ProblemCapture(std::vector<engine::LogMessage>& problems) : console(engine::Debug::IsConsoleEnabled()) {
        engine::Debug::SetConsoleEnabled(false);
        listener = engine::Debug::AddListener([&problems](const engine::LogMessage& message) {
            if (message.type != engine::LogType::Log) problems.push_back(message);
        });
    }
    // Also runs when an exception unwinds the scope, so a failed read cannot leave the console off
    // or a listener pointing at a dead vector.
    ~ProblemCapture() {
        engine::Debug::RemoveListener(listener);
        engine::Debug::SetConsoleEnabled(console);
    }
    // A copy would remove the same listener a second time.
    ProblemCapture(const ProblemCapture&) = delete;
    ProblemCapture& operator=(const ProblemCapture&) = delete;

private:
    bool console;
    int listener = 0;
};

// Cell text: no line breaks, so that a row stays one line.
std::string OneLine(std::string text) {
    std::string line;
    for (char c : text) {
        // A line feed becomes the two characters backslash and n, while a carriage return or tab
        // becomes one blank. A Windows line end in a text thus shows as a blank followed by \n.
        if (c == '\n')
            line += "\\n";
        else if (c == '\r' || c == '\t')
            line += ' ';
        else
            line += c;
    }
    return line;
}

// Declared ahead because CellText and NestedText call each other for objects nested in objects.
std::string CellText(const engine::FieldType& type, const void* storage);

// A nested object as {field=value; ...} over its registered fields.
std::string NestedText(const engine::TypeInfo& type, const void* instance) {
    std::string text = "{";
    bool first = true;
    // Gives text such as {a=1; b=[3 items]}. The recursion ends because a class held by value
    // cannot contain itself and lists are shown by their count alone.
    for (const engine::FieldInfo* field : type.GetFields()) {
        if (!first) text += "; ";
        first = false;
        text += field->get_Name() + "=" + CellText(field->get_Type(), field->Address(instance, type));
    }
    return text + "}";
}

std::string CellText(const engine::FieldType& type, const void* storage) {
    // IsNestedObjectType is true of lists too, so the kind is tested as well. A struct with a text
    // form, such as a text key, falls through to ValueText, and a value without text becomes an
    // empty cell.
    if (type.kind == engine::FieldKind::Struct && DataAssetReader::IsNestedObjectType(type) && type.Type() != nullptr)
        return NestedText(*type.Type(), storage);
    if (type.kind == engine::FieldKind::List) return "[" + std::to_string(type.list.size(storage)) + " items]";
    return OneLine(DataAssetReader::ValueText(type, storage).value_or(""));
}

// Registered fields with the root class's first, each class in declaration order.
std::vector<const engine::FieldInfo*> ColumnsOf(const engine::TypeInfo& type) {
    // The walk goes from the class up to its root and is then read backwards: for C derived from B
    // derived from A the chain is C, B, A and the columns come out as A's, B's, then C's.
    std::vector<const engine::TypeInfo*> chain;
    for (const engine::TypeInfo* t = &type; t != nullptr; t = t->get_Base()) chain.push_back(t);
    std::vector<const engine::FieldInfo*> columns;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const engine::FieldInfo& field : (*it)->GetOwnFields()) columns.push_back(&field);
    return columns;
}

}  // namespace

std::string DataAssetTool::Usage() {
    return "usage:\n"
           "  datatool classes                        list the data-asset classes\n"
           "  datatool empty <Class> <out.xml>        write a document with one record of defaults\n"
           "  datatool schema <Class> <out.xsd>       write the XML schema of a class\n"
           "  datatool validate <file-or-folder>...   check documents (folders: every *.xml below)\n"
           "  datatool dump <file.xml>                print a document's records as a table\n"
           "  datatool load <assets-folder>           run the whole game-data load and print every table\n"
           "  datatool --help                         show this text\n"
           "\n"
           "Exit status: 0 on success, 1 when a document or the load has problems, 2 for a bad command line.\n";
}

int DataAssetTool::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return CommandLine::Run("datatool", Usage(), arguments, out, err, [&] {
        const std::vector<std::string> ordered = CommandLine::CommandFirst(arguments);
        const std::string& command = ordered[0];
        // Operands of each command: at least, at most.
        std::size_t least = 1;
        // One operand exactly is the default and serves dump and load.
        std::size_t most = 1;
        if (command == "classes")
            least = most = 0;
        else if (command == "empty" || command == "schema")
            least = most = 2;
        else if (command == "validate")
            most = ordered.size();
        else if (command != "dump" && command != "load")
            throw UsageError("unknown command '" + command + "'");
        CommandLine line;
        line.Operands(least, most);
        // Parsing starts at index 1, past the command word.
        line.Parse(ordered, 1);
        const std::vector<std::string>& operands = line.get_Operands();
        // Only the commands themselves are inside this try. A UsageError thrown above passes it
        // and reaches CommandLine::Run, while a std::exception from a command becomes status 1
        // with the command named.
        try {
            if (command == "classes") return ListClasses(out);
            if (command == "empty") return WriteEmpty(operands[0], operands[1], out, err);
            if (command == "schema") return WriteSchema(operands[0], operands[1], out, err);
            if (command == "validate")
                return Validate(std::vector<std::filesystem::path>(operands.begin(), operands.end()), out, err);
            if (command == "dump") return Dump(operands[0], out, err);
            // Only load is left here, since unknown words were refused above.
            return LoadAll(operands[0], out, err);
        } catch (const std::exception& exception) {
            err << "datatool: " << command << " failed: " << exception.what() << "\n";
            return kProblems;
        }
    });
}

int DataAssetTool::ListClasses(std::ostream& out) {
    for (const engine::TypeInfo* type : DataAssetReader::RecordClasses()) out << type->get_FullName() << "\n";
    return kDone;
}

int DataAssetTool::WriteEmpty(std::string_view className, const std::filesystem::path& path, std::ostream& out,
                              std::ostream& err) {
    const engine::TypeInfo* type = FindRecordClass(className, err);
    if (type == nullptr) return kProblems;
    // RecordClasses lists only classes that can be created, so CreateInstance is not given one it
    // would throw for. The single record keeps the values its constructor set. A write that fails
    // throws, so the "wrote" line appears only for a finished file.
    DataAssetReader::WriteFile(*type, RecordList{DataAssetReader::CreateInstance(*type)}, path);
    out << "wrote " << path.string() << "\n";
    return kDone;
}

int DataAssetTool::WriteSchema(std::string_view className, const std::filesystem::path& path, std::ostream& out,
                               std::ostream& err) {
    const engine::TypeInfo* type = FindRecordClass(className, err);
    if (type == nullptr) return kProblems;
    DataAssetReader::WriteSchemaFile(*type, path);
    out << "wrote " << path.string() << "\n";
    return kDone;
}

int DataAssetTool::Validate(const std::vector<std::filesystem::path>& paths, std::ostream& out, std::ostream& err) {
    std::vector<std::filesystem::path> files;
    int problems = 0;
    for (const std::filesystem::path& path : paths) {
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            std::vector<std::filesystem::path> found;
            for (auto it = std::filesystem::recursive_directory_iterator(path, error);
                 !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
                if (it->is_regular_file() && it->path().extension() == ".xml") found.push_back(it->path());
            // Directory order is unspecified; sorting within each folder keeps the report stable
            // while the arguments stay in the order given.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (std::filesystem::is_regular_file(path, error)) {
            files.push_back(path);
        } else {
            err << "Error: " << path.string() << ": no such file or folder\n";
            // A missing path counts as a problem but does not stop the run, so the remaining paths
            // are still checked.
            ++problems;
        }
    }
    // Nothing removes duplicates: a file given by name and again through its folder is checked and
    // counted twice.
    for (const std::filesystem::path& file : files) {
        std::string bytes;
        if (!ReadBytes(file, bytes)) {
            err << "Error: " << file.string() << ": cannot be read\n";
            ++problems;
            continue;
        }
        for (const std::string& problem : DataAssetReader::Validate(bytes, file.string())) {
            out << problem << "\n";
            ++problems;
        }
    }
    // Unreadable files count as documents, missing paths do not. With a valid a.xml and an absent
    // b.xml this prints "1 document, 1 problem" and the status is 1. An empty folder gives no
    // documents, no problems and success.
    out << files.size() << (files.size() == 1 ? " document, " : " documents, ") << problems
        << (problems == 1 ? " problem" : " problems") << "\n";
    return problems == 0 ? kDone : kProblems;
}

int DataAssetTool::Dump(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    std::string bytes;
    if (!ReadBytes(path, bytes)) {
        err << "Error: " << path.string() << ": cannot be read\n";
        return kProblems;
    }
    const engine::TypeInfo* type = DataAssetReader::ReadHeader(bytes);
    if (type == nullptr) {
        err << "Error: " << path.string() << ": no record class (not XML, or an unknown root element)\n";
        return kProblems;
    }
    // The document's values as read, without the records' post-load step. What
    // the reader reports goes to `err`; an error (a malformed document, a value
    // that does not read) fails the dump after the table of what was read.
    RecordList records;
    std::vector<engine::LogMessage> problems;
    {
        // The block ends the capture before the messages are printed, and `problems` is declared
        // outside it so that they survive.
        const ProblemCapture capture(problems);
        DataAssetReader::ReadObjects(*type, bytes, {}, records, path.string());
    }
    bool failed = false;
    for (const engine::LogMessage& problem : problems) {
        err << engine::Debug::FormatConsoleLine(problem) << "\n";
        // Warnings are printed without failing the dump; anything more severe sets status 1. Plain
        // log lines were never collected.
        failed |= problem.type != engine::LogType::Warning;
    }

    const std::vector<const engine::FieldInfo*> columns = ColumnsOf(*type);
    std::vector<std::vector<std::string>> rows;
    // Row 0 holds the column names, so they take part in the widths; the records start at row 1.
    rows.emplace_back();
    for (const engine::FieldInfo* field : columns) rows.back().push_back(field->get_Name());
    for (const auto& record : records) {
        const auto& held = *record;
        const engine::TypeInfo* actual = engine::TypeRegistry::Find(std::type_index(typeid(held)));
        // Records may be of a class derived from the document's. The cast to void* gives the start
        // of the whole object, which matches `actual`, and Upcast moves from there to the `type`
        // part that Address expects.
        const void* instance = actual->Upcast(dynamic_cast<void*>(record.get()), *type);
        rows.emplace_back();
        for (const engine::FieldInfo* field : columns)
            rows.back().push_back(CellText(field->get_Type(), field->Address(instance, *type)));
    }
    std::vector<std::size_t> widths(columns.size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    auto print = [&](const std::vector<std::string>& row) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += " | ";
            line += row[i];
            // The subtraction cannot wrap, because each width is the largest size in its column,
            // header included. The last cell is not padded, so lines carry no trailing blanks.
            if (i + 1 < row.size()) line.append(widths[i] - row[i].size(), ' ');
        }
        out << line << "\n";
    };
    out << type->get_FullName() << ": " << records.size() << (records.size() == 1 ? " record" : " records") << "\n";
    print(rows.front());
    std::string rule;
    // The joint is as wide as the " | " between cells. Widths 2 and 5 give ---+------, with the
    // plus under the bar.
    for (std::size_t i = 0; i < widths.size(); ++i) rule += (i > 0 ? "-+-" : "") + std::string(widths[i], '-');
    out << rule << "\n";
    for (std::size_t r = 1; r < rows.size(); ++r) print(rows[r]);
    return failed ? kProblems : kDone;
}

}  // namespace game

namespace game {

int DataAssetTool::LoadAll(const std::filesystem::path& assetsFolder, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!std::filesystem::is_directory(assetsFolder / "Resources", error)) {
        err << "datatool: " << assetsFolder.string() << " is no assets folder (it has no Resources folder)\n";
        return kProblems;
    }
    // The load writes nothing, but the application wants a data folder: a throw-away one.
    const std::filesystem::path dataFolder =
        std::filesystem::temp_directory_path() / ("datatool-" + std::to_string(::getpid()));
    // The process id in the name keeps two runs at the same time from sharing, and deleting, one
    // folder.
    std::filesystem::create_directories(dataFolder, error);

    std::vector<engine::LogMessage> problems;
    std::optional<ProblemCapture> capture;
    // Held in an optional so that it can be ended by hand below. It outlasts the try block, so
    // messages logged while the engine shuts down are collected too.
    capture.emplace(problems);
    std::vector<GameDatabase::TableSummary> tables;
    std::vector<std::string> missing;
    bool loaded = false;
    try {
        // The assets path is made absolute, so it no longer depends on the working directory.
        engine::Application::Configure({dataFolder.string(), std::filesystem::absolute(assetsFolder).string(), {}, {}, {}});
        engine::Resources::UnloadAll();
        engine::Engine engine;
        ContentLoader::Initialize();
        GameDatabase::ResetInstance();
        GameDatabase& database = GameDatabase::get_Instance();
        database.LoadAllTables();
        loaded = database.get_IsLoaded();
        // The results go into variables declared outside the try, because the database is reset
        // and the engine destroyed before they are printed. After an exception they keep what was
        // set so far, with `loaded` false unless it was already read.
        tables = database.GetTableSummaries();
        missing = database.get_MissingTables();
        GameDatabase::ResetInstance();
    } catch (const std::exception& exception) {
        // An exception joins the collected messages, so it is printed and counted like them.
        problems.push_back({engine::LogType::Exception, engine::Debug::DescribeException(exception), {}, {}, false});
    }
    capture.reset();
    // Runs after the engine is gone. A failure to delete goes into `error` and does not change the
    // status.
    std::filesystem::remove_all(dataFolder, error);

    std::size_t width = 0;
    for (const auto& table : tables) width = std::max(width, table.name.size());
    // Counts line up two blanks after the longest name: with Item and Quest the width is 5, so
    // Item gets 3 blanks and Quest 2.
    for (const auto& table : tables)
        out << table.name << std::string(width + 2 - table.name.size(), ' ')
            << (table.loaded ? std::to_string(table.count) : std::string("absent")) << "\n";
    for (const engine::LogMessage& problem : problems) err << engine::Debug::FormatConsoleLine(problem) << "\n";
    // Stricter than Dump: a single warning makes the load unsound and the status 1, as does a
    // required table left empty.
    const bool sound = loaded && missing.empty() && problems.empty();
    out << (sound ? "game data loaded with no problem\n"
                  : "game data load: " + std::to_string(problems.size()) + " problem(s)" +
                        (missing.empty() ? std::string() : ", " + std::to_string(missing.size()) + " required table(s) empty") +
                        "\n");
    return sound ? kDone : kProblems;
}

}  // namespace game
