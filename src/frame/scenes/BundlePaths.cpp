/*
 * Builds the location of an asset bundle from a folder, the platform's subfolder, the lower-cased
 * name and an extension. The short form of `GetAssetBundlePath` fills in this build's platform and
 * the folder of the run, then hands over to the long one.
 */
#include "frame/scenes/BundlePaths.h"

#include <fmt/core.h>

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/PerRun.h"

namespace dustline::BundlePaths {
namespace {

constexpr char kSeparator = '/';

PerRun<std::string> folder;  // empty: the content folder

std::string Extension() {
    const Json& extension = Application::Project()["bundleExtension"];
    // The project's setting wins when it is a text; anything else falls back to the built-in
    // extension.
    return extension.IsText() ? extension.AsText() : ".nimbi3d";
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // `std::tolower` is undefined for most negative values and a plain `char` may be signed, hence
    // the cast to unsigned first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

RuntimePlatform Current() { return RuntimePlatform::Linux; }

std::optional<std::string_view> GetPlatformForAssetBundles(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhone: return "iOS";
        case RuntimePlatform::WebGL: return "WebGL";
        case RuntimePlatform::Windows: return "Windows";
        case RuntimePlatform::MacOS: return "OSX";
        case RuntimePlatform::MacEditor:
        case RuntimePlatform::Linux: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string_view> GetPlatformName() { return GetPlatformForAssetBundles(Current()); }

std::string GetAssetBundlePath(std::string_view name, RuntimePlatform platform, std::string_view contentFolder) {
    // These two read their content through addresses; on Android the content location already is one.
    const bool asAddress = platform == RuntimePlatform::IPhone || platform == RuntimePlatform::MacEditor;
    return fmt::format("{}{}{}{}{}{}{}", asAddress ? "file://" : "", contentFolder, kSeparator,
                       GetPlatformForAssetBundles(platform).value_or(""), kSeparator, Lower(name), Extension());
}

std::string GetAssetBundlePath(std::string_view name) { return GetAssetBundlePath(name, Current(), Folder()); }

const std::string& Folder() { return folder->empty() ? Application::ContentFolder() : *folder; }

void SetFolder(std::string path) { *folder = std::move(path); }

}  // namespace dustline::BundlePaths
