#pragma once

#include <map>
#include <string>

namespace dustline::bake {

/// A zip of the files, by name: sorted, with fixed times and attributes, so that the same files give the same bytes.
std::string WriteArchive(const std::map<std::string, std::string>& files);

}  // namespace dustline::bake
