/*
 * Keeps the newest log lines and a running error count behind one mutex, and prints lines that
 * reach the print level. Write does all the recording; the readers take the same lock and return
 * copies, so a caller can use the result while other threads log.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace dustline::Log {
namespace {

constexpr std::size_t kKeptLines = 400;

struct State {
    std::mutex mutex;
    std::deque<Line> recent;
    int errors = 0;
};

State& Shared() {
    static State state;
    return state;
}

// Atomic because SetPrintLevel changes it without taking the mutex.
std::atomic<Level> printLevel{Level::Info};

std::string_view Prefix(Level level) {
    switch (level) {
        case Level::Info: return "";
        case Level::Warning: return "warning: ";
        case Level::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Write(Level level, std::string_view text) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // Counted apart from the kept lines, so the total stays right after old errors drop out of the
    // deque.
    if (level == Level::Error) ++state.errors;
    state.recent.push_back({level, std::string(text)});
    if (state.recent.size() > kKeptLines) state.recent.pop_front();
    if (level >= printLevel.load()) {
        std::string line = fmt::format("{}{}\n", Prefix(level), text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

int ErrorCount() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.errors;
}

std::vector<Line> Recent() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return {state.recent.begin(), state.recent.end()};
}

void SetPrintLevel(Level level) { printLevel = level; }

void Clear() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.recent.clear();
    state.errors = 0;
}

}  // namespace dustline::Log
