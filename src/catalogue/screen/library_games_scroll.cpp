/*
 * Builds one row of the catalogue from a section and sizes it for the screen. Init puts the
 * section's ids in order, makes the tiles, requests the icon, sets the title and scales the row
 * last. The icon comes later through a callback, so a row can be on screen, or already gone,
 * before its icon is there. FixWidthIfScaled belongs to a later step: LibraryManager calls it once
 * the list is laid out and the row has its final anchors.
 */
#include "catalogue/screen/library_games_scroll.h"

#include <algorithm>

#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_game_item.h"
#include "catalogue/screen/library_manager.h"
#include "platform/core/log.h"
#include "platform/device/screen.h"
#include "platform/motion/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "shell/utils/screen.h"

namespace zumi {
namespace {

/// How much taller a kind of row gets, and its scale on the reference screen of each landscape class.
struct RowFit {
  // The two heights multiply the row's own height, so 1 keeps it. The three scales apply as they
  // stand only at the reference aspect that ScaleOf pairs with each.
  float portraitHeight, landscapeHeight, veryWide, wide, tablet;
};

// FitToScreen takes the number of the appearance type as the index and checks no range, so the
// entries must keep the order of that enum, and a new type needs an entry here.
constexpr RowFit kRowFits[] = {
    {1.1f, 1.05f, 1.35f, 1.1141f, 1.183f},        // Regular
    {1.1f, 1.05f, 1.383f, 1.1341f, 1.485f},       // Round
    {1.1f, 1.05f, 1.35f, 1.1141f, 1.183f},        // Numbered
    {1, 1, 1.0747f, 1.1282f, 1.215732f},          // RegularBig
    {1.05f, 1.05f, 1.17216f, 0.9735f, 1.04992f},  // RoundBig
    {1, 1, 1.0747f, 1.1282f, 1.215732f},          // NumberedBig
};

float ScaleOf(const RowFit& fit, ScreenType screen) {
  constexpr float kVeryWideAspect = 2.164251f, kWideAspect = 16.f / 9, kTabletAspect = 4.f / 3;
  const float aspect = Screen::Aspect();
  switch (screen) {
    case ScreenType::VeryWide:
      // The scale peaks at the reference aspect and falls on both sides of it. At an aspect of 2.0
      // a Regular row gets 1.35 * 2.0 / 2.164251, about 1.25.
      return fit.veryWide * std::min(aspect / kVeryWideAspect, kVeryWideAspect / aspect);
    case ScreenType::Wide:
      return fit.wide * aspect / kWideAspect;
    case ScreenType::LandscapeTablet:
      return fit.tablet * std::min(aspect / kTabletAspect, 1.f);
    // Screen types without a case above, such as PortraitTablet, get one scale for every kind of
    // row.
    default:
      return 0.85f;
  }
}

/// The bundles that can still be bought come first.
std::vector<LibraryGamePtr> GamesToShow(const LibrarySection& section) {
  LibraryDataManager& catalogue = *LibraryDataManager::Instance;
  std::vector<LibraryGamePtr> games;
  for (const int gameId : section.games) {
    LibraryGamePtr game = catalogue.GetGame(gameId);
    // Ids that the catalogue does not know give no tile, nor do bundles that are already
    // installed.
    if (game && !catalogue.IsGameBundleInstalled(gameId)) games.push_back(std::move(game));
  }
  // The partition is stable, so the section's sort order survives within both groups: game A,
  // bundle B, game C, bundle D becomes B, D, A, C.
  std::ranges::stable_partition(games, [](const LibraryGamePtr& game) { return game->IsGameBundle(); });
  return games;
}

std::string TitleOf(const LibrarySection& section) {
  const LibraryData& data = *LibraryDataManager::Instance->CurrentData();
  const std::string title = data.GetLocalizationText(section.titleTextKey);
  if (section.GetSectionType() != LibrarySection::Type::Top10) return title;
  if (!data.countryLocalizedName.empty()) return Text::Replace(title, "{0}", data.countryLocalizedName);
  Log::Error("Failed to get native country name! languageCode[{}] countryCode[{}]", data.languageCode,
             data.countryCode);
  return "Top 10";
}

}  // namespace

REGISTER_COMPONENT(LibraryGamesScroll)

void LibraryGamesScroll::OnCreate() { _icon->SetAlpha(0); }

void LibraryGamesScroll::Init(LibrarySection& section) {
  // Sorting has to come first: MoveFeaturedGameBack judges by the position in the sorted list, and
  // a later sort would undo its move. The result is written back into the caller's section.
  section.games = LibraryUtils::SortGameIds(section.games, section.GetSortTypes());
  // Index 0 is the header, which InitFeaturedGames adds to the list before any row.
  const bool isBelowHeader =
      LibraryManager::CurrentLibraryType() == LibraryType::Regular && GetNode().SiblingIndex() == 1;
  if (isBelowHeader && section.GetSectionType() != LibrarySection::Type::Top10) MoveFeaturedGameBack(section);

  CreateTiles(section);
  ShowIcon(section);
  _title->SetText(TitleOf(section));
  FitToScreen(section.GetGamesAppearanceType());
}

/// So that the game of the header does not show again right below it.
void LibraryGamesScroll::MoveFeaturedGameBack(LibrarySection& section) const {
  constexpr std::ptrdiff_t kPlacesInView = 4, kNewPlace = 6;
  const LibraryGamePtr featured = LibraryManager::Instance->GetCurrentlyShownFeaturedGame();
  if (!featured) return;
  std::vector<int>& games = section.games;
  const auto place = std::ranges::find(games, featured->id);
  if (place == games.end() || place - games.begin() >= kPlacesInView) return;
  games.erase(place);
  // The size is taken after the erase, so the index stays valid in short rows. With 10 games the
  // featured one goes to index 6 of the remaining 9; with 4 games it goes to index 3, the end.
  games.insert(games.begin() + std::min(kNewPlace, std::ssize(games)), featured->id);
}

void LibraryGamesScroll::CreateTiles(const LibrarySection& section) {
  const LibraryGame::AppearanceType appearanceType = section.GetGamesAppearanceType();
  for (const LibraryGamePtr& game : GamesToShow(section)) {
    const Ref<Node> tile = Instantiate(_itemTemplate, _scrollRect->Content());
    tile->GetComponent<LibraryGameItem>()->Init(game, appearanceType, section.id);
    if (const auto badge = tile->GetComponent<LibraryGameBadge>()) badge->Init(*game);
    const auto number = tile->GetComponent<LibraryNumberedComponent>();
    if (number && IsNumbered(appearanceType)) number->SetProperNumber();
  }
}

void LibraryGamesScroll::ShowIcon(const LibrarySection& section) {
  if (section.iconUrl.empty()) {
    _title->GetNode().SetAnchoredPosition(_title->GetNode().AnchoredPosition() - Vec2(60, 0));
    return;
  }
  // The row may be destroyed before the picture arrives, hence the check of `self`, and id and url
  // are copies because the callback outlives this call. On failure the icon keeps the zero alpha
  // from OnCreate.
  const auto onFinish = [self = Ref(this), id = section.id, url = section.iconUrl](bool isShown) {
    if (!self) return;
    if (!isShown) return Log::Error("LibraryGamesScroll icon Error info: section.Id[{}] section.iconUrl[{}]", id, url);
    self->_icon->SetNativeSize();
    self->FadeIconIn();
  };
  LibraryManager::Instance->AssignTextureToImage(_icon, section.iconUrl, onFinish);
}

void LibraryGamesScroll::FadeIconIn() { Tweens::FadeTo(_icon->GetNode(), 1, {.time = 0.3f, .ease = Ease::Linear}); }

void LibraryGamesScroll::FitToScreen(LibraryGame::AppearanceType appearanceType) {
  const RowFit& fit = kRowFits[static_cast<int>(appearanceType)];
  const ScreenType screen = Utils::GetScreenType();
  Node& row = GetNode();
  // This factor and the one in ScaleBy multiply. A Regular row 400 high on a 16:9 screen first
  // becomes 420 and then, times 1.1141, about 468.
  row.SetSizeDelta(row.SizeDelta() * Vec2(1, IsPortrait(screen) ? fit.portraitHeight : fit.landscapeHeight));
  if (screen == ScreenType::LandscapeTablet) _title->SetFontSize(_title->FontSize() * 3 / 2);
  ScaleBy(ScaleOf(fit, screen));
}

void LibraryGamesScroll::ScaleBy(float scale) {
  Node& viewport = _scrollRect->Viewport();
  viewport.SetLocalScale(viewport.LocalScale() * scale);
  // Moves the lower edge and leaves the upper one. For a height of 300, a scale of 1.2 raises the
  // lower offset by 60, and a scale of 0.85 lowers it by 45.
  viewport.SetOffsets(viewport.OffsetMin() + Vec2(0, viewport.Size().y * (scale - 1)), viewport.OffsetMax());
  GetNode().SetSizeDelta(GetNode().SizeDelta() * Vec2(1, scale));
}

void LibraryGamesScroll::FixWidthIfScaled() {
  Node& viewport = _scrollRect->Viewport();
  // A viewport 1000 wide at scale 1.25 has an excess of 200; the remaining 800 are drawn 1000
  // wide. Below 1 the excess is negative and the viewport widens. A second call would cut the
  // width again, so call this once per layout.
  const float excess = viewport.Size().x * (1 - 1 / viewport.LocalScale().x);
  viewport.SetOffsets(viewport.OffsetMin(), viewport.OffsetMax() - Vec2(excess, 0));
}

}  // namespace zumi
