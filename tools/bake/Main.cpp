#include <fmt/core.h>

#include <chrono>
#include <exception>

#include "bake/Bake.h"

/// dustline-bake ASSETS CONTENT CACHE: bakes the authored folder into a folder of bundles.
int main(int argc, char** argv) {
    if (argc != 4) {
        fmt::print(stderr, "usage: dustline-bake ASSETS CONTENT CACHE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        dustline::bake::BakeOptions options{argv[1], argv[2], argv[3]};
        options.checkWiring = true;  // the game's whole content, against every class of the game
        dustline::bake::BakeReport report = dustline::bake::Bake(options);
        const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fmt::print("Baked {} recipes ({} unchanged) and wrote {} bundles in {:.2f} s\n",
                   report.recipesRun + report.recipesReused, report.recipesReused, report.bundlesWritten.size(),
                   elapsed);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "dustline-bake: {}\n", error.what());
        return 1;
    }
}
