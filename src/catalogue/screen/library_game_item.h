#pragma once

#include "catalogue/data/library_game.h"
#include "shell/button_base.h"

namespace zumi {

class Image;
class Label;
class LibraryTextureComponent;

/// A game's tile in a row. A tap opens the game's page.
class LibraryGameItem : public ButtonBase {
 public:
  virtual void Init(LibraryGamePtr game, LibraryGame::AppearanceType appearanceType, int sectionId);
  const LibraryGamePtr& Game() const { return _game; }

 private:
  void OnClick() override;

  Ref<Node> _playButton;
  Ref<Node> _shadow;
  Ref<LibraryTextureComponent> _item;  ///< By default the tile's own.

  LibraryGamePtr _game;
  int _sectionId = 0;

  DESCRIBE(LibraryGameItem, ButtonBase, _playButton, _shadow, _item)
};

/// Marks a tile as new, as the editors' choice or as one of the top ten.
class LibraryGameBadge : public Component {
 public:
  void Init(const LibraryGame& game);

 private:
  Ref<Image> _image;
  Ref<Label> _text;

  DESCRIBE(LibraryGameBadge, Component, _image, _text)
};

/// Shows a tile's place in its row.
class LibraryNumberedComponent : public Component {
 public:
  void SetProperNumber();

 private:
  Ref<Image> _number;

  DESCRIBE(LibraryNumberedComponent, Component, _number)
};

}  // namespace zumi
