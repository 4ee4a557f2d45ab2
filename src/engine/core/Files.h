#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Every failure raises an error that names the file.
namespace dustline::Files {

bool Exists(const std::string& path);
std::string Read(const std::string& path);
/// Writes, syncs and renames, so that a kill or a full disk leaves the old file or the new one.
/// The folder must exist.
void Replace(const std::string& path, std::string_view bytes);
/// Removes the half-written copies of the file that writers which ended before they finished left beside it.
void RemoveLeftovers(const std::string& path);
void Append(const std::string& path, std::string_view bytes);
void CreateFolders(const std::string& path);
/// The names in a folder, sorted; none when there is no such folder.
std::vector<std::string> List(const std::string& folder);

/// A stand-in for a disk that refuses writes: asked before each step of `Replace` and `Append` ("open", "write",
/// "sync", "rename") with the file's path, it returns 0 to let the step go on or the error number it fails with.
using WriteFault = std::function<int(std::string_view step, const std::string& path)>;
/// Empty for none. For tests, on the main thread.
void SetWriteFault(WriteFault fault);

/// A new folder that is removed again, with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace dustline::Files
