#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

// The data directory cannot be found, made or written; the message says which and why.
class DataDirectoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnvironment(const char* name);

// Where the game keeps its files: the --data-dir value if given, else $XDG_DATA_HOME/hearthold,
// else $HOME/.local/share/hearthold. An empty or relative XDG_DATA_HOME counts as unset, as the
// XDG base directory rules say. Throws DataDirectoryError when none of them is usable.
std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& flag,
                                           const EnvironmentLookup& environment = ProcessEnvironment);

// Creates the directory (and its parents) if missing and proves it can be written by creating
// and removing a probe file. Throws DataDirectoryError naming the path and the reason.
void PrepareDataDirectory(const std::filesystem::path& directory);

}  // namespace engine
