/*
 * The level check comes before the filters, so a refused level costs no filter call, and a level
 * equal to the threshold passes; Render looks up LogManager's default at each call made without a
 * layout.
 */
#include "core/AppenderBase.h"

#include "core/ILogLayout.h"
#include "core/LogEvent.h"
#include "core/LogManager.h"
#include "engine/Exceptions.h"

namespace game {

void AppenderBase::DoAppend(const LogEvent& event) {
    if (event.level < threshold) return;
    if (!filters.Accept(event)) return;
    Append(event);
}

std::string AppenderBase::Render(const LogEvent& event) const {
    if (layout != nullptr) return layout->Format(event);
    const std::shared_ptr<ILogLayout> fallback = LogManager::get_DefaultLayout();
    if (fallback == nullptr)
        throw engine::InvalidOperationException("an appender without a layout needs LogManager's default layout");
    return fallback->Format(event);
}

}  // namespace game
