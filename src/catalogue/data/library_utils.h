#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/describe.h"
#include "platform/core/text.h"

namespace zumi {

enum class SortType { None, Random, Installed, Uninstalled, InstalledRandom, UninstalledRandom };
DESCRIBE_ENUM(SortType, None, Random, Installed, Uninstalled, InstalledRandom, UninstalledRandom)

namespace LibraryUtils {

/// The member of that name, whatever its case; for any other text the member with the value 0.
template <class Enum>
Enum ParseName(std::string_view name) {
  Enum value{};
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto member) {
    if (Text::EqualsIgnoringCase(member.name, name)) value = member.value;
  });
  return value;
}

/// Leaves out `None` and unknown names.
std::vector<SortType> ParseSortTypes(const std::vector<std::string>& names);

/// A stable sort in which the first type is the strongest key.
std::vector<int> SortGameIds(const std::vector<int>& gameIds, const std::vector<SortType>& sortByTypes);

bool IsGameInstalled(int gameId);

}  // namespace LibraryUtils
}  // namespace zumi
