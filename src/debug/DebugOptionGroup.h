#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DebugOption;
struct CultureInfo;

// A page of debug options. It refers to its options without owning them: an
// option leaves its page when destroyed, and a destroyed page detaches every
// option whose page it is (listed, removed or cleared alike), so neither side
// is left pointing at the other once gone. An option is on one page at a time:
// adding it to another page takes it off the first. A page also keeps preset lines, "name=value", and
// applies them to every option added to it; only the root page loads them.
// Main thread only.
class DebugOptionGroup {
public:
    // The text asset under Resources that holds the presets (Resources/DebugPresets.txt;
    // none ships, so a shipped run has no presets).
    static constexpr const char* kPresetResourceName = "DebugPresets";

    DebugOptionGroup() = default;
    ~DebugOptionGroup();
    DebugOptionGroup(const DebugOptionGroup&) = delete;
    DebugOptionGroup& operator=(const DebugOptionGroup&) = delete;

    // The shared root page, created on first access; options made without a page join it.
    [[nodiscard]] static DebugOptionGroup& get_Default();

    // options
    // Appends the option (its page becomes this one), applies the preset lines
    // to it and marks the page for sorting when it sorts by name.
    void Add(DebugOption& option);
    void Remove(DebugOption& option);
    // Empties the page (the preset lines stay); the options stay alive, belonging to no list.
    void Clear();
    [[nodiscard]] int get_Count() const { return static_cast<int>(options.size()); }
    // The option at `index` in [0, Count), after sorting the page by name
    // (locale order, case-sensitive) when an option was added since the last sort.
    [[nodiscard]] DebugOption& GetOption(int index);

    // ordering
    // True when created: the page presents its options ordered by name.
    bool sortByName = true;
    [[nodiscard]] bool get_NeedsSort() const { return needsSort; }

    // presets
    // Reads the preset asset (kPresetResourceName) through engine::Resources:
    // a missing or empty asset changes nothing.
    void LoadPresets();
    // Reads preset lines from a file's bytes (UTF-8, or UTF-16/UTF-32 by their
    // byte-order mark; LF, CR or CR LF breaks). A line "name=value" (exactly one
    // '=') is kept; when an option of that exact name is on the page its value
    // becomes the number, clamped, without callback. A value that does not parse,
    // on a line whose option exists, stops reading there (that line is neither
    // applied nor kept) with a warning to DebugPresetLog, so that the lines it
    // drops do not go unnoticed; other lines are ignored. Numbers are read in
    // the game's culture (TextLocale::get_Culture): see ParsePresetNumber.
    void LoadPresets(const std::vector<std::uint8_t>& bytes);
    // Sets the option (just added to this page) from every kept line that names
    // it, in order: the last parsable line wins; no callback is called.
    void ApplyPresets(DebugOption& option);
    [[nodiscard]] const std::vector<std::string>& get_PresetLines() const { return presetLines; }

    // A preset value in the game's culture (TextLocale::get_Culture).
    [[nodiscard]] static bool ParsePresetNumber(std::string_view text, float& result);
    // A preset value in `culture`: optional surrounding white space, optional
    // sign, digits with an optional fraction after the culture's decimal
    // separator and an optional exponent; the group separator only between
    // groups of three integer digits ("1,000" in en-US, "1.000" in de-DE).
    // False for anything else, for a result outside float's range and for
    // non-finite values, so en-US refuses "0,5" instead of reading 5 and
    // de-DE reads it as one half.
    [[nodiscard]] static bool ParsePresetNumber(std::string_view text, float& result, const CultureInfo& culture);

private:
    [[nodiscard]] DebugOption* FindOption(std::string_view name) const;

    friend class DebugOption;
    // Called by a destroyed option, and by Add when an option changes page.
    void Forget(DebugOption& option);

    bool needsSort = false;
    std::vector<DebugOption*> options;
    // Every option whose page this is, listed or not: detached when the page goes.
    std::vector<DebugOption*> members;
    std::vector<std::string> presetLines;
};

}  // namespace game
