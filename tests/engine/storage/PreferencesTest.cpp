/*
 * Follows preferences from memory to their JSON file and back, through several runs of a small
 * application. Setters change memory, EndFrame or Flush brings the changes to the disk, and
 * another app.Start reads the file again, so a value found after it must have been written. The
 * remaining tests cover a damaged file, a full disk and writing that was stopped.
 */
#include "engine/storage/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/FullDisk.h"
#include "support/SmallApplication.h"

namespace dustline {
namespace {

using testing::HasSubstr;

class PreferencesTest : public testing::Test {
protected:
    PreferencesTest() {
        // Cleared before the start, so that messages of the start itself count and those of
        // earlier tests do not.
        Log::Clear();
        app.Start();
    }

    // Worked out anew at each call, because a test may point the application at another data
    // folder.
    std::string File() const { return app.options.dataFolder + "/preferences.json"; }
    static bool LoggedAt(Log::Level level, std::string_view text) {
        for (const Log::Line& line : Log::Recent()) {
            if (line.level == level && line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    SmallApplication app;
};

TEST_F(PreferencesTest, ChangesReachTheDiskByTheEndOfTheFrameAndOutlastTheRun) {
    Preferences::SetInt("Coins", 250);
    // A whole number stored as a float has to stay a float in the file, since GetInt must later
    // give the fallback for it. The other way round, GetFloat accepts the integer 250.
    Preferences::SetFloat("Sensitivity", 1.0f);
    Preferences::SetString("Name", "Ayşe \"Dust\"");
    Preferences::SetInt("Gone", 1);
    Preferences::DeleteKey("Gone");
    EXPECT_FALSE(Files::Exists(File()));
    Preferences::EndFrame();
    Json written = Json::Parse(Files::Read(File()));
    EXPECT_EQ(written.Keys(), (std::vector<std::string>{"Coins", "Sensitivity", "Name"}));

    app.Start();
    EXPECT_EQ(Preferences::GetInt("Coins"), 250);
    EXPECT_EQ(Preferences::GetFloat("Sensitivity"), 1.0f);
    EXPECT_EQ(Preferences::GetString("Name"), "Ayşe \"Dust\"");
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    // Another kind of value reads as the fallback.
    EXPECT_EQ(Preferences::GetInt("Sensitivity", -1), -1);
    EXPECT_EQ(Preferences::GetInt("Name", -1), -1);
    EXPECT_EQ(Preferences::GetString("Coins", "none"), "none");
    EXPECT_EQ(Preferences::GetFloat("Coins"), 250.0f);
    EXPECT_EQ(Preferences::GetInt("Missing", 7), 7);
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideAndNeverOverwritten) {
    // Three kinds of damage: JSON that breaks off, valid JSON that is not an object, and an empty
    // file.
    for (const char* damaged : {"{\"Coins\": 250", "[1, 2]", ""}) {
        Files::TemporaryFolder data;
        app.options.dataFolder = data.Path();
        Files::Replace(File(), damaged);
        // The first name is already taken, so the damaged file has to move on to number 2 and
        // leave this one alone.
        Files::Replace(File() + ".unreadable-1", "an older one");
        app.Start();
        EXPECT_FALSE(Preferences::HasKey("Coins"));
        EXPECT_TRUE(LoggedAt(Log::Level::Warning, File() + ".unreadable-2")) << damaged;
        Preferences::SetInt("Coins", 5);
        Preferences::EndFrame();
        EXPECT_EQ(Files::Read(File() + ".unreadable-1"), "an older one");
        EXPECT_EQ(Files::Read(File() + ".unreadable-2"), damaged);
        EXPECT_EQ(Json::Parse(Files::Read(File()))["Coins"].AsInt(), 5);
        // The run has to end before the folder it works in goes out of scope.
        EndRun();
    }
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(PreferencesTest, AFailedWriteIsLoggedKeepsTheOldFileAndIsTriedAgain) {
    Preferences::SetInt("Coins", 1);
    EXPECT_TRUE(Preferences::Flush());
    std::string old = Files::Read(File());
    {
        FullDisk full;
        Preferences::SetString("Story", "far longer than the few bytes that the disk still takes");
        for (int frame = 0; frame < 10; ++frame) {
            Time::BeginFrame(1.0 / 30, true);
            Preferences::EndFrame();
        }
        // Flush reports the failure to its caller but adds no second error to the log.
        EXPECT_FALSE(Preferences::Flush());
    }
    EXPECT_EQ(Files::Read(File()), old);
    EXPECT_EQ(Log::ErrorCount(), 1);  // once, not every frame
    EXPECT_TRUE(LoggedAt(Log::Level::Error, File()));

    Time::BeginFrame(1.0 / 30, true);
    Preferences::EndFrame();
    EXPECT_EQ(Files::Read(File()), old);  // waits a while before trying again
    // A step of 1/30 second was too short for another attempt; a whole second outlasts the wait.
    Time::BeginFrame(1, true);
    Preferences::EndFrame();
    EXPECT_THAT(Files::Read(File()), HasSubstr("far longer"));
}

TEST_F(PreferencesTest, AfterStopWritingChangesStayInMemory) {
    Preferences::SetInt("Coins", 1);
    Preferences::EndFrame();
    Preferences::StopWriting();
    Preferences::SetInt("Coins", 2);
    EXPECT_FALSE(Preferences::Flush());
    Preferences::EndFrame();
    EXPECT_EQ(Preferences::GetInt("Coins"), 2);
    // The new run reads 1 from the file, so the 2 existed in memory alone.
    app.Start();
    EXPECT_EQ(Preferences::GetInt("Coins"), 1);
}

}  // namespace
}  // namespace dustline
