#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The app's stored integers and strings. A key holds one or the other: asked for the other kind, it gives the
/// fallback. Without a store, or on a read-only or full disk, the values last until the app ends. Main thread only.
namespace zumi::Preferences {

/// Loads the store in `folder`. One that cannot be read is set aside, and a new one is begun.
void Open(const std::filesystem::path& folder);
/// Writes what has changed. The frame loop calls it at the end of each frame.
void Flush();
/// Flushes, and forgets every value.
void Close();

int GetInt(std::string_view key, int fallback = 0);
void SetInt(std::string_view key, int value);
std::string GetString(std::string_view key, std::string_view fallback = "");
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);

/// Writes what has changed now, without waiting for the end of the frame.
void Save();

}  // namespace zumi::Preferences
