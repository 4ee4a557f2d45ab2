#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace dustline {

struct AssetFile {
    std::string id;
    std::string bytes;
};

/// Something loaded from a bundle and shared. A kind of asset has a `kExtension` and a
/// `static std::shared_ptr<T> Decode(const AssetFile&)` that raises an error for a damaged file.
class Asset {
public:
    virtual ~Asset() = default;

    /// Empty for one made at run time.
    const std::string& AssetId() const { return id_; }
    void SetAssetId(std::string id) { id_ = std::move(id); }
    /// The last part of the id.
    std::string_view AssetName() const;

private:
    std::string id_;
};

struct AssetKind {
    std::string_view extension;
    std::shared_ptr<Asset> (*decode)(const AssetFile&);

    template <class T>
    static AssetKind Of() {
        return {T::kExtension, [](const AssetFile& file) -> std::shared_ptr<Asset> { return T::Decode(file); }};
    }
};

/// An id is a path without its extension: "GUI/HudScreen" lies in the resources, which are always there, and
/// "items:Props/Barrel" in the bundle "items", which is opened from the content folder if nobody has loaded it.
/// Assets are cached; one that is in use outlives its bundle.
namespace Assets {

std::shared_ptr<Asset> Load(std::string_view id, const AssetKind& kind);
bool Exists(std::string_view id, std::string_view extension);

/// Raises an error that names the file when it is missing or damaged.
template <class T>
std::shared_ptr<T> Load(std::string_view id) {
    return std::static_pointer_cast<T>(Load(id, AssetKind::Of<T>()));
}
/// Null when there is no such asset; a damaged one still raises an error.
template <class T>
std::shared_ptr<T> TryLoad(std::string_view id) {
    return Exists(id, T::kExtension) ? Load<T>(id) : nullptr;
}

/// The bytes of a file, by its id with the extension.
std::string ReadFile(std::string_view file);
/// A ".txt", ".xml", ".csv" or ".json" file by its id; null when there is none.
std::unique_ptr<std::string> ReadText(std::string_view id);
/// The ids, sorted, of the files with that extension whose id starts with `prefix`.
std::vector<std::string> List(std::string_view prefix, std::string_view extension);

/// Lets go of cached assets that nothing has used for a while.
void ReleaseUnused();

}  // namespace Assets
}  // namespace dustline
