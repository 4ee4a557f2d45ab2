/*
 * Checks where a bundle request gets its bytes, be it a local file, the cache folder or a test web
 * server, and what it reports when no usable bundle comes of it. The server sends whatever
 * `served` holds and counts its calls in `downloads`. Tests change `served` to tell fresh bytes
 * from cached ones, and read the count to see whether the server was asked.
 */
#include "engine/assets/BundleRequest.h"

#include <atomic>
#include <map>

#include "engine/core/Files.h"
#include "engine/net/WebTest.h"
#include "support/Zip.h"

namespace dustline {
namespace {

/// A bundle's bytes.
std::string Zip(const std::map<std::string, std::string>& files) {
    Files::TemporaryFolder folder;
    WriteZip(folder.Path() + "/bundle.zip", files);
    return Files::Read(folder.Path() + "/bundle.zip");
}

class BundleRequestTest : public WebTest {
protected:
    BundleRequestTest() {
        host.server.Get("/bundles/garage.nimbi3d", [this](const httplib::Request&, httplib::Response& response) {
            ++downloads;
            response.set_content(served, "application/zip");
        });
    }

    // The expectations here do not stop the calling test, and a failed request gives a null
    // bundle. The bundle is shared, so it outlives the request, which ends with this call.
    std::shared_ptr<Bundle> Fetch(const std::string& address, int version) {
        BundleRequest request(address, version);
        EXPECT_TRUE(RunUntil([&] { return request.Done(); }));
        EXPECT_EQ(request.ErrorText(), "");
        return request.GetBundle();
    }

    // The handler reads this on a server thread, so tests change it only between fetches.
    std::string served = Zip({{"Garage.scene.json", "first"}});
    // Atomic because httplib runs its handlers on other threads than the test that reads the
    // count.
    std::atomic<int> downloads = 0;
};

TEST_F(BundleRequestTest, TheCacheIsReadyOnceTheFirstFrameHasEnded) {
    EXPECT_FALSE(BundleRequest::CacheReady());
    RunFrames(1);
    EXPECT_FALSE(BundleRequest::CacheReady());
    RunFrames(1);
    EXPECT_TRUE(BundleRequest::CacheReady());
}

TEST_F(BundleRequestTest, ALocalBundleIsReadWhereItLiesAndNeverStale) {
    const std::string path = app.folder.Path() + "/levels.nimbi3d";
    Files::Replace(path, Zip({{"Level1.json", "old"}}));
    const auto first = Fetch(path, 4);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "levels");
    EXPECT_EQ(first->Read("Level1.json"), "old");
    EXPECT_EQ(Fetch("file://" + path, 4), first);  // unchanged, so the same bundle

    Files::Replace(path, Zip({{"Level1.json", "rebuilt"}}));
    const auto rebuilt = Fetch("file://" + path, 4);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->Read("Level1.json"), "rebuilt");
    // The name leads to the rebuilt bundle even though `first` still holds the old one.
    EXPECT_EQ(Bundle::Named("levels"), rebuilt);
    // Local bundles are not copied, so the cache folder is never made.
    EXPECT_FALSE(Files::Exists(app.options.dataFolder + "/BundleCache"));
}

TEST_F(BundleRequestTest, ADownloadIsKeptUnderItsAddressAndVersion) {
    const std::string url = host.Url("/bundles/garage.nimbi3d");
    auto garage = Fetch(url, 1);
    ASSERT_TRUE(garage);
    EXPECT_EQ(garage->Name(), "garage");
    // Unloading first keeps the loaded bundle out of the next fetch, which then has to find its
    // bytes in the cache.
    garage->Unload();
    served = Zip({{"Garage.scene.json", "second"}});

    garage = Fetch(url, 1);  // from the cache
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(garage->Read("Garage.scene.json"), "first");
    garage->Unload();

    garage = Fetch(url, 2);
    EXPECT_EQ(downloads, 2);
    EXPECT_EQ(garage->Read("Garage.scene.json"), "second");
    garage->Unload();
    // Versions 1 and 2 were both downloaded, yet one entry remains: the newer version takes the
    // older one's place.
    EXPECT_EQ(Files::List(app.options.dataFolder + "/BundleCache").size(), 1u);

    // Without a version, every fetch downloads afresh.
    served = Zip({{"Garage.scene.json", "third"}});
    EXPECT_EQ(Fetch(url, BundleRequest::kUncached)->Read("Garage.scene.json"), "third");
    served = Zip({{"Garage.scene.json", "fourth"}});
    EXPECT_EQ(Fetch(url, BundleRequest::kUncached)->Read("Garage.scene.json"), "fourth");
    // Two versioned downloads and two uncached ones; the fetch from the cache added none.
    EXPECT_EQ(downloads, 4);
}

TEST_F(BundleRequestTest, AFetchWithoutAUsableBundleFailsNamingTheFile) {
    const std::string notAZip = app.folder.Path() + "/notes.nimbi3d";
    Files::Replace(notAZip, "just text");
    served = "just text";
    const struct {
        std::string address;
        std::string named;
    } cases[] = {
        {app.folder.Path() + "/missing.nimbi3d", app.folder.Path() + "/missing.nimbi3d"},
        {notAZip, notAZip},
        {"file://" + notAZip, notAZip},
        {host.Url("/bundles/absent.nimbi3d"), host.Url("/bundles/absent.nimbi3d")},
        {host.Url("/bundles/garage.nimbi3d"), "garage.nimbi3d"},
    };
    for (const auto& [address, named] : cases) {
        BundleRequest request(address, 1);
        ASSERT_TRUE(RunUntil([&] { return request.Done(); })) << address;
        EXPECT_EQ(request.GetBundle(), nullptr) << address;
        EXPECT_NE(request.ErrorText().find(named), std::string::npos) << request.ErrorText();
    }
    // A damaged download is not kept: the next fetch tries again.
    served = Zip({{"Garage.scene.json", "mended"}});
    // The damaged download had this same address and version, so a kept copy of it would turn up
    // here instead of the new bytes.
    EXPECT_EQ(Fetch(host.Url("/bundles/garage.nimbi3d"), 1)->Read("Garage.scene.json"), "mended");
}

}  // namespace
}  // namespace dustline
