/*
 * Fetches a bundle in a coroutine and hands it to the subclass through Arrived, or reports the
 * error and fails the command.
 */
#include "engine/assets/Bundle.h"
#include "engine/core/PerRun.h"
#include "frame/scenes/BundleFetch.h"
#include "frame/scenes/BundlePaths.h"
#include "frame/startup/StartupCommands.h"

namespace dustline {
namespace {

PerRun<std::shared_ptr<Bundle>> itemBundle;

}  // namespace

void StartBundleCommand::Execute() {
    // The load can go on after Execute returns, so the command is held until Load releases or
    // fails it.
    Retain();
    Run(Load(BundlePaths::GetAssetBundlePath(BundleName())));
}

Routine StartBundleCommand::Load(std::string path) {
    auto fetched = std::make_shared<FetchedBundle>();
    Routine fetch = FetchBundle(path, fetched);  // a named local: see Routine
    co_await fetch;
    if (fetched->Failed()) {
        ReportStartupFailure(*dispatcher, fetched->error);
        Fail();
        co_return;
    }
    Arrived(fetched->bundle);
    Release();
}

std::shared_ptr<Bundle>& LoadItemsCommand::ItemBundle() { return *itemBundle; }

void LoadItemsCommand::Arrived(const std::shared_ptr<Bundle>& bundle) {
    ItemBundle() = bundle;
    RebindShaders(*bundle);
}

}  // namespace dustline
