#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dustline {

/// What the engine and the game raise: `throw Error("no level {}", index)`.
class Error : public std::runtime_error {
public:
    template <class... Args>
    explicit Error(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::vformat(format, fmt::make_format_args(args...))) {}
};

/// Writes to standard error.
namespace Log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

void Write(Level level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Errors logged since the engine started.
int ErrorCount();
/// The newest few hundred lines, oldest first.
std::vector<Line> Recent();
/// Lines below this level are kept for `Recent` but not printed.
void SetPrintLevel(Level level);
void Clear();

}  // namespace Log

/// Runs `call`; an error that it raises is logged and goes no further. Returns whether it ran to its end.
template <class Call>
bool Guarded(Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        Log::Write(Log::Level::Error, error.what());
        return false;
    }
}

}  // namespace dustline
