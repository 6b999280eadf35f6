#pragma once

#include "catalogue/data/library_game.h"
#include "platform/core/log.h"
#include "promotions/creatives/creative_model.h"
#include "promotions/views/creative_window.h"

namespace zumi {

class Image;
class Label;
class TextureComponent;
class VideoComponent;

/// A page about an entry of the catalogue that a creative opens in front of any screen. The game is silent while the
/// page's video plays.
class CreativeLibraryPage : public CreativeWindow {
 public:
  void OnCloseButtonClick() override;

 protected:
  /// Stays audible while the game is silent.
  static const int SOUND_CHANNEL;

  /// The page of the template `name`, or of its landscape variant. Logs it when there is none.
  template <class Page>
  static Ref<Page> Open(std::string_view name) {
    const Ref<Window> window = OpenWindow(name);
    if (window && !window.As<Page>()) Log::Error("window is not {}!", name);
    return window.As<Page>();
  }

  /// `icon` may be empty.
  void Present(const LibraryGame& entry, const Ref<TextureComponent>& icon, std::string buttonText);
  void NoteCTAClick();

  CreativeModelPtr _creativeModel;

 private:
  static Ref<Window> OpenWindow(std::string_view name);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnCoverFaded();

  Ref<VideoComponent> _videoItem;
  Ref<TextureComponent> _textureItem;
  Ref<Label> _buttonText;
  Ref<Image> _ctaImage;

  DESCRIBE(CreativeLibraryPage, CreativeWindow, _videoItem, _textureItem, _buttonText, _ctaImage)
};

}  // namespace zumi
