#pragma once

#include "catalogue/data/library_game.h"
#include "platform/scene/component.h"

namespace zumi {

class Image;
class Label;
class LibraryTextureComponent;
class LibraryVideoComponent;

/// The header of the catalogue's list.
class LibraryFeaturedSectionBase : public Component {
 public:
  virtual void Init();

  Ref<LibraryVideoComponent> VideoComponent;  ///< By default the header's own.

 protected:
  LibraryFeaturedSectionBase() = default;

  DESCRIBE(LibraryFeaturedSectionBase, Component, VideoComponent)
};

/// Shows the featured game: its cover, which gives way to its video, its icon, and a button to its page.
class LibraryRegularFeaturedSection : public LibraryFeaturedSectionBase {
 public:
  void Init() override;
  const LibraryGamePtr& MyGame() const { return _game; }
  void OnPlayButtonClick();

 private:
  void RemoveCover();

  Ref<Image> _buttonImage;
  Ref<Label> _buttonText;
  Ref<LibraryTextureComponent> _textureComponent;  ///< The cover; by default the header's own slot.
  Ref<LibraryTextureComponent> _gameIcon;

  LibraryGamePtr _game;

  DESCRIBE(LibraryRegularFeaturedSection, LibraryFeaturedSectionBase, _buttonImage, _buttonText, _textureComponent,
           _gameIcon, OnPlayButtonClick)
};

}  // namespace zumi
