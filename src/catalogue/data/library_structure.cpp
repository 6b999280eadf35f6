/*
 * Reads catalogue rows from serialized data and answers which rows hold a game. The names for
 * template, type and sorting become enum members during reading, so later lookups compare types
 * and not text.
 */
#include "catalogue/data/library_structure.h"

#include <algorithm>

namespace zumi {

bool LibrarySection::ContainsGame(int gameId) const { return std::ranges::find(games, gameId) != games.end(); }

void Codec<LibrarySection>::Read(LibrarySection& section, const Data& data, const Reader& reader) {
  // The second argument gives both the type to read and the default: without a "games" key the row
  // gets an empty list, and without "id" it gets 0.
  const auto read = [&](const char* key, auto value) {
    if (const Data* found = data.Find(key)) ReadValue(value, *found, reader);
    return value;
  };
  section._gamesAppearanceType = LibraryUtils::ParseName<LibraryGame::AppearanceType>(read("template", std::string()));
  section._type = LibraryUtils::ParseName<LibrarySection::Type>(read("type", std::string()));
  section._sortTypes = LibraryUtils::ParseSortTypes(read("sortBy", std::vector<std::string>()));
  section.id = read("id", 0);
  section.titleTextKey = read("titleTextKey", std::string());
  section.iconUrl = read("iconUrl", std::string());
  section.games = read("games", std::vector<int>());
}

std::set<LibrarySection::Type> LibraryStructureBase::GetGameSectionTypes(int gameId) const {
  std::set<LibrarySection::Type> types;
  for (const LibrarySection& section : sections) {
    const LibrarySection::Type type = section.GetSectionType();
    if (type != LibrarySection::Type::None && section.ContainsGame(gameId)) types.insert(type);
  }
  return types;
}

}  // namespace zumi
