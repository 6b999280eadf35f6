/*
 * Keeps a map from owner to texture names in the preferences, and deletes pictures that drop out
 * of it. Setting an owner's names swaps the old set for the new one, checks each old name against
 * all owners, and then saves the whole map. The data is loaded on first use if nobody has called
 * LoadData before.
 */
#include "catalogue/remote_textures/remote_textures_gc_manager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "catalogue/remote_textures/remote_textures_manager.h"
#include "platform/core/json.h"
#include "platform/device/preferences.h"
#include "shell/utils/loading.h"
#include "storage/file_manager.h"

namespace zumi::RemoteTexturesGCManager {
namespace {

/// Stored as a list, and worked on as a map.
struct RemoteTexturesGCData {
  struct Item {
    std::string key;
    std::vector<std::string> textureNames;

    DESCRIBE_RECORD(Item, (), key, textureNames)
  };

  void OnBeforeSerialize() {
    _items.clear();
    for (const auto& [key, names] : HashedData) _items.push_back({key, {names.begin(), names.end()}});
  }

  // Taking the list out of _items leaves it empty, so a second call changes nothing.
  void OnAfterDeserialize() {
    for (const auto& [key, names] : std::exchange(_items, {})) HashedData[key] = {names.begin(), names.end()};
  }

  std::vector<Item> _items;
  std::map<std::string, std::set<std::string>> HashedData;  ///< The texture names of each owner.

  DESCRIBE_RECORD(RemoteTexturesGCData, (), _items)
};

std::optional<RemoteTexturesGCData> _data;

void DeleteUnusedTexturesFrom(const std::set<std::string>& textureNames, bool areSharedTextures) {
  for (const std::string& name : textureNames) {
    // The owner's new set must already be in the map. If it goes from {a, b} to {b, c}, b is found
    // there and stays, while a is deleted unless another owner lists it.
    if (std::ranges::any_of(_data->HashedData, [&](const auto& owner) { return owner.second.contains(name); }))
      continue;
    // A picture that cannot be deleted is logged by the store, and stays on disk without an owner.
    areSharedTextures ? FileManager::instance->DeleteSharedTexture(name, false)
                      : FileManager::instance->DeleteTexture(name, false);
    // Otherwise the manager would go on counting the picture as brought in during this run.
    RemoteTexturesManager::Instance->RemoveTextureNameFromSuccededCollection(name);
  }
}

}  // namespace

void LoadData() {
  // With nothing to load, it starts with no owners.
  _data =
      Utils::TryLoadSerializableClassFromPreferences<RemoteTexturesGCData>(Keys::DATA).value_or(RemoteTexturesGCData());
  _data->OnAfterDeserialize();
}

bool IsKnownOwner(const std::string& key) {
  if (!_data) LoadData();
  return _data->HashedData.contains(key);
}

// The flag is not saved with the names, and it decides where the old ones are deleted, so it must
// fit the owner's former pictures too. An empty set releases them all, yet the owner stays known.
void SetRequeredTextues(const std::string& key, std::set<std::string> textureNames, bool areSharedTextures) {
  if (!_data) LoadData();
  DeleteUnusedTexturesFrom(std::exchange(_data->HashedData[key], std::move(textureNames)), areSharedTextures);
  _data->OnBeforeSerialize();
  Preferences::SetString(Keys::DATA, ToJson(*_data));
}

}  // namespace zumi::RemoteTexturesGCManager
