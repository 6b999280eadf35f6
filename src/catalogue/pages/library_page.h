#pragma once

#include <string>

#include "catalogue/data/library_game.h"
#include "platform/scene/component.h"

namespace zumi {

class Image;
class Label;
class LibraryTextureComponent;
class LibraryVideoComponent;

/// A page over the catalogue's list, with an entry's cover, video and icon and one button. It is reused for each entry.
class LibraryPage : public Component {
 public:
  virtual void Show(int gameId, int referrerSectionId) = 0;
  virtual void OnCTAButtonClick() = 0;
  void Close();

 protected:
  /// `icon` may be empty.
  void Present(const LibraryGame& game, const Ref<LibraryTextureComponent>& icon, std::string buttonText);
  /// At once, so that what replaces them can be counted and laid out in this frame.
  static void RemoveChildren(Node& parent);

  Ref<Image> _ctaImage;

 private:
  void HideCover();

  Ref<LibraryVideoComponent> _videoItem;
  Ref<LibraryTextureComponent> _textureItem;
  Ref<Label> _buttonText;

  DESCRIBE(LibraryPage, Component, _videoItem, _textureItem, _buttonText, _ctaImage, OnCTAButtonClick, Close)
};

}  // namespace zumi
