#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "endurance/Endurance.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "support/SmallApplication.h"

namespace dustline {
namespace {

constexpr std::string_view kKey = "PlayerSave";

/// A save large enough that a kill often lands in the middle of writing it; it names its number twice, at its two
/// ends, so that a torn one shows.
std::string SaveNumbered(int number) {
    std::string save = std::to_string(number) + ":";
    save.append(std::size_t(96 * 1024), char('a' + number % 26));
    return save + ":" + std::to_string(number);
}

int NumberOf(const std::string& save) {
    const std::size_t first = save.find(':'), last = save.rfind(':');
    if (first == std::string::npos || first == last) return -1;
    const int head = std::stoi(save.substr(0, first));
    return save == SaveNumbered(head) ? head : -2;
}

/// In a child process: saves again and again from `first` on, telling the pipe each number once it is on disk.
[[noreturn]] void SaveForever(SmallApplication& app, int first, int pipe) {
    app.Start();
    for (int number = first; number < first + 100000; ++number) {
        Preferences::SetString(kKey, SaveNumbered(number));
        if (!Preferences::Flush()) _exit(3);
        if (::write(pipe, &number, sizeof number) != sizeof number) _exit(4);
    }
    _exit(0);
}

/// The last number that the child reported before it died.
int LastReported(int pipe) {
    int last = -1, number = 0;
    while (::read(pipe, &number, sizeof number) == sizeof number) last = number;
    return last;
}

TEST(EnduranceSaving, AKillWhileSavingLeavesThePreviousSaveOrTheNewOne) {
    const int kills = ShortOrLong(20, 200);
    Log::Clear();
    SmallApplication app;
    Random random(kills);
    int saved = -1;   // the last number known to be on disk
    int keptOld = 0;  // kills that came before the save under way was whole
    for (int kill = 0; kill < kills; ++kill) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ends[0]);
            SaveForever(app, saved + 1, ends[1]);
        }
        ::close(ends[1]);
        ::usleep(useconds_t(random.Range(200, 20000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself with " << WEXITSTATUS(status);
        const int reported = LastReported(ends[0]);
        ::close(ends[0]);

        app.Start();
        ASSERT_TRUE(Preferences::HasKey(kKey) || reported < 0) << "kill " << kill << " lost the save";
        const int found = Preferences::HasKey(kKey) ? NumberOf(Preferences::GetString(kKey)) : saved;
        const int newest = std::max(saved, reported);
        ASSERT_TRUE(found == newest || found == newest + 1)
            << "kill " << kill << ": found save " << found << " after " << newest << " was reported";
        if (found == newest) ++keptOld;
        saved = found;
    }
    app.Start();  // the last launch clears what the last kill left
    for (const std::string& name : Files::List(app.options.dataFolder))
        EXPECT_EQ(name, "preferences.json") << "left beside the save";
    EXPECT_GT(saved, 0);
    EXPECT_EQ(Log::ErrorCount(), 0);
    RecordProperty("KeptTheOldSave", keptOld);
}

}  // namespace
}  // namespace dustline
