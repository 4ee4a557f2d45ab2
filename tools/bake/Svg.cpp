#include "bake/Svg.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

extern char** environ;

namespace dustline::bake {

std::string RenderSvg(const std::string& svg, const std::string& name, const std::string& scratchFolder) {
    static std::atomic<int> counter = 0;
    const std::string base = fmt::format("{}/drawing-{}-{}", scratchFolder, getpid(), counter++);
    const std::string input = base + ".svg", output = base + ".png";
    Files::Replace(input, svg);

    std::string program = "rsvg-convert", format = "--format=png", flag = "--output";
    std::vector<char*> arguments = {
        program.data(), format.data(), flag.data(), const_cast<char*>(output.c_str()), const_cast<char*>(input.c_str()),
        nullptr};
    pid_t child = 0;
    int started = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ);
    int status = 0;
    if (started == 0) waitpid(child, &status, 0);
    std::remove(input.c_str());
    if (started != 0) throw Error("{}: could not run rsvg-convert (from librsvg2-bin)", name);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Files::Exists(output)) {
        std::remove(output.c_str());
        throw Error("{}: rsvg-convert could not draw it", name);
    }
    std::string png = Files::Read(output);
    std::remove(output.c_str());
    return png;
}

}  // namespace dustline::bake
