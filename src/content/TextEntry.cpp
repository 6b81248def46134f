#include "content/TextEntry.h"

#include <fstream>
#include <sstream>

namespace game {

bool TextEntry::BeginLoad(LoadedCallback onLoaded) {
    if (!ContentEntry::BeginLoad(std::move(onLoaded))) return false;
    // The loaded callbacks are never raised for texts: the base keeps none of them.
    loadedCallbacks.clear();
    std::ifstream file(get_LocalPath(), std::ios::binary);
    std::ostringstream text;
    if (!file || !(text << file.rdbuf()) || text.str().empty()) {
        set_Asset({});
        return false;
    }
    set_Text(text.str());
    return true;
}

bool TextEntry::Release(bool unloadAll) {
    if (!ContentEntry::Release(unloadAll)) return false;
    set_Asset({});
    return true;
}

}  // namespace game
