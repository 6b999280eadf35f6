#pragma once

#include <vector>

#include "catalogue/pages/library_page.h"
#include "catalogue/pages/page_parts.h"
#include "platform/scene/template.h"

namespace zumi {

/// The page of a bundle: it shows the icons of its games, and leads to its store.
class LibraryGameBundleWindow : public LibraryPage {
 public:
  using IconsLayout = zumi::IconsLayout;

  void Show(int gameBundleId, int referrerSectionId) override;
  void OnCTAButtonClick() override;

 private:
  void OnStart() override;

  Ref<LibraryTextureComponent> _gameBundleIcon;
  Ref<Node> _gamesParent;
  Ref<Label> _gamesTitle;
  Ref<Node> _gamesSection;
  Ref<Node> _gameBundleIconParent;
  TemplatePtr _gameItemTemplate;
  std::vector<IconsLayout> _iconsLayouts;

  LibraryGamePtr _gameBundle;

  DESCRIBE(LibraryGameBundleWindow, LibraryPage, _gameBundleIcon, _gamesParent, _gamesTitle, _gamesSection,
           _gameBundleIconParent, _gameItemTemplate, _iconsLayouts)
};

/// The icon of one of a bundle's games.
class LibraryGameBundleGameItem : public Component {
 public:
  void SetGame(int gameId);

 private:
  Ref<LibraryTextureComponent> _textureComponent;

  DESCRIBE(LibraryGameBundleGameItem, Component, _textureComponent)
};

}  // namespace zumi
