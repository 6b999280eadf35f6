#pragma once

#include <string_view>

#include "localisation/languages.h"
#include "platform/core/event.h"
#include "platform/media/sprite.h"
#include "platform/scene/component.h"

namespace zumi {

class Button;
class Image;
class LocalizedText;

/// A tile of the languages screen: a flag over the name of its one language, or over the number of its several. Its
/// template looks like a language that is still to come.
class FlagCubeController : public Component {
 public:
  static constexpr std::string_view FLAGS_RESOURCES_PATH = "ZumiCore/Art/flags/";
  static inline Event<FlagCubeController&> OnTapLanguage;

  /// A flag or a language's name; null when there is no such picture.
  static SpritePtr LoadPicture(const std::string& assetName);

  Country country;
  SupportedLanguages languages;

  void Sync(const Country& shownCountry, const SupportedLanguages& shownLanguages);
  void Select() { _selected->SetActive(true); }
  void Deselect() { _selected->SetActive(false); }
  void OnTap() { OnTapLanguage.Raise(*this); }

 private:
  void ShowName(const SupportedLanguage& language);
  void ShowCount();

  Ref<Node> _background;
  Ref<Image> _flag;
  Ref<Image> _text;
  Ref<Button> _button;
  Ref<Node> _selected;
  Ref<Node> _soon;
  Ref<LocalizedText> _langsCountText;

  DESCRIBE(FlagCubeController, Component, _background, _flag, _text, _button, _selected, _soon, _langsCountText, OnTap)
};

}  // namespace zumi
