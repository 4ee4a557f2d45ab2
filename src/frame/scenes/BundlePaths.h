#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dustline {

/// The kinds of device that the game's bundles are built for.
enum class RuntimePlatform { Android, IPhone, WebGL, Windows, MacOS, MacEditor, Linux };

/// Where the game's asset bundles lie: the content folder, the platform's folder in it, and the lower-case name with
/// the bundle extension. A platform without a folder of its own leaves two separators side by side, which every file
/// system reads as one.
namespace BundlePaths {

/// The platform that this build runs on.
RuntimePlatform Current();
/// The platform's bundle folder; none for the desktop builds that keep their bundles at the top of the content.
std::optional<std::string_view> GetPlatformForAssetBundles(RuntimePlatform platform);
/// `GetPlatformForAssetBundles` of the platform that the game runs on.
std::optional<std::string_view> GetPlatformName();
/// The location of the bundle of that name on that platform, under `contentFolder`.
std::string GetAssetBundlePath(std::string_view name, RuntimePlatform platform, std::string_view contentFolder);
/// The same on this platform, under the bundle folder.
std::string GetAssetBundlePath(std::string_view name);

/// Where `GetAssetBundlePath` looks in this run: the content folder unless another has been set. Empty sets the content
/// folder.
const std::string& Folder();
void SetFolder(std::string folder);

}  // namespace BundlePaths
}  // namespace dustline
