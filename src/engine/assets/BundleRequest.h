#pragma once

#include <memory>
#include <string>

#include "engine/assets/Bundle.h"

namespace dustline {

class WebRequest;

/// Fetches a bundle from a path, a "file://" address or the web. With a version, a download is kept in the data
/// folder's cache under its address and that version. A local file is read where it lies, so it is never stale.
class BundleRequest {
public:
    static constexpr int kUncached = -1;

    /// False until the engine's first frame has ended.
    static bool CacheReady();

    BundleRequest(std::string address, int version);
    ~BundleRequest();

    /// Poll it once a frame.
    bool Done();
    /// Once done: empty on success, else the cause, naming the file.
    const std::string& ErrorText() const { return error_; }
    /// Once done: null exactly when there is an error text.
    const std::shared_ptr<Bundle>& GetBundle() const { return bundle_; }

private:
    bool Advance();
    std::string CacheFile() const;
    void Open(const std::string& path, const std::string& key);

    std::string address_;
    std::string localPath_;  // empty for an address on the web
    int version_;
    bool done_ = false;
    std::shared_ptr<WebRequest> download_;
    std::shared_ptr<Bundle> bundle_;
    std::string error_;
};

}  // namespace dustline
