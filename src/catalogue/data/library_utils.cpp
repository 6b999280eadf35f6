/*
 * Parses sort names and orders game ids by several criteria at once. Each sort type contributes
 * one number per game, and the lists of numbers are compared from left to right. The installed
 * state comes from LibraryDataManager, so its instance must exist before such a sort.
 */
#include "catalogue/data/library_utils.h"

#include <algorithm>
#include <limits>

#include "catalogue/data/library_data_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace zumi::LibraryUtils {
namespace {

/// Lower keys come first.
int SortKey(int gameId, SortType type) {
  constexpr int kLast = std::numeric_limits<int>::max();
  const auto anywhere = [] { return Random::Range(0, kLast); };
  switch (type) {
    case SortType::Random:
      return anywhere();
    case SortType::Installed:
      return IsGameInstalled(gameId) ? 0 : kLast;
    case SortType::Uninstalled:
      return IsGameInstalled(gameId) ? kLast : 0;
    case SortType::InstalledRandom:
      return IsGameInstalled(gameId) ? anywhere() : kLast;
    case SortType::UninstalledRandom:
      return IsGameInstalled(gameId) ? kLast : anywhere();
    default:
      return 0;
  }
}

}  // namespace

std::vector<SortType> ParseSortTypes(const std::vector<std::string>& names) {
  std::vector<SortType> types;
  for (const std::string& name : names) {
    if (const auto type = ParseName<SortType>(name); type != SortType::None) types.push_back(type);
  }
  return types;
}

std::vector<int> SortGameIds(const std::vector<int>& gameIds, const std::vector<SortType>& sortByTypes) {
  struct Entry {
    int gameId;
    std::vector<int> keys;
  };
  std::vector<Entry> entries;
  for (const int gameId : gameIds) entries.push_back({gameId});

  for (const SortType type : sortByTypes) {
    // An unknown type is skipped for all entries alike, so their key lists keep the same length
    // and stay comparable.
    if (type == SortType::None || EnumName(type).empty()) {
      Log::Error("No case found for sortType[{}]", type == SortType::None ? "None" : std::to_string(int(type)));
      continue;
    }
    for (Entry& entry : entries) entry.keys.push_back(SortKey(entry.gameId, type));
  }
  // Keys are computed beforehand, so random ones stay fixed while sorting. For ids 3, 5, 7 with 5
  // installed, Uninstalled gives 0, the maximum, 0 and so the order 3, 7, 5.
  std::ranges::stable_sort(entries, {}, &Entry::keys);

  std::vector<int> sorted;
  for (const Entry& entry : entries) sorted.push_back(entry.gameId);
  return sorted;
}

bool IsGameInstalled(int gameId) { return LibraryDataManager::Instance->IsGameInstalled(gameId); }

}  // namespace zumi::LibraryUtils
