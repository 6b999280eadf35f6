#pragma once

#include "catalogue/pages/library_page.h"
#include "platform/scene/template.h"

namespace zumi {

/// The page of a game: it lists the skills that the game trains, and launches it or leads to its store.
class LibraryGameWindow : public LibraryPage {
 public:
  void Show(int gameId, int referrerSectionId) override;
  void OnCTAButtonClick() override;

 private:
  void OnStart() override;

  Ref<LibraryTextureComponent> _gameIcon;
  Ref<Node> _skillsParent;
  TemplatePtr _skillItemTemplate;
  Ref<Label> _skillsTitle;
  Ref<Node> _skillsSection;
  Ref<Node> _skillsCat;

  LibraryGamePtr _game;

  DESCRIBE(LibraryGameWindow, LibraryPage, _gameIcon, _skillsParent, _skillItemTemplate, _skillsTitle, _skillsSection,
           _skillsCat)
};

}  // namespace zumi
