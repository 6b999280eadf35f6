/*
 * Sets up the header of the list with the featured game and opens that game's page on a click.
 * Init finds the slots, takes the game from the current data and fills in cover, icon, video and
 * button. It has to succeed before OnPlayButtonClick has a game to open.
 */
#include "catalogue/screen/library_featured_section.h"

#include "catalogue/data/library_data_manager.h"
#include "catalogue/pages/page_parts.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/slots/library_texture_component.h"
#include "catalogue/slots/library_video_component.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace zumi {

REGISTER_COMPONENT(LibraryFeaturedSectionBase)
REGISTER_COMPONENT(LibraryRegularFeaturedSection)

void LibraryFeaturedSectionBase::Init() {
  // A component that is already assigned wins; the header's own is just the fallback.
  if (!VideoComponent) VideoComponent = GetComponent<LibraryVideoComponent>();
  if (!VideoComponent) Log::Error("VideoComponent is null!");
}

void LibraryRegularFeaturedSection::Init() {
  LibraryFeaturedSectionBase::Init();
  if (!_textureComponent) _textureComponent = GetComponent<LibraryTextureComponent>();
  // A missing cover slot is logged but does not stop the rest, so later uses of it are guarded.
  if (!_textureComponent) Log::Error("_textureItem is null!");

  LibraryData& data = *LibraryDataManager::Instance->CurrentData();
  _game = data.GetFeaturedGame();
  if (!_game) return Log::Error("FeaturedSection: _game is null!");

  if (_textureComponent) _textureComponent->SetTexture(_game->coverPhotoUrl);
  if (_gameIcon) _gameIcon->SetTexture(_game->iconUrl);
  // Without a video nothing calls RemoveCover, and the cover stays as the header's picture.
  if (VideoComponent && !_game->videoUrl.empty()) {
    VideoComponent->SetVideo(_game->videoUrl);
    VideoComponent->OnVideoStartPlayingAction = [this] { RemoveCover(); };
  }
  SetCallToAction(*_buttonImage, *_buttonText,
                  data.GetButtonText(*_game, data.regularStructure.featured.buttonTextKey));
}

void LibraryRegularFeaturedSection::RemoveCover() {
  if (_textureComponent) _textureComponent->FadeOut([this] { _textureComponent->GetNode().Destroy(); });
}

void LibraryRegularFeaturedSection::OnPlayButtonClick() {
  if (!_game) return Log::Error("_game is null!");
  LibraryManager::PlaySound(LibraryManager::kClickSound);
  // The header passes -1 where an item of the list passes the id of its section.
  LibraryManager::Instance->ShowGameWindow(_game->id, -1);
}

}  // namespace zumi
