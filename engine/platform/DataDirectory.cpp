/*
 * Chooses the directory for the game's files and checks that it can be used. ResolveDataDirectory
 * only works out a path from the flag or the environment, without touching the disk;
 * PrepareDataDirectory then creates that directory and tries a write in it. Both report failure by
 * throwing DataDirectoryError.
 */
#include "engine/platform/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// Added to the environment's base directories only; a --data-dir value is used as it stands.
constexpr const char* kAppFolder = "hearthold";

std::optional<std::string> NonEmpty(const EnvironmentLookup& environment, const char* name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty())
        return std::nullopt;
    return value;
}

[[noreturn]] void Fail(const std::filesystem::path& directory, const std::string& what,
                       const std::error_code& error) {
    throw DataDirectoryError("data directory " + directory.string() + ": " + what + ": " + error.message());
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    // Copied because a later change to the environment may invalidate the pointer getenv returned.
    return std::string(value);
}

std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& flag,
                                           const EnvironmentLookup& environment) {
    if (flag) {
        // An empty flag is an error rather than a fall-through, so a directory asked for
        // explicitly is not silently replaced by a default.
        if (flag->empty())
            throw DataDirectoryError("--data-dir needs a directory");
        return std::filesystem::path(*flag);
    }
    if (const std::optional<std::string> dataHome = NonEmpty(environment, "XDG_DATA_HOME")) {
        const std::filesystem::path base(*dataHome);
        if (base.is_absolute())
            return base / kAppFolder;
    }
    if (const std::optional<std::string> home = NonEmpty(environment, "HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
    }
    throw DataDirectoryError("no data directory: give --data-dir, or set XDG_DATA_HOME or HOME");
}

void PrepareDataDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        Fail(directory, "cannot be created", error);
    if (!std::filesystem::is_directory(directory, error)) {
        // The query can succeed and simply find something else there, leaving error clear; the
        // substitute code gives the message a reason.
        Fail(directory, "is not a directory",
             error ? error : std::make_error_code(std::errc::not_a_directory));
    }

    // Permission bits alone do not say whether a write will succeed (read-only mounts, root, quotas):
    // only a real write does. O_EXCL so that an existing file of that name is never touched.
    const std::filesystem::path probe = directory / (".write-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        Fail(directory, "cannot be written", std::error_code(errno, std::generic_category()));
    // A full disk is no reason to refuse the directory: the store says so while the game runs.
    const bool written = ::write(fd, "x", 1) == 1 || errno == ENOSPC || errno == EDQUOT;
    // Saved at once, since close and remove may overwrite errno before it is reported.
    const int writeError = errno;
    ::close(fd);
    // Removal comes before the write result is judged, so a failed write does not skip the
    // clean-up.
    std::filesystem::remove(probe, error);
    if (!written)
        Fail(directory, "cannot be written", std::error_code(writeError, std::generic_category()));
    if (error)
        Fail(directory, "a probe file cannot be removed", error);
}

}  // namespace engine
