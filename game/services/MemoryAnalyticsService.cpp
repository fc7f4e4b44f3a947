/*
 * Records analytics events in a growing list and answers queries by copying out matching names in
 * sending order, duplicates included.
 */
#include "game/services/MemoryAnalyticsService.h"

namespace game {

void MemoryAnalyticsService::DesignEvent(std::string_view name, float value) {
    // The name is copied because the caller's view may not outlive the call.
    events_.push_back({std::string(name), value});
}

std::vector<std::string> MemoryAnalyticsService::names() const {
    return NamesStartingWith("");
}

std::vector<std::string> MemoryAnalyticsService::NamesStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const DesignEventRecord& event : events_) {
        if (event.name.starts_with(prefix))
            found.push_back(event.name);
    }
    return found;
}

}  // namespace game
