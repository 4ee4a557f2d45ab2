/*
 * Holds what the engine knows about the current run: launch options, project and deployment data,
 * screen size, network state and the wish to quit. `Start` must run first, as it finds the
 * folders, replaces the whole state and reads the JSON files; the other functions mostly read or
 * set a field of that state. `OpenUrl` goes further: it checks a link, records it and starts the
 * desktop's opener as a child process.
 */
#include "engine/core/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"

// POSIX leaves it to the program to declare this; it passes our environment on to the opener.
extern char** environ;

namespace dustline::Application {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProductFolder = "dustline";

struct State {
    LaunchOptions options;
    Json project;
    Json deployment;
    std::string productName, version, packageId;
    Vec2 screenSize{0};
    // Once set, this wins over `networkSeen`, whatever `ObserveNetwork` reports afterwards.
    std::optional<bool> networkSet;  // by a script or a test
    bool networkSeen = true;         // on the machine
    std::vector<std::string> openedUrls;
    std::vector<pid_t> browsers;  // reaped once they exit
    int targetFrameRate = 60;
    bool quitRequested = false;
};

PerRun<State> state;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty look the same to callers, which treat both as missing.
    return value ? value : "";
}

std::string DefaultDataFolder() {
    std::string base = Environment("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = Environment("HOME");
        if (home.empty())
            throw Error("neither XDG_DATA_HOME nor HOME is set, so there is no place for the data folder");
        base = home + "/.local/share";
    }
    return fmt::format("{}/{}", base, kProductFolder);
}

/// Beside the program as "content", or where an installed program's share folder keeps it.
std::string FindContentFolder() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) throw Error("cannot find the program's own file to look for the content beside it: {}", error.message());
    // For a program at /opt/game/bin/run this is /opt/game/bin/content, and the next is
    // /opt/game/share/dustline/content. The first that is a folder wins.
    fs::path beside = program.parent_path() / "content";
    fs::path installed = program.parent_path().parent_path() / "share" / kProductFolder / "content";
    for (const fs::path& candidate : {beside, installed}) {
        // With an error code passed in, a path that cannot be examined counts as no folder instead
        // of throwing.
        if (fs::is_directory(candidate, error)) return candidate.string();
    }
    throw Error("no content folder: looked for {} and {}", beside.string(), installed.string());
}

Json ReadJsonFile(const std::string& path) {
    std::string text = Files::Read(path);
    try {
        return Json::Parse(text);
    } catch (const std::exception& error) {
        // The parser sees only text, so the path is added here to tell which file is broken.
        throw Error("{}: {}", path, error.what());
    }
}

const std::string& TextMember(const Json& object, std::string_view key) {
    // Static, so that the reference returned for a member that is not text stays valid.
    static const std::string none;
    const Json& value = object[key];
    return value.IsText() ? value.AsText() : none;
}

void ReapBrowsers(State& s) {
    // With WNOHANG, `waitpid` gives 0 while the child still runs. An exited child gives its pid
    // and an unknown one -1, and both are dropped from the list.
    std::erase_if(s.browsers, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool IsWebLink(std::string_view url) {
    std::string lower = ToLower(url.substr(0, 8));
    if (!lower.starts_with("http://") && !lower.starts_with("https://")) return false;
    std::size_t host = url.find("//") + 2;
    if (host >= url.size()) return false;
    for (char c : url) {
        // Refuses spaces and control characters. Without the cast, UTF-8 bytes from 0x80 up could
        // be negative and be refused with them.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

const LaunchOptions& Options() { return state->options; }
const std::string& DataFolder() { return state->options.dataFolder; }
const std::string& ContentFolder() { return state->options.contentFolder; }

const Json& Project() { return state->project; }
const std::string& ProductName() { return state->productName; }
const std::string& Version() { return state->version; }
const std::string& PackageId() { return state->packageId; }

std::string Deployment(std::string_view key) {
    const Json& value = state->deployment[key];
    if (value.IsNull()) return "";
    // Text comes back without quotes; other values come back as JSON, so the number 8080 gives
    // "8080".
    return value.IsText() ? value.AsText() : value.Dump();
}

std::string DeviceLanguage() {
    // "tr_TR.UTF-8" is Turkish; "C" and "POSIX" name no language.
    std::string locale = Environment("LANG");
    // Cuts at the first separator or keeps the whole text: "tr_TR.UTF-8" gives "tr" and "de" stays
    // "de". "C" gives one letter and "POSIX" five, so both end up as "en".
    std::string code = ToLower(locale.substr(0, locale.find_first_of("_.@")));
    bool letters = code.size() == 2 && code[0] >= 'a' && code[0] <= 'z' && code[1] >= 'a' && code[1] <= 'z';
    return letters ? code : "en";
}

Vec2 ScreenSize() { return state->screenSize; }
void SetScreenSize(Vec2 size) { state->screenSize = size; }

bool NetworkReachable() { return state->networkSet.value_or(state->networkSeen); }
void SetNetworkReachable(bool reachable) { state->networkSet = reachable; }
void ObserveNetwork(bool reachable) { state->networkSeen = reachable; }

bool OpenUrl(const std::string& url) {
    State& s = *state;
    if (!IsWebLink(url)) {
        Log::Warning("not opening \"{}\": only http and https links are opened", url);
        return false;
    }
    // Recorded before the opener is tried, so `OpenedUrls` also holds links whose opener then
    // failed.
    s.openedUrls.push_back(url);
    // Under a fixed step the link counts as opened, but no process is started.
    if (s.options.fixedStep) return true;
    // Exited openers are collected only here, so one may linger until the next link is opened.
    ReapBrowsers(s);
    // Straight to the desktop's opener, with no shell that could read the link as commands.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const char* opener = "xdg-open";
    char* arguments[] = {const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns the error number itself rather than setting `errno`, which is why `error` goes to
    // `strerror` below.
    int error = posix_spawnp(&pid, opener, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning("cannot open {}: {} is missing or failed: {}", url, opener, std::strerror(error));
        return false;
    }
    s.browsers.push_back(pid);
    // Means that the opener was started, not that the page appeared.
    return true;
}

const std::vector<std::string>& OpenedUrls() { return state->openedUrls; }

int TargetFrameRate() { return state->targetFrameRate; }
// 0 becomes 1 and 5000 becomes 1000.
void SetTargetFrameRate(int framesPerSecond) { state->targetFrameRate = std::clamp(framesPerSecond, 1, 1000); }

void Quit() { state->quitRequested = true; }
bool QuitRequested() { return state->quitRequested; }

void Start(LaunchOptions options) {
    if (options.dataFolder.empty()) options.dataFolder = DefaultDataFolder();
    if (options.contentFolder.empty()) options.contentFolder = FindContentFolder();
    Files::CreateFolders(options.dataFolder);

    // A fresh state clears everything from an earlier start, such as a quit request or opened
    // links. Its `options` stay at their defaults until the last line, so the code between must
    // read the local `options`.
    State& s = *state = State();
    s.project = ReadJsonFile(options.contentFolder + "/project.json");
    s.productName = TextMember(s.project, "productName");
    s.version = TextMember(s.project, "version");
    s.packageId = TextMember(s.project, "packageId");

    // The shipped deployment may be absent; one that was asked for must be there.
    std::string deployment = options.deploymentFile;
    if (deployment.empty() && Files::Exists(options.contentFolder + "/deployment.json"))
        deployment = options.contentFolder + "/deployment.json";
    if (!deployment.empty()) s.deployment = ReadJsonFile(deployment);
    // Null means that there is no deployment, which is allowed; `Deployment` looks keys up, so
    // anything else must be an object.
    if (!s.deployment.IsNull() && !s.deployment.IsObject())
        throw Error("{}: expected an object of keys and addresses", deployment);

    s.screenSize = Vec2(float(options.width), float(options.height));
    // A given seed wins. Otherwise a fixed step uses 1, so that runs repeat, and a normal run
    // takes the clock.
    std::uint64_t seed = options.seed.value_or(
        options.fixedStep ? 1 : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    Random::Shared() = Random(seed);
    // Moved last, because the lines above still read from it.
    s.options = std::move(options);
}

}  // namespace dustline::Application
