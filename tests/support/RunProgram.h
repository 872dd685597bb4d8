// Runs a program of the build (the game itself, a tool) as a child process and collects what it
// printed, for tests that check the program from the outside.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace swish::test {

struct ProgramResult {
    int exitCode = -1;  // -1 when it did not exit normally (killed by a signal)
    std::string out;    // standard output
    std::string err;    // standard error
};

// Runs `program` with `args`; `env` entries are set on top of the test's own environment (an
// empty value removes the variable). Standard input is `input` (empty by default). A run that
// names no data folder (--data-dir or XDG_DATA_HOME) gets a fresh one of its own.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {}, const std::string& input = {});

}  // namespace swish::test
