/*
 * Fills the entries of the catalogue's list: the picture of a game, its badge and its number in a
 * row. An item keeps its game and section from Init, and a click hands both to the library manager
 * to open the page. The badge and the number are separate components with their own setup calls,
 * and each picks its sprite by a name built at run time.
 */
#include "catalogue/screen/library_game_item.h"

#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/slots/library_texture_component.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace zumi {
namespace {

/// The key of a badge's sprite and text, and where the text lies on it.
struct Badge {
  std::string key;
  Vec2 position;
  float rotation;
  Vec2 size;
};

// A game gets one badge at most, and the order of the checks is the priority. A new game that is
// also in the top ten gets badge_new, tilted by -20. The last check depends on the structure, so
// the same game can have a badge in one type of library and none in another.
std::optional<Badge> BadgeOf(const LibraryGame& game, const LibraryStructureBase& structure) {
  if (game.isNew) return Badge{"badge_new", {0, 0}, -20, {89, 50}};
  if (game.isEditorChoice) return Badge{"badge_choice", {0, 45}, 0, {103, 50}};
  if (structure.GetGameSectionTypes(game.id).contains(LibrarySection::Type::Top10)) {
    return Badge{"badge_top10", {0, 33}, 0, {103, 50}};
  }
  return std::nullopt;
}

}  // namespace

REGISTER_COMPONENT(LibraryGameItem)
REGISTER_COMPONENT(LibraryGameBadge)
REGISTER_COMPONENT(LibraryNumberedComponent)

void LibraryGameItem::Init(LibraryGamePtr game, LibraryGame::AppearanceType appearanceType, int sectionId) {
  if (!game) return Log::Error("game is null!");
  if (!_item) _item = GetComponent<LibraryTextureComponent>();
  if (!_item) return Log::Error("No LibraryItem found!");
  _game = std::move(game);
  _sectionId = sectionId;

  // An empty address leaves the slot as it is.
  if (const std::string url = _game->GetScrollItemTextureUrl(appearanceType); !url.empty()) _item->SetTexture(url);
  _playButton->SetActive(LibraryUtils::IsGameInstalled(_game->id));
  if (_shadow && _game->IsGameBundle()) _shadow->SetActive(false);
}

void LibraryGameItem::OnClick() {
  if (!_game) return Log::Error("game is null!");
  LibraryManager::PlaySound(LibraryManager::kClickSound);
  LibraryManager::Instance->ShowGameWindow(_game->id, _sectionId);
}

void LibraryGameBadge::Init(const LibraryGame& game) {
  LibraryData& data = *LibraryDataManager::Instance->CurrentData();
  const std::optional<Badge> badge = BadgeOf(game, *data.GetStructure(LibraryManager::CurrentLibraryType()));
  const SpritePtr sprite = badge ? Sprite::Load("ZumiCore/Library/Badges/" + badge->key) : nullptr;
  // Covers both a game without a badge and a badge whose sprite is not found. The image's node is
  // switched on further down, so in either case it is not shown by this call.
  if (!sprite) return;

  _image->SetSprite(sprite);
  _image->SetNativeSize();
  _image->GetNode().SetActive(true);
  _text->SetText(data.GetLocalizationText(badge->key));
  Node& label = _text->GetNode();
  label.SetLocalPosition(badge->position);
  label.SetLocalRotation(badge->rotation);
  label.SetSizeDelta(badge->size);
}

void LibraryNumberedComponent::SetProperNumber() {
  // The index starts at 0 and the sprites' names at 1, so the third sibling loads Numbers/3. The
  // item must already be in its final place among its siblings, since the number is not updated
  // when the order changes.
  _number->SetSprite(Sprite::Load(fmt::format("ZumiCore/Library/Numbers/{}", GetNode().SiblingIndex() + 1)));
  _number->SetNativeSize();
  // Past the last numeral there is no sprite, and an image without one would be a white box.
  _number->SetEnabled(_number->GetSprite() != nullptr);
}

}  // namespace zumi
