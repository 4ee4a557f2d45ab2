/*
 * Starts the application on small content folders and checks what it reads from its settings, its
 * environment and its callers. SmallApplication supplies a project and launch options; a test
 * edits the files or options and then calls Start, which reads them anew. Some tests call Start
 * twice to see what a new run replaces. The environment variables belong to the whole process, so
 * the tests that set them also remove them.
 */
#include "engine/core/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "support/SmallApplication.h"

namespace dustline {
namespace {

using testing::HasSubstr;

TEST(Application, ReadsTheProjectAndTheDeployment) {
    SmallApplication app;
    // Written before Start, which is when the deployment is read. The number 3 comes back as the
    // text "3", and an absent key as an empty text.
    Files::Replace(app.Content() + "/deployment.json", R"({"timeServer": "local://time", "probe": 3})");
    app.Start();
    EXPECT_EQ(Application::ProductName(), "Test");
    EXPECT_EQ(Application::Version(), "1.2.3");
    EXPECT_EQ(Application::PackageId(), "org.example.test");
    EXPECT_EQ(Application::Project()["bundleExtension"].AsText(), ".nimbi3d");
    EXPECT_EQ(Application::Deployment("timeServer"), "local://time");
    EXPECT_EQ(Application::Deployment("probe"), "3");
    EXPECT_EQ(Application::Deployment("missing"), "");
    EXPECT_TRUE(Files::Exists(Application::DataFolder()));

    // Naming a deployment file in the options takes the place of the one in the content folder.
    app.options.deploymentFile = app.folder.Path() + "/other.json";
    Files::Replace(app.options.deploymentFile, R"({"timeServer": "https://example.org/time"})");
    app.Start();
    EXPECT_EQ(Application::Deployment("timeServer"), "https://example.org/time");
}

TEST(Application, DamagedOrMissingSettingsNameTheirFile) {
    SmallApplication app;
    // A deployment file that is named but absent is an error, not an empty deployment.
    app.options.deploymentFile = app.folder.Path() + "/absent.json";
    EXPECT_THAT([&] { app.Start(); }, testing::ThrowsMessage<Error>(HasSubstr("absent.json")));
    // Cleared so that the next Start gets past the absent file and fails on the project instead.
    app.options.deploymentFile.clear();
    Files::Replace(app.Content() + "/project.json", "{\"version\": }");
    EXPECT_THAT([&] { app.Start(); }, testing::ThrowsMessage<Error>(HasSubstr("project.json: JSON line 1")));
}

TEST(Application, FindsTheContentBesideTheProgram) {
    Files::TemporaryFolder data;
    LaunchOptions options;
    options.dataFolder = data.Path();
    Application::Start(options);
    // Linux links /proc/self/exe to the running program, which gives the expected folder whatever
    // the working directory is.
    EXPECT_EQ(Application::ContentFolder(), std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content");
    EXPECT_EQ(Application::ProductName(), "Dustline");
    // This test starts the application without SmallApplication, so it ends the run itself, while
    // the temporary data folder still exists.
    EndRun();
}

TEST(Application, TheDataFolderDefaultsToTheUsersOwn) {
    SmallApplication app;
    app.options.dataFolder.clear();
    setenv("XDG_DATA_HOME", app.folder.Path().c_str(), 1);
    app.Start();
    EXPECT_EQ(Application::DataFolder(), app.folder.Path() + "/dustline");
    EXPECT_TRUE(Files::Exists(Application::DataFolder()));
    unsetenv("XDG_DATA_HOME");
}

TEST(Application, TheDeviceLanguageComesFromTheLocale) {
    // The language is the part before the underscore or dot, in lower case. C, POSIX and an empty
    // locale name no language and fall back to English.
    const std::pair<const char*, const char*> cases[] = {{"tr_TR.UTF-8", "tr"}, {"de", "de"}, {"C.UTF-8", "en"},
                                                         {"POSIX", "en"},       {"", "en"},   {"AR_EG", "ar"}};
    for (auto [locale, language] : cases) {
        // No run is started in between, so DeviceLanguage has to read LANG at the call.
        setenv("LANG", locale, 1);
        EXPECT_EQ(Application::DeviceLanguage(), language) << locale;
    }
    unsetenv("LANG");
    EXPECT_EQ(Application::DeviceLanguage(), "en");
}

TEST(Application, OpensOnlyWebLinks) {
    SmallApplication app;
    app.Start();
    EXPECT_TRUE(Application::OpenUrl("https://example.org/privacy"));
    EXPECT_TRUE(Application::OpenUrl("HTTP://example.org"));
    // Covers other schemes, a link with no host, and blanks or line breaks inside the link.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "https://", "https://a b", "mailto:x@y",
                                "https://example.org/\n; rm -rf ~"}) {
        EXPECT_FALSE(Application::OpenUrl(refused)) << refused;
    }
    // Refused links leave no trace in the list, and accepted ones keep their spelling, capitals
    // included.
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org"}));
}

TEST(Application, QuitAndFrameRateLastOneRun) {
    SmallApplication app;
    app.Start();
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    Application::SetTargetFrameRate(30);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // A new run must not inherit the request to quit, or it would end at once.
    app.Start();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::ScreenSize(), Vec2(1280, 720));
}

}  // namespace
}  // namespace dustline
