#pragma once

#include "catalogue/pages/page_parts.h"
#include "platform/scene/template.h"
#include "promotions/pages/creative_library_page.h"

namespace zumi {

/// A creative's page about a bundle: it shows the icons of its games, and leads to its store.
class CreativeLibraryGameBundleWindow : public CreativeLibraryPage {
 public:
  /// Gives nothing while such a page is open.
  static Ref<CreativeLibraryGameBundleWindow> Create(int gameBundleId, CreativeModelPtr creativeModel);

  void OnCTAButtonClick() override;

 private:
  void Init(int gameBundleId, CreativeModelPtr creativeModel);

  Ref<TextureComponent> _gameBundleIcon;
  Ref<Node> _gamesParent;
  Ref<Label> _gamesTitle;
  Ref<Node> _gamesSection;
  TemplatePtr _gameItemTemplate;
  std::vector<IconsLayout> _iconsLayouts;

  LibraryGamePtr _gameBundle;

  DESCRIBE(CreativeLibraryGameBundleWindow, CreativeLibraryPage, _gameBundleIcon, _gamesParent, _gamesTitle,
           _gamesSection, _gameItemTemplate, _iconsLayouts)
};

/// The icon of one of a bundle's games.
class CreativeLibraryGameBundleGameItem : public Component {
 public:
  void SetGame(int gameId);

 private:
  Ref<TextureComponent> _textureComponent;

  DESCRIBE(CreativeLibraryGameBundleGameItem, Component, _textureComponent)
};

}  // namespace zumi
