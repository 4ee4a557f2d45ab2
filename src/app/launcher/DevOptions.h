#pragma once

#include <optional>
#include <string>

#include "engine/core/Application.h"

namespace dustline {

/// What `dustline-dev` was asked to do.
struct DevOptions {
    std::string scene = "Main";
    bool list = false;
    std::string script;  // a file, or "-" for standard input; empty: play
    /// Any logged error fails the script.
    bool strict = false;
    /// The benchmark: every case, with its table written into `benchOut`; or only the case `benchCase`, run with
    /// `benchArgument` in this process.
    bool bench = false;
    std::string benchOut = ".";
    std::string benchCase;
    std::string benchArgument;
    LaunchOptions launch;
};

/// Reads the command line; on `--help` or a mistake it prints what to say and gives the exit code instead.
struct ParsedOptions {
    std::optional<DevOptions> options;
    int exitCode = 0;
};
ParsedOptions ParseDevOptions(int argc, const char* const* argv);

}  // namespace dustline
