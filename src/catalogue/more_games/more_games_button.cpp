/*
 * Shows the catalogue's featured game as a button that slides in, and opens the catalogue when
 * clicked. The button stays transparent until the catalogue is ready; then the picture is
 * requested by url, loaded from shared storage and put on the image. The texture in use is counted
 * with LibraryManager and given back when the button is destroyed.
 */
#include "catalogue/more_games/more_games_button.h"

#include "catalogue/data/library_data_manager.h"
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "catalogue/screen/library_manager.h"
#include "catalogue/slots/texture_loading.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/motion/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "shell/fitting/screen_fitting.h"
#include "shell/sound/sound_manager.h"
#include "storage/file_manager.h"

namespace zumi {

REGISTER_COMPONENT(MoreGamesButton)

void MoreGamesButton::OnCreate() {
  ButtonBase::OnCreate();
  _canvasGroup = GetComponent<CanvasGroup>();
  _canvasGroup->SetAlpha(0);
  if (const auto fitting = GetComponent<UniversalRectTransfromToScreen>()) {
    // Init shifts the node from its current position, so it has to wait until the fitting has
    // placed the node. Clearing _initOnStart keeps OnStart from launching a second run, which
    // would shift it again.
    fitting->OnApplyCompleted.Subscribe(this, [this] { Start(Init()); });
    _initOnStart = false;
  }
  if (Application::IsAndroid()) {
    _logo->SetSprite(_moreGamesLogo);
    _logo->SetNativeSize();
  }
}

void MoreGamesButton::OnStart() {
  if (_initOnStart) Start(Init());
}

void MoreGamesButton::OnDestroy() {
  if (!_usedTextureName.empty()) LibraryManager::DecrementTextureOutsideOfSceneRefCount(_usedTextureName);
}

Routine MoreGamesButton::Init() {
  Node& node = GetNode();
  node.SetLocalPosition(node.LocalPosition() + animateInOffset);
  while (!LibraryDataManager::Instance->IsReady()) co_await NextFrame();
  LoadIcon();
  // The target is worked out from the shifted position, so the node ends where it began: from x
  // 100 with an offset of 50 it waits at 150 and slides back to 100.
  Tweens::MoveTo(node, node.LocalPosition() - animateInOffset, {.time = 0.25f, .delay = 0.5f});
  co_await NextFrame();
  _canvasGroup->SetAlpha(1);
}

void MoreGamesButton::LoadIcon() {
  // CurrentData is dereferenced without a check, so this may run only after IsReady has been true,
  // as Init ensures.
  _game = LibraryDataManager::Instance->CurrentData()->GetFeaturedGame();
  if (!_game) return Log::Error("game is null!");
  textureLoading->Show();
  moreGamesImage->SetEnabled(false);

  // The callbacks can arrive after the button is gone, so they hold a Ref and test it before
  // touching members.
  const Ref self(this);
  const auto show = [self](const std::string& textureName) {
    if (self) self->ShowIcon(textureName);
  };
  const auto fail = [self] {
    if (!self) return;
    self->textureLoading->Hide();
    // A picture that was refused has said so, naming it.
    const Ref<RemoteTexturesManager>& pictures = RemoteTexturesManager::Instance;
    if (pictures->IsRefused(pictures->GetTextureNameForUrl(self->_game->roundUrl))) return;
    Log::Error("Failed to download shared texture with iconUrl[{}]", self->_game->iconUrl);
  };
  RemoteTexturesManager::Instance->RequestTexture(_game->roundUrl, show, fail);
}

void MoreGamesButton::ShowIcon(const std::string& textureName) {
  // A downloaded picture is decoded off the main thread, as every one is.
  FileManager::instance->TryLoadSharedTextureAsync(
      textureName, Ref<Object>(this), [this, textureName](TexturePtr texture) {
        textureLoading->Hide();
        // A stored picture that does not decode has just been deleted; asked for again, it is fetched anew.
        if (!texture && !_hasAskedAgain && !FileManager::instance->SharedTextureExists(textureName)) {
          // The flag limits this to one new request; without it, a picture that fails to decode
          // each time would be fetched over and over.
          _hasAskedAgain = true;
          return LoadIcon();
        }
        if (!texture)
          return Log::Error("Failed to load shared texture with name[{}] iconUrl[{}]", textureName, _game->iconUrl);
        // The name is remembered together with raising the count, because OnDestroy lowers the
        // count only when a name is set.
        _usedTextureName = textureName;
        LibraryManager::IncrementTextureOutsideOfSceneRefCount(textureName);
        moreGamesImage->SetSprite(Sprite::FromTexture(texture, textureName));
        moreGamesImage->SetNativeSize();
        moreGamesImage->SetEnabled(true);
      });
}

void MoreGamesButton::OnClick() {
  SoundManager::instance->Play(LibraryManager::kClickSound);
  LibraryManager::OpenScene(LibraryType::Regular,
                            type == Type::AdditiveScene ? LoadSceneMode::Additive : LoadSceneMode::Single);
  OnClickAction.Raise();
}

}  // namespace zumi
