#pragma once

#include "localisation/languages.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace zumi {

class FlagCubeController;

/// The languages screen: a tile for each country and, behind a country with several languages, a tile for each of
/// those. It lies on top of another scene, which it loads again after a new choice.
class LanguagesController : public Component {
 public:
  void Close();
  void OnTapBack();

 private:
  void OnCreate() override;
  void OnStart() override;

  void FitToScreen();
  void ShowCountries();
  void ShowLanguagesOf(const FlagCubeController& tile);
  void AddTile(const Country& country, const SupportedLanguages& languages, bool isSelected);
  void OnTapTile(FlagCubeController& tile);

  TemplatePtr FlagCubeTemplate;
  Ref<Node> FlagsContainer;
  Ref<Node> _bg;
  Ref<Node> _title;
  Ref<Node> _xButton;
  Ref<Node> _backButton;
  Vec2 _landscapeResolution{1920, 1080};
  int _landscapeColumns = 0;

  DESCRIBE(LanguagesController, Component, FlagCubeTemplate, FlagsContainer, _bg, _title, _xButton, _backButton,
           _landscapeResolution, _landscapeColumns, Close, OnTapBack)
};

}  // namespace zumi
