#pragma once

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
void Append(const std::string& path, std::string_view bytes);
void CreateFolders(const std::string& path);
/// The names in a folder, sorted; none when there is no such folder.
std::vector<std::string> List(const std::string& folder);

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
