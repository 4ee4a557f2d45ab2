#pragma once

#include "app/launcher/DevOptions.h"

namespace dustline {

/// `--bench`: runs every benchmark case in a process of its own, prints the table of the worst figure of each line
/// against its target, and writes it to `bench.md` and `bench.json` in the output folder. Returns the exit code:
/// 1 when a case failed to run, not when a target was missed.
int RunBenchmark(const DevOptions& options);

/// `--bench-case`: runs one case in this process and prints its figures, one JSON line each.
int RunBenchCase(const DevOptions& options);

}  // namespace dustline
