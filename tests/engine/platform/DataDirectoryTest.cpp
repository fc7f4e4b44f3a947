/*
 * Checks how the data directory is chosen and then how it is made ready on disk. Choosing is
 * tested without touching the real environment, because the lookup is passed in as a function.
 * Preparing is tested on real files inside a scratch directory that is removed when the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/DataDirectory.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace engine {
namespace {

TEST(ResolveDataDirectory, TakesTheFlagThenXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> flag;
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME, while a relative one is passed over and HOME is
    // used. The flag is taken as given, relative or not, with no application folder appended.
    const Case cases[] = {
        {"saves/here", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "saves/here"},
        {std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ann"}}, "/xdg/hearthold"},
        {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/hearthold"},
        {std::nullopt,
         {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/ann"}},
         "/home/ann/.local/share/hearthold"},
        {std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/hearthold"},
    };
    for (const Case& c : cases) {
        // Keeps an unset variable (no value) apart from one that is set, whatever it holds.
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        EXPECT_EQ(ResolveDataDirectory(c.flag, lookup), std::filesystem::path(c.expected));
    }
}

TEST(ResolveDataDirectory, FailsWithNothingToGoOn) {
    const auto nothingSet = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_THROW(ResolveDataDirectory(std::nullopt, nothingSet), DataDirectoryError);
    // Having a flag is not enough: one holding a default-constructed string must still end in the
    // error.
    EXPECT_THROW(ResolveDataDirectory(std::string(), nothingSet), DataDirectoryError);
}

TEST(PrepareDataDirectory, CreatesMissingParentsAndLeavesOnlyWhatWasThere) {
    ScratchDirectory scratch;
    const std::filesystem::path nested = scratch / "a" / "b" / "hearthold";
    PrepareDataDirectory(nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // Preparing may not leave any file of its own behind, such as one written to try the directory
    // out.
    EXPECT_TRUE(std::filesystem::is_empty(nested));

    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // second call.
    std::ofstream(nested / "prefs.sqlite3") << "kept";
    PrepareDataDirectory(nested);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(nested), std::filesystem::directory_iterator()), 1);
}

TEST(PrepareDataDirectory, ADirectoryThatCannotBeMadeIsAnErrorNamingIt) {
    // Tests run as root, where permission bits stop nothing: a regular file in the way stops anyone.
    ScratchDirectory scratch;
    std::ofstream(scratch / "somefile") << "x";
    // Two ways to be blocked: a parent that is a regular file, and the target itself being one.
    for (const std::filesystem::path& path : {scratch / "somefile" / "sub", scratch / "somefile"}) {
        try {
            PrepareDataDirectory(path);
            // Reached only if nothing was thrown; without it a silent success would pass the test.
            ADD_FAILURE() << "prepared " << path;
        } catch (const DataDirectoryError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
