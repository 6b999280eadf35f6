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

/// The stored form.
struct RemoteTexturesGCData {
  struct Item {
    std::string key;
    std::vector<std::string> textureNames;

    DESCRIBE_RECORD(Item, (), key, textureNames)
  };

  std::vector<Item> _items;

  DESCRIBE_RECORD(RemoteTexturesGCData, (), _items)
};

std::optional<std::map<std::string, std::set<std::string>>> namesByOwner;

void SaveData() {
  RemoteTexturesGCData data;
  for (const auto& [key, names] : *namesByOwner) data._items.push_back({key, {names.begin(), names.end()}});
  Preferences::SetString(Keys::DATA, ToJson(data));
}

void DeleteUnusedTexturesFrom(const std::set<std::string>& textureNames, bool areSharedTextures) {
  for (const std::string& name : textureNames) {
    if (std::ranges::any_of(*namesByOwner, [&](const auto& owner) { return owner.second.contains(name); })) continue;
    areSharedTextures ? FileManager::instance->DeleteSharedTexture(name, false)
                      : FileManager::instance->DeleteTexture(name, false);
    RemoteTexturesManager::Instance->RemoveTextureNameFromSuccededCollection(name);
  }
}

}  // namespace

void LoadData() {
  namesByOwner.emplace();
  const auto data = Utils::TryLoadSerializableClassFromPreferences<RemoteTexturesGCData>(Keys::DATA);
  if (!data) return;
  for (const auto& [key, names] : data->_items) (*namesByOwner)[key] = {names.begin(), names.end()};
}

void SetRequeredTextues(const std::string& key, std::set<std::string> textureNames, bool areSharedTextures) {
  if (!namesByOwner) LoadData();
  DeleteUnusedTexturesFrom(std::exchange((*namesByOwner)[key], std::move(textureNames)), areSharedTextures);
  SaveData();
}

}  // namespace zumi::RemoteTexturesGCManager
