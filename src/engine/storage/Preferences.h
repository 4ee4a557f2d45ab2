#pragma once

#include <string>
#include <string_view>

/// Small values that outlast the program, in the data folder's "preferences.json". A change reaches the disk by the
/// end of its frame. A key that is absent, or holds another kind of value, reads as the fallback.
namespace dustline::Preferences {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
/// Removes every key.
void DeleteAll();

/// Writes pending changes now. A failure is logged, leaves the old file whole, and is tried again later.
bool Flush();
/// From now on, changes stay in memory.
void StopWriting();

/// For the engine's loop.
void EndFrame();

}  // namespace dustline::Preferences
