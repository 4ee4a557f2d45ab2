/*
 * Opens zip files as named bundles, reads their entries and caches the assets decoded from them. A
 * registry maps names to loaded bundles under its own mutex; each archive has a second mutex for
 * its zip handle and cache. Named looks in the registry and falls back to Open, which indexes the
 * entries once, and Load goes through the cache, then Read, then the kind's decoder. Neither mutex
 * is recursive, so each is released before a call that takes it again.
 */
#include "engine/assets/Bundle.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"

namespace dustline {
namespace {

constexpr std::string_view kResourcesName = "resources";

std::string Extension() {
    const Json& extension = Application::Project()["bundleExtension"];
    return extension.IsText() ? extension.AsText() : ".nimbi3d";
}

/// "items" for ".../items.nimbi3d"; the resources have the empty name.
std::string NameOf(const std::string& path) {
    // The configured extension is removed whole, even if it has several dots; for any other file
    // just the last part goes, so "props.v2.zip" is named "props.v2".
    std::string name = std::filesystem::path(path).filename().string();
    std::string extension = Extension();
    if (name.ends_with(extension)) {
        name.resize(name.size() - extension.size());
    } else {
        name = std::filesystem::path(name).stem().string();
    }
    return name == kResourcesName ? "" : name;
}

/// The loaded bundles by name.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Bundle>, std::less<>> loaded;
};

PerRun<Registry> registry;

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

// The file list and the indices are filled in Open before the bundle is shared and do not change
// afterwards, which is why Files, Has and the lookup in Read take no lock.
struct Bundle::Archive {
    std::string path;
    std::string name;
    zip_t* zip = nullptr;
    std::vector<std::string> files;  // sorted
    std::map<std::string, zip_uint64_t, std::less<>> indices;
    std::mutex mutex;  // over the zip and the cache

    struct Cached {
        std::string file;
        std::shared_ptr<Asset> (*decode)(const AssetFile&);
        std::shared_ptr<Asset> asset;
    };
    std::vector<Cached> cache;

    ~Archive() {
        // Closes the zip without writing anything. It also runs when Open raises an error halfway
        // through the entries.
        if (zip) zip_discard(zip);
    }
};

std::shared_ptr<Bundle> Bundle::Open(const std::string& path) {
    std::string name = NameOf(path);
    {
        std::lock_guard lock(registry->mutex);
        auto found = registry->loaded.find(name);
        if (found != registry->loaded.end()) {
            std::error_code error;
            // Compares the files themselves and not their spelling, so a relative and an absolute
            // path to one file find the same bundle. If the comparison fails, the error code makes
            // it false and the name counts as taken.
            if (std::filesystem::equivalent(found->second->archive_->path, path, error)) return found->second;
            throw Error("cannot open {}: a bundle named \"{}\" is already loaded from {}", path, name,
                        found->second->archive_->path);
        }
    }

    auto archive = std::make_unique<Archive>();
    archive->path = path;
    archive->name = name;
    if (!Files::Exists(path)) throw Error("no bundle {}", path);
    int code = 0;
    archive->zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive->zip) throw Error("the bundle {} is damaged: {}", path, ZipErrorText(code));
    zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive->zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!entry) throw Error("the bundle {} is damaged: {}", path, zip_strerror(archive->zip));
        std::string file = entry;
        if (file.empty() || file.ends_with('/')) continue;  // a folder
        archive->indices.emplace(file, zip_uint64_t(i));
        archive->files.push_back(std::move(file));
    }
    std::sort(archive->files.begin(), archive->files.end());

    std::shared_ptr<Bundle> bundle(new Bundle(std::move(archive)));
    std::lock_guard lock(registry->mutex);
    // The registry was unlocked while the zip was read. If the name has been added since, emplace
    // keeps the earlier bundle, and the one made here is dropped on return.
    auto [at, added] = registry->loaded.emplace(name, bundle);
    return at->second;  // another thread may have opened it meanwhile
}

std::shared_ptr<Bundle> Bundle::Named(std::string_view name) {
    {
        // The inner scope ends the lock before Open takes the same mutex.
        std::lock_guard lock(registry->mutex);
        auto found = registry->loaded.find(name);
        if (found != registry->loaded.end()) return found->second;
    }
    return Open(ContentPath(name));
}

std::string Bundle::ContentPath(std::string_view name) {
    return fmt::format("{}/{}{}", Application::ContentFolder(), name.empty() ? kResourcesName : name, Extension());
}

std::vector<std::shared_ptr<Bundle>> Bundle::Loaded() {
    std::lock_guard lock(registry->mutex);
    std::vector<std::shared_ptr<Bundle>> bundles;
    // The copied pointers keep the bundles alive while the caller goes through them, even if one
    // is unloaded meanwhile.
    for (const auto& [name, bundle] : registry->loaded) bundles.push_back(bundle);
    return bundles;
}

Bundle::Bundle(std::unique_ptr<Archive> archive) : archive_(std::move(archive)) {}
// Defined here because destroying the unique_ptr needs the complete Archive, which the header just
// declares.
Bundle::~Bundle() = default;

const std::string& Bundle::Name() const { return archive_->name; }
const std::vector<std::string>& Bundle::Files() const { return archive_->files; }
bool Bundle::Has(std::string_view file) const { return archive_->indices.contains(file); }

std::string Bundle::Read(std::string_view file) const {
    Archive& a = *archive_;
    auto found = a.indices.find(file);
    if (found == a.indices.end()) throw Error("the bundle {} has no file {}", a.path, file);
    // Held until the return, since reads through one zip handle must not overlap, and the error
    // texts come from that handle too. A caller must not hold this mutex already.
    std::lock_guard lock(a.mutex);
    zip_stat_t stat;
    zip_file_t* entry = zip_stat_index(a.zip, found->second, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
                            ? zip_fopen_index(a.zip, found->second, 0)
                            : nullptr;
    if (!entry) throw Error("cannot read {} in the bundle {}: {}", file, a.path, zip_strerror(a.zip));
    std::string bytes(stat.size, '\0');
    zip_int64_t read = zip_fread(entry, bytes.data(), bytes.size());
    // Reading one byte past the end makes the library check the contents against their checksum.
    char beyond;
    // A file of 10 bytes passes when the first read gives 10 and this one gives 0. After a short
    // first read it is set to -1, so the check below fails.
    zip_int64_t extra = read == zip_int64_t(bytes.size()) ? zip_fread(entry, &beyond, 1) : -1;
    // Copied before zip_fclose, because the text belongs to the entry.
    std::string cause = zip_file_strerror(entry);
    zip_fclose(entry);
    if (read != zip_int64_t(bytes.size()) || extra != 0)
        throw Error("{} in the bundle {} is damaged: {}", file, a.path, cause);
    return bytes;
}

std::shared_ptr<Asset> Bundle::Load(std::string_view path, const AssetKind& kind) {
    Archive& a = *archive_;
    std::string file = fmt::format("{}{}", path, kind.extension);
    {
        std::lock_guard lock(a.mutex);
        for (const Archive::Cached& cached : a.cache) {
            // The decoder is part of the key, so one file loaded as two kinds gives two assets and
            // neither is cast to the wrong type.
            if (cached.file == file && cached.decode == kind.decode) return cached.asset;
        }
    }
    // A missing file is an answer, null, and is told apart from a file that cannot be read or
    // decoded, which raises an error.
    if (!Has(file)) return nullptr;
    std::string id = a.name.empty() ? std::string(path) : fmt::format("{}:{}", a.name, path);
    std::shared_ptr<Asset> asset;
    // Decoding may load other assets, so it runs outside the lock.
    try {
        asset = kind.decode(AssetFile{id, Read(file)});
    } catch (const std::exception& error) {
        throw Error("{} in the bundle {}: {}", file, a.path, error.what());
    }
    if (!asset) throw Error("{} in the bundle {} gave no asset", file, a.path);
    asset->SetAssetId(id);
    std::lock_guard lock(a.mutex);
    a.cache.push_back({file, kind.decode, asset});
    return asset;
}

void Bundle::Unload() {
    std::shared_ptr<Bundle> keptUntilTheEnd;  // the registry may hold the last reference to this
    {
        std::lock_guard lock(registry->mutex);
        auto found = registry->loaded.find(archive_->name);
        // The name may belong to a newer bundle by now: after an unload and a fresh Open, a second
        // Unload through the old pointer must leave the new entry alone.
        if (found != registry->loaded.end() && found->second.get() == this) {
            keptUntilTheEnd = std::move(found->second);
            registry->loaded.erase(found);
        }
    }
    std::lock_guard lock(archive_->mutex);
    // Drops just the cache's references; assets held elsewhere live on.
    archive_->cache.clear();
}

void Bundle::ReleaseUnused() {
    std::lock_guard lock(archive_->mutex);
    // A count of 1 means that the cache is the sole owner, and the lock keeps Load from handing
    // out another reference meanwhile. An asset held by another cached asset counts 2, so it may
    // take a further call to go.
    std::erase_if(archive_->cache, [](const Archive::Cached& cached) { return cached.asset.use_count() == 1; });
}

}  // namespace dustline
