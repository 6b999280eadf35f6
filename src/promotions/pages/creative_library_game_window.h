#pragma once

#include "platform/scene/template.h"
#include "promotions/pages/creative_library_page.h"

namespace zumi {

/// A creative's page about a game. It closes once it has launched the game or led to its store.
class CreativeLibraryGameWindow : public CreativeLibraryPage, public ICreativePopup {
 public:
  /// Gives nothing while such a page is open.
  static Ref<CreativeLibraryGameWindow> Create(int gameId, CreativeModelPtr creativeModel);

  CreativeModelPtr MyCreativeModel() const override { return _creativeModel; }
  void OnCTAButtonClick() override;

 private:
  void Init(int gameId, CreativeModelPtr creativeModel);

  Ref<TextureComponent> _gameIcon;
  Ref<Node> _skillsParent;
  TemplatePtr _skillItemTemplate;
  Ref<Label> _skillsTitle;

  LibraryGamePtr _game;

  DESCRIBE(CreativeLibraryGameWindow, CreativeLibraryPage, _gameIcon, _skillsParent, _skillItemTemplate, _skillsTitle)
};

}  // namespace zumi
