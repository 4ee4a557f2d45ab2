#pragma once

#include <map>
#include <string>

namespace dustline {

/// Writes a zip of these files, by path, as a bundle. Stored uncompressed, so that a test can find and spoil their
/// bytes in the file.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& files);

}  // namespace dustline
