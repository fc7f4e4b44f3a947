#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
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

}  // namespace e2e
