#pragma once

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/PerRun.h"

namespace dustline {

/// The application started on a content folder of its own, with nothing but a project file, and an empty data folder;
/// for tests of the engine's parts that need no window. Ends the run when it goes.
class SmallApplication {
public:
    SmallApplication() {
        Files::CreateFolders(Content());
        Files::Replace(Content() + "/project.json",
                       R"({"productName": "Test", "version": "1.2.3", "packageId": "org.example.test",
                           "bundleExtension": ".nimbi3d"})");
        options.dataFolder = folder.Path() + "/data";
        options.contentFolder = Content();
        options.fixedStep = true;
    }
    ~SmallApplication() { EndRun(); }
    SmallApplication(const SmallApplication&) = delete;
    SmallApplication& operator=(const SmallApplication&) = delete;

    std::string Content() const { return folder.Path() + "/content"; }
    /// Ends the run, if any, and starts afresh on the same folders.
    void Start() {
        EndRun();
        Application::Start(options);
    }

    Files::TemporaryFolder folder;
    LaunchOptions options;
};

}  // namespace dustline
