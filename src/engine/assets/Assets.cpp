/*
 * Resolves asset ids to bundles and passes the work on to them. Split cuts an id into bundle and
 * path; Load and ReadFile then go straight to Bundle::Named, which raises an error for a bundle it
 * cannot open, while Exists, ReadText and List ask FindBundle first and treat an absent bundle as
 * an ordinary empty answer.
 */
#include "engine/assets/Assets.h"

#include <algorithm>

#include "engine/assets/Bundle.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace dustline {

std::string_view Asset::AssetName() const {
    std::string_view id = id_;
    std::size_t cut = id.find_last_of("/:");
    return cut == id.npos ? id : id.substr(cut + 1);
}

namespace Assets {
namespace {

struct Address {
    std::string_view bundle;  // empty: the resources
    std::string_view path;
};

// "items:Props/Barrel" gives "items" and "Props/Barrel"; "GUI/HudScreen" gives an empty bundle
// name. Both parts are views into `id`, so its text must outlive the Address.
Address Split(std::string_view id) {
    std::size_t colon = id.find(':');
    if (colon == id.npos) return {{}, id};
    return {id.substr(0, colon), id.substr(colon + 1)};
}

/// The bundle of that name, or null when it is neither loaded nor in the content folder. The resources are always
/// expected, so their absence raises an error.
std::shared_ptr<Bundle> FindBundle(std::string_view name) {
    if (!name.empty()) {
        // The loaded bundles are searched first because one opened from elsewhere has no file in
        // the content folder.
        bool loaded = std::ranges::any_of(Bundle::Loaded(), [&](const auto& bundle) { return bundle->Name() == name; });
        if (!loaded && !Files::Exists(Bundle::ContentPath(name))) return nullptr;
    }
    return Bundle::Named(name);
}

constexpr std::string_view kTextExtensions[] = {".txt", ".xml", ".csv", ".json"};

}  // namespace

std::shared_ptr<Asset> Load(std::string_view id, const AssetKind& kind) {
    Address address = Split(id);
    std::shared_ptr<Bundle> bundle = Bundle::Named(address.bundle);
    std::shared_ptr<Asset> asset = bundle->Load(address.path, kind);
    if (!asset) {
        throw Error("no asset {}: the bundle {} has no {}{}", id,
                    address.bundle.empty() ? "of resources" : address.bundle, address.path, kind.extension);
    }
    return asset;
}

bool Exists(std::string_view id, std::string_view extension) {
    Address address = Split(id);
    std::shared_ptr<Bundle> bundle = FindBundle(address.bundle);
    // The question may itself open the bundle, which then stays loaded.
    return bundle && bundle->Has(fmt::format("{}{}", address.path, extension));
}

std::string ReadFile(std::string_view file) {
    Address address = Split(file);
    return Bundle::Named(address.bundle)->Read(address.path);
}

std::unique_ptr<std::string> ReadText(std::string_view id) {
    Address address = Split(id);
    std::shared_ptr<Bundle> bundle = FindBundle(address.bundle);
    if (!bundle) return nullptr;
    // The order of the extensions decides between files that differ in nothing else: "notes.txt"
    // is returned before "notes.json".
    for (std::string_view extension : kTextExtensions) {
        std::string file = fmt::format("{}{}", address.path, extension);
        if (bundle->Has(file)) return std::make_unique<std::string>(bundle->Read(file));
    }
    return nullptr;
}

std::vector<std::string> List(std::string_view prefix, std::string_view extension) {
    Address address = Split(prefix);
    std::shared_ptr<Bundle> bundle = FindBundle(address.bundle);
    std::vector<std::string> ids;
    if (!bundle) return ids;
    for (std::string_view file : bundle->Files()) {
        if (!file.starts_with(address.path) || !file.ends_with(extension)) continue;
        file.remove_suffix(extension.size());
        // The bundle's name goes back in front, so that the result is an id that Load accepts:
        // "Props/Barrel" in "items" becomes "items:Props/Barrel".
        ids.push_back(address.bundle.empty() ? std::string(file) : fmt::format("{}:{}", address.bundle, file));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void ReleaseUnused() {
    // Loaded() returns a copy of the list, so the registry is not locked while the bundles clear
    // their caches.
    for (const std::shared_ptr<Bundle>& bundle : Bundle::Loaded()) bundle->ReleaseUnused();
}

}  // namespace Assets
}  // namespace dustline
