#pragma once

#include <string>
#include <vector>

#include "catalogue/data/library_game.h"
#include "platform/core/event.h"
#include "platform/media/sprite.h"
#include "shell/button_base.h"

namespace zumi {

class CanvasGroup;
class Image;
class TextureLoading;

/// Lists of games to offer, as the maker's apps write them.
struct MoreGamesData {
  struct IdsData {
    std::vector<int> show_popapp;
    std::vector<int> list;

    DESCRIBE_RECORD(IdsData, (), show_popapp, list)
  };

  IdsData Games;

  DESCRIBE_RECORD(MoreGamesData, (), Games)
};

/// The corner button that opens the catalogue. It slides in once the catalogue is ready, and wears the featured game.
class MoreGamesButton : public ButtonBase {
 public:
  enum class Type { ChangeScene, AdditiveScene };
  DESCRIBE_NESTED_ENUM(Type, ChangeScene, AdditiveScene)

  static inline Event<> OnClickAction;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnClick() override;

  Routine Init();
  void LoadIcon();
  void ShowIcon(const std::string& textureName);

  Type type = Type::ChangeScene;
  Ref<Image> moreGamesImage;
  Vec2 animateInOffset{0};
  Ref<TextureLoading> textureLoading;
  Ref<Image> _logo;
  SpritePtr _moreGamesLogo;  ///< The logo on Android.

  bool _initOnStart = true;
  bool _hasAskedAgain = false;
  std::string _usedTextureName;
  Ref<CanvasGroup> _canvasGroup;
  LibraryGamePtr _game;

  DESCRIBE(MoreGamesButton, ButtonBase, type, moreGamesImage, animateInOffset, textureLoading, _logo, _moreGamesLogo)
};

}  // namespace zumi
