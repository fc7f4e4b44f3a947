#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace e2e {

struct CommandRun {
    int exitCode = -1;   ///< -1 when it did not exit by itself
    std::string output;  ///< what it wrote to its standard output
};

// A shell command run to its end.
inline CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The game binary of this build with these arguments; its output holds stdout and stderr together.
inline CommandRun RunGame(const std::string& arguments) {
    return RunCommand(std::string(HEARTHOLD_BINARY) + " " + arguments + " 2>&1");
}

// A fresh directory of the running test's own, named after it (ctest runs each test in its own
// process, many at once), removed with everything in it when the test is over.
class TestDirectory {
public:
    explicit TestDirectory(const std::string& prefix) {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / (prefix + "-" + test + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "cannot make a directory from " << pattern;
        else
            path_ = pattern;
    }
    ~TestDirectory() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

}  // namespace e2e
