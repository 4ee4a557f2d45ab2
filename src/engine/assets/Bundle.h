#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"

namespace dustline {

/// A zip of assets. Its name is its file's, without the extension; while it is loaded, ids with that name lead to it.
class Bundle {
public:
    /// Loads it, or finds it loaded. Raises an error that names the file when it is missing or damaged.
    static std::shared_ptr<Bundle> Open(const std::string& path);
    /// The loaded bundle of that name, or else the content folder's. The resources have the empty name.
    static std::shared_ptr<Bundle> Named(std::string_view name);
    static std::vector<std::shared_ptr<Bundle>> Loaded();
    /// Where the content folder keeps the bundle of that name; the resources are "resources.nimbi3d".
    static std::string ContentPath(std::string_view name);
    ~Bundle();

    const std::string& Name() const;
    /// Every file in it, sorted, with extensions.
    const std::vector<std::string>& Files() const;
    bool Has(std::string_view file) const;
    /// Raises an error when the file is missing or damaged.
    std::string Read(std::string_view file) const;

    /// By its path inside the bundle, without the extension; null when there is none.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, AssetKind::Of<T>()));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> all;
        for (std::string_view file : Files()) {
            if (file.ends_with(T::kExtension))
                all.push_back(Load<T>(file.substr(0, file.size() - T::kExtension.size())));
        }
        return all;
    }
    std::shared_ptr<Asset> Load(std::string_view path, const AssetKind& kind);

    /// Forgets the bundle and its cached assets.
    void Unload();
    void ReleaseUnused();

private:
    friend class BundleRequest;
    struct Archive;
    explicit Bundle(std::unique_ptr<Archive> archive);
    std::unique_ptr<Archive> archive_;
};

}  // namespace dustline
