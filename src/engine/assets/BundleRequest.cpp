/*
 * Brings a bundle from a local path, the download cache or the web to Bundle::Open. The
 * constructor picks the source and starts a download if one is needed; Done then polls Advance,
 * which stores what arrived and opens it. The private Open remembers a key for each path and
 * unloads the earlier bundle when the key changes. Failures in Advance end up as the error text
 * instead of leaving it as exceptions.
 */
#include "engine/assets/BundleRequest.h"

#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/net/Net.h"
#include "engine/net/WebRequest.h"

namespace dustline {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileScheme = "file://";
constexpr const char* kCacheFolder = "BundleCache";
constexpr std::size_t kMaxBundleBytes = 512 * 1024 * 1024;
constexpr float kDownloadTimeout = 120;  // s

/// What each path was opened as, so that a bundle that has changed since is opened afresh.
struct Opened {
    std::string key;
    // Weak, so that this record does not keep an unloaded bundle in memory.
    std::weak_ptr<Bundle> bundle;
};
PerRun<std::map<std::string, Opened>> opened;
PerRun<long> downloads;

// Folds A to Z in `text` alone, so `prefix` must be given in lower case.
bool StartsWithLetters(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsLocal(std::string_view address) {
    return address.find("://") == std::string_view::npos || StartsWithLetters(address, kFileScheme);
}

/// "file:///a/b" and "file://localhost/a/b" are "/a/b"; a plain path stays as it is.
std::string LocalPath(std::string_view address) {
    if (!StartsWithLetters(address, kFileScheme)) return std::string(address);
    address.remove_prefix(kFileScheme.size());
    if (StartsWithLetters(address, "localhost/")) address.remove_prefix(9);
    return std::string(address);
}

/// The file's name in the address, which becomes the bundle's name.
std::string FileName(std::string_view address) {
    // The query goes first, as it may contain slashes itself: "a/items.nimbi3d?from=b/c" gives
    // "items.nimbi3d". An address that ends in a slash gives "bundle".
    address = address.substr(0, address.find_first_of("?#"));
    const std::size_t slash = address.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    return name.empty() ? std::string("bundle") : std::string(name);
}

/// A folder name for an address: 64-bit FNV-1a in hexadecimal.
std::string Digest(std::string_view address) {
    std::uint64_t hash = 14695981039346656037ull;
    // The bytes are taken as unsigned, so those above 127 are not sign-extended, and the product
    // wraps at 64 bits. Changing this would rename the folders, and downloads already cached would
    // no longer be found.
    for (unsigned char c : address) hash = (hash ^ c) * 1099511628211ull;
    return fmt::format("{:016x}", hash);
}

std::string AddressFolder(std::string_view address) {
    return (fs::path(Application::DataFolder()) / kCacheFolder / Digest(address)).string();
}

}  // namespace

bool BundleRequest::CacheReady() { return Net::PollCount() >= 2; }

BundleRequest::BundleRequest(std::string address, int version) : address_(std::move(address)), version_(version) {
    if (IsLocal(address_)) {
        localPath_ = LocalPath(address_);
        return;
    }
    // Without a download or a local path, Advance opens the cached file. An uncached request skips
    // this check and downloads again each time.
    if (version_ != kUncached && Files::Exists(CacheFile())) return;
    download_ = WebRequest::Get(address_, {.timeout = kDownloadTimeout, .maxBytes = kMaxBundleBytes});
}

BundleRequest::~BundleRequest() = default;

std::string BundleRequest::CacheFile() const {
    const std::string version = version_ == kUncached ? std::string("uncached") : std::to_string(version_);
    // The file keeps its own name inside the version's folder, because Bundle::Open derives the
    // bundle's name from it.
    return (fs::path(AddressFolder(address_)) / version / FileName(address_)).string();
}

bool BundleRequest::Done() { return done_ || Advance(); }

bool BundleRequest::Advance() {
    if (download_ && !download_->Done()) return false;
    // Set before the work, so that a failure is final and later polls do not repeat it.
    done_ = true;
    try {
        if (!localPath_.empty()) {
            std::error_code sizeError, timeError;
            const auto size = fs::file_size(localPath_, sizeError);
            const auto time = fs::last_write_time(localPath_, timeError);
            if (sizeError || timeError) throw Error("no bundle {}", localPath_);
            // Size and time of writing form the key: a file that grows from 100 to 120 bytes gets
            // a new one and is opened afresh.
            Open(localPath_, fmt::format("{} bytes, written {}", size, time.time_since_epoch().count()));
        } else if (download_) {
            if (!download_->Succeeded()) throw Error("the bundle did not arrive: {}", download_->ErrorText());
            const std::string file = CacheFile();
            // Only the newest version of an address is kept.
            std::error_code ignored;
            // When version 4 arrives, the folders "3" and "uncached" of this address go. If the
            // address has no folder yet, the error code leaves the loop with nothing to visit.
            for (const auto& entry : fs::directory_iterator(AddressFolder(address_), ignored)) {
                if (entry.path() != fs::path(file).parent_path()) fs::remove_all(entry.path(), ignored);
            }
            Files::CreateFolders(fs::path(file).parent_path().string());
            Files::Replace(file, download_->Body());
            download_.reset();
            // Uncached downloads share one path, so the counter gives each its own key and the
            // bundle of the previous one is unloaded.
            const std::string key = version_ == kUncached ? fmt::format("download {}", ++*downloads) : "cached";
            try {
                Open(file, key);
            } catch (const std::exception&) {
                fs::remove(file, ignored);  // a damaged download is not kept
                throw;
            }
        } else {
            Open(CacheFile(), "cached");
        }
    } catch (const std::exception& error) {
        bundle_ = nullptr;
        error_ = error.what();
        // The text must not stay empty, since an empty one means success.
        if (error_.empty()) error_ = address_ + ": the bundle could not be fetched";
    }
    return true;
}

void BundleRequest::Open(const std::string& path, const std::string& key) {
    Opened& before = (*opened)[path];
    if (before.key != key) {
        // Unloading takes the old bundle out of the registry; otherwise Bundle::Open would find
        // the same path there and return the old contents. On a path's first use there is nothing
        // to lock.
        if (auto stale = before.bundle.lock()) stale->Unload();
    }
    bundle_ = Bundle::Open(path);
    if (!bundle_) throw Error("{}: not a bundle", path);
    // Recorded last, so that after a failed open the new key still counts as a change on the next
    // attempt.
    before = {key, bundle_};
}

}  // namespace dustline
