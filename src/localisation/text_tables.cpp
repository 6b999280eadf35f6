/*
 * Loads text tables from JSON resources and checks them against a set of required keys. Validate
 * first gathers the keys of the models through Load, then loads each named table and hands it to
 * CheckKeys, which logs one report and gives the verdict. Nothing is kept between calls.
 */
#include "localisation/text_tables.h"

#include <set>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"

namespace zumi::TextTables {
namespace {

// Keys that the table has beyond the wanted ones are not reported. With wanted a, c and items a,
// b, b the report says missing[c] duplicated[b].
bool CheckKeys(const std::string& name, const LocalizationData& table, const std::set<std::string>& wanted) {
  std::set<std::string> keys;
  std::vector<std::string> duplicated, missing;
  for (const LocalizationItem& item : table.items) {
    if (!keys.insert(item.key).second) duplicated.push_back(item.key);
  }
  // set_difference needs both ranges sorted alike, which the two sets ensure.
  std::ranges::set_difference(wanted, keys, std::back_inserter(missing));

  const bool isSound = duplicated.empty() && missing.empty();
  Log::Write(
      isSound ? Log::Level::Info : Log::Level::Error,
      fmt::format("File {} has {} entries, {} duplicate keys, missing[{}] duplicated[{}]", name, table.items.size(),
                  duplicated.size(), Text::Join(missing, ", "), Text::Join(duplicated, ", ")));
  return isSound;
}

}  // namespace

std::optional<LocalizationData> Load(std::string_view folder, std::string_view name) {
  const std::string path = fmt::format("{}/{}", folder, name);
  const std::optional<std::string> text = Resources::LoadText(path);
  if (!text) return std::nullopt;
  std::optional<LocalizationData> table = FromJson<LocalizationData>(*text);
  if (!table) Log::Error("Failed to parse the text table! path[{}]", path);
  return table;
}

bool Validate(std::string_view folder, const std::vector<std::string>& names, const std::vector<std::string>& models) {
  std::set<std::string> wanted;
  for (const std::string& model : models) {
    for (const LocalizationItem& item : Load(folder, model).value_or(LocalizationData()).items) wanted.insert(item.key);
  }

  bool isValid = true;
  for (const std::string& name : names) {
    const std::optional<LocalizationData> table = Load(folder, name);
    if (!table) Log::Error("File {} NOT EXIST !!!", name);
    // The loop goes on after a failure, so that one run reports on each table.
    isValid &= table && CheckKeys(name, *table, wanted);
  }
  return isValid;
}

}  // namespace zumi::TextTables
