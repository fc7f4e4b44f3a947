/*
 * Stores callbacks in a vector searched by exact name; Register looks before it appends, so a name
 * occurs at most once and Run can stop at the first match.
 */
#include "engine/platform/DebugActions.h"

#include <algorithm>
#include <utility>

namespace engine {

void DebugActions::Register(std::string name, Action action) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.name == name; });
    if (found != entries_.end()) {
        found->action = std::move(action);
        return;
    }
    entries_.push_back({std::move(name), std::move(action)});
}

bool DebugActions::Run(std::string_view name) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& entry) { return entry.name == name; });
    // A name registered with an empty function counts as not found, because calling an empty
    // std::function would throw std::bad_function_call.
    if (found == entries_.end() || !found->action)
        return false;
    // A copy: the action may register or replace actions while it runs.
    const Action action = found->action;
    action();
    return true;
}

std::vector<std::string> DebugActions::All() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_)
        names.push_back(entry.name);
    return names;
}

}  // namespace engine
