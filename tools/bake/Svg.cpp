/*
 * Renders a drawing by running rsvg-convert as a child process on scratch files. The drawing is
 * written out, the program is started and waited for, and the PNG is read back into memory. The
 * scratch files are removed along the way, whether the program succeeds, fails or cannot be
 * started.
 */
#include "bake/Svg.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

extern char** environ;

namespace dustline::bake {

std::string RenderSvg(const std::string& svg, const std::string& name, const std::string& scratchFolder) {
    // With the process id, the counter keeps scratch names apart between threads and between
    // processes sharing the folder.
    static std::atomic<int> counter = 0;
    const std::string base = fmt::format("{}/drawing-{}-{}", scratchFolder, getpid(), counter++);
    const std::string input = base + ".svg", output = base + ".png", messages = base + ".txt";
    Files::Replace(input, svg);

    std::string program = "rsvg-convert", format = "--format=png", flag = "--output";
    std::vector<char*> arguments = {
        program.data(), format.data(), flag.data(), const_cast<char*>(output.c_str()), const_cast<char*>(input.c_str()),
        nullptr};
    // Its complaints go into the error, not onto the terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's standard error.
    posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    int started = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The wait must come before the input is removed and the output read, as the child uses both
    // until it exits.
    if (started == 0) waitpid(child, &status, 0);
    std::remove(input.c_str());
    if (started != 0) throw Error("{}: could not run rsvg-convert (from librsvg2-bin)", name);
    std::string complaint = Files::Exists(messages) ? Files::Read(messages) : "";
    std::remove(messages.c_str());
    // A child ended by a signal counts as a failure too, as does a clean exit that left no
    // picture.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Files::Exists(output)) {
        std::remove(output.c_str());
        // Its first line names our scratch copy; what follows says what is wrong.
        std::size_t colon = complaint.find(": ");
        // A complaint without a colon and space is dropped whole, and the error then ends after
        // its fixed words.
        complaint = colon == std::string::npos ? "" : complaint.substr(colon + 2);
        while (!complaint.empty() && std::isspace(static_cast<unsigned char>(complaint.back()))) complaint.pop_back();
        throw Error("{}: rsvg-convert could not draw it{}{}", name, complaint.empty() ? "" : ": ", complaint);
    }
    std::string png = Files::Read(output);
    std::remove(output.c_str());
    return png;
}

}  // namespace dustline::bake
