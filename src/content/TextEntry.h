#pragma once

#include <string>

#include "content/ContentEntry.h"

namespace game {

// A catalogue entry of a text file: loading reads the whole local file.
// Loading never calls the loaded callbacks; callers read get_Text.
class TextEntry : public ContentEntry {
public:
    [[nodiscard]] std::string get_TypeLabel() const override { return "Text"; }
    // True when the file was read and is not empty; a failure drops the text.
    bool BeginLoad(LoadedCallback onLoaded) override;
    bool Release(bool unloadAll) override;

    // The loaded text; null when none is loaded.
    [[nodiscard]] const std::string* get_Text() const { return std::any_cast<std::string>(&get_Asset()); }
    void set_Text(std::string text) { set_Asset(std::move(text)); }
};

}  // namespace game
