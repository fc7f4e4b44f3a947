#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named actions a developer console offers (give money, skip a step). The game owns one and
// registers into it; the console lists them and runs the one picked.
class DebugActions {
public:
    using Action = std::function<void()>;

    // A name registered again keeps its place in the list and takes the new action.
    void Register(std::string name, Action action);
    // False when no action has that name.
    bool Run(std::string_view name) const;
    // The names in the order they were first registered, as a console lists them.
    std::vector<std::string> All() const;

private:
    struct Entry {
        std::string name;
        Action action;
    };

    std::vector<Entry> entries_;  ///< a handful: a scan beats a map
};

}  // namespace engine
