/*
 * Makes one step of a save fail with a chosen errno, then checks that the file keeps its old
 * bytes, that nothing is left beside it and that a single error gives the file and the errno text.
 * The same unsaved value must then reach the disk once the fault is lifted, without another
 * SetInt.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "support/SmallApplication.h"

namespace dustline {
namespace {

// `step` is compared with the name the write hook receives, `error` is the errno handed back for
// it, and `disk` just labels the trace.
struct Fault {
    const char* step;
    int error;
    const char* disk;
};

TEST(EnduranceSaving, ADiskThatRefusesTheSaveKeepsTheOldOneAndLogsWhy) {
    const Fault faults[] = {
        {"open", EROFS, "read-only"},
        {"open", EACCES, "locked"},
        {"write", ENOSPC, "full"},
        {"sync", EIO, "failing"},
        {"rename", EROFS, "read-only at the last step"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.disk);
        Log::Clear();
        SmallApplication app;
        app.Start();
        const std::string file = app.options.dataFolder + "/preferences.json";
        Files::CreateFolders(app.options.dataFolder);
        Preferences::SetInt("Coin", 100);
        ASSERT_TRUE(Preferences::Flush());
        const std::string old = Files::Read(file);

        // The hook holds `fault` by reference, so it is taken out again before this round of the
        // loop ends.
        Files::SetWriteFault(
            [&](std::string_view step, const std::string&) { return step == fault.step ? fault.error : 0; });
        Preferences::SetInt("Coin", 250);
        // Ninety frames of 1/30 s make 3 s, in which just one error may be logged, however often
        // the save is tried.
        for (int frame = 0; frame < 90; ++frame) {
            Time::BeginFrame(1.0 / 30, true);
            Preferences::EndFrame();
        }
        Files::SetWriteFault({});
        EXPECT_EQ(Files::Read(file), old);
        EXPECT_EQ(Files::List(app.options.dataFolder), std::vector<std::string>{"preferences.json"});
        ASSERT_EQ(Log::ErrorCount(), 1);
        for (const Log::Line& logged : Log::Recent()) {
            if (logged.level != Log::Level::Error) continue;
            EXPECT_NE(logged.text.find(file), std::string::npos) << logged.text;
            EXPECT_NE(logged.text.find(std::strerror(fault.error)), std::string::npos) << logged.text;
        }

        // Once the disk takes writes again, the next attempt saves, and a new launch finds it.
        Time::BeginFrame(1, true);
        Preferences::EndFrame();
        app.Start();
        EXPECT_EQ(Preferences::GetInt("Coin"), 250);
    }
}

}  // namespace
}  // namespace dustline
