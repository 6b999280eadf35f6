#pragma once

#include <set>
#include <string>

/// Remembers across runs which downloaded pictures each owner needs, and deletes those that nobody needs any more.
namespace zumi::RemoteTexturesGCManager {

namespace Keys {
inline constexpr const char* DATA = "ZumiCore_RemoteTexturesGC_Data";
}

void LoadData();
/// Whether `key` has ever said which pictures it needs.
bool IsKnownOwner(const std::string& key);

/// From now on the owner `key` needs these pictures and no others.
void SetRequeredTextues(const std::string& key, std::set<std::string> textureNames, bool areSharedTextures);

}  // namespace zumi::RemoteTexturesGCManager
