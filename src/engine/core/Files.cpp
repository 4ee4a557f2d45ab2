/*
 * Reads, replaces and appends to files with POSIX calls, raising an error with the system's cause
 * when one fails. Replace fills a copy whose name carries the process id and then renames it over
 * the file; RemoveLeftovers recognises the copies of ended processes by that name. Both writers
 * ask one shared fault function before their steps, and it reports through errno just as a system
 * call would. Looking up, listing and clearing away leave errors unreported instead.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace dustline::Files {
namespace {

namespace fs = std::filesystem;

std::string Cause() { return std::strerror(errno); }

WriteFault& Fault() {
    static WriteFault fault;
    return fault;
}

/// False, with errno set, when the fault makes this step fail.
bool Allowed(std::string_view step, const std::string& path) {
    if (!Fault()) return true;
    const int error = Fault()(step, path);
    errno = error;
    return error == 0;
}

constexpr std::string_view kPartSuffix = ".partial";

/// Writes every byte, through interruptions and short writes.
bool WriteAll(int descriptor, std::string_view bytes, const std::string& path) {
    // Asked once for the whole text, however many ::write calls follow.
    if (!Allowed("write", path)) return false;
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

/// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0) ::close(value);
    }
    /// Closing can report the last write's failure, so it is checked where that matters.
    bool Close() {
        // Cleared first so that the destructor doesn't close the same number again, which another
        // file may hold by then.
        int closing = value;
        value = -1;
        return ::close(closing) == 0;
    }
};

// A bare name such as "save.json" has no parent part, so "." stands for the working folder.
std::string Folder(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

bool Exists(const std::string& path) {
    // With an error code in place of an exception, a lookup that fails answers false.
    std::error_code error;
    return fs::exists(path, error);
}

std::string Read(const std::string& path) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.value < 0) throw Error("cannot read {}: {}", path, Cause());
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t count = ::read(file.value, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw Error("cannot read {}: {}", path, Cause());
        }
        if (count == 0) return bytes;
        bytes.append(buffer, std::size_t(count));
    }
}

void Replace(const std::string& path, std::string_view bytes) {
    // The copy lies beside the file because a rename can't cross file systems.
    std::string temporary = fmt::format("{}.{}{}", path, ::getpid(), kPartSuffix);
    auto fail = [&](std::string_view step) {
        // Taken before the unlink, which may overwrite errno.
        std::string cause = Cause();
        ::unlink(temporary.c_str());
        throw Error("cannot {} {}: {}", step, path, cause);
    };
    Descriptor file{Allowed("open", path) ? ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                                          : -1};
    if (file.value < 0) fail("write");
    // The bytes must be on the disk before the rename, or a power cut could leave the file's name
    // on incomplete content.
    if (!WriteAll(file.value, bytes, path) || !Allowed("sync", path) || ::fsync(file.value) != 0 || !file.Close())
        fail("write");
    if (!Allowed("rename", path) || ::rename(temporary.c_str(), path.c_str()) != 0) fail("replace");
    // The rename itself lasts only once the folder has reached the disk.
    Descriptor folder{::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // When this raises, the new content already stands under the file's name.
    if (folder.value < 0 || ::fsync(folder.value) != 0) throw Error("cannot sync the folder of {}: {}", path, Cause());
}

void RemoveLeftovers(const std::string& path) {
    const fs::path whole(path);
    const std::string prefix = whole.filename().string() + ".";
    for (const std::string& name : List(Folder(path))) {
        // NAME.PID.partial, from a writer that is no longer running.
        if (!name.starts_with(prefix) || !name.ends_with(kPartSuffix)) continue;
        // For "save.json", the name "save.json.123.partial" yields "123". In "save.json.partial"
        // prefix and suffix share a dot, so the length wraps round to a huge one, substr yields
        // "partial", and the digit test rejects it.
        const std::string pid = name.substr(prefix.size(), name.size() - prefix.size() - kPartSuffix.size());
        // Nine digits at most keep std::stoi within an int.
        if (pid.empty() || pid.size() > 9 ||
            !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int writer = std::stoi(pid);
        // Signal 0 tests for the process without disturbing it. Only ESRCH proves it gone; EPERM,
        // for instance, means that it runs under another user.
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code error;
        fs::remove(fs::path(Folder(path)) / name, error);
    }
}

void Append(const std::string& path, std::string_view bytes) {
    Descriptor file{Allowed("open", path) ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1};
    if (file.value < 0 || !WriteAll(file.value, bytes, path) || !file.Close())
        throw Error("cannot append to {}: {}", path, Cause());
}

void CreateFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw Error("cannot create the folder {}: {}", path, error.message());
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder or a failed step ends the loop, keeping the names found so far.
    for (fs::directory_iterator each(folder, error), end; !error && each != end; each.increment(error)) {
        names.push_back(each->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SetWriteFault(WriteFault fault) { Fault() = std::move(fault); }

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "dustline-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change.
    if (!::mkdtemp(pattern.data())) throw Error("cannot create a temporary folder in {}: {}", base.string(), Cause());
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
}

}  // namespace dustline::Files
