#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

/// Calls `run` with the arguments after the program's name and gives its exit status. An exception
/// becomes a message on standard error and the status 2.
inline int RunProgram(int argc, char** argv, int (*run)(const Arguments&)) {
    try {
        return run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
