#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/baking/panel_params.h"
#include "game/dragging.h"
#include "platform/media/sprite.h"
#include "platform/scene/component.h"

namespace zumi {

class Animator;
class BakingPan;
class Bowl;
class Button;
class CupCake;
class ItemUser;
class ScrollView;
class Whiper;

/// Runs a baking session: ingredients, whisk, flavour, pan, oven, decorations. The things on the table know nothing of
/// that order; they raise events, and this reacts by its state.
class GamePlayManager : public Component {
 public:
  enum class State { IngredientsMixture, CakeBeforeOven, CakeAfterOven, Finish };

  static inline int CurrentPanelIndex = 0;

  State CurrentState() const { return _currentState; }
  const std::vector<PanelParams>& Panels() const { return _panelParams; }

  /// The play button: skips the mixing, or moves on from a panel.
  void PlayNext();
  void HomeScreen();

  /// A flavour's colour, counted from 1, out of its row of red, green and blue bytes; clear when the row has no such.
  static Color GetColor(const std::vector<std::string>& itemsColors, int itemId, int number);

 private:
  using Action = std::function<void()>;

  /// How far above the bottom of the screen the table stands, by the screen's shape.
  struct TableHeights {
    float veryTall, tall, other;
  };

  static constexpr int NUMBER_OF_BOWL_INGREDIENTS = 7;
  static constexpr float ZOOM_TIME = 0.5f;
  static constexpr int kSmoothMix = 3;
  static constexpr int kFlavouredMix = 4;

  // The order of the session: game_play_manager.cpp
  void OnCreate() override;
  void OnStart() override { Start(SetUpKitchen()); }
  void OnDestroy() override;
  Routine SetUpKitchen();
  void OnEndLoadingScreen(Ref<Node> movedObject);
  void OnAddIngredient();
  void OnChangeMixtureStage();
  void AnimateWhiperIn();
  void AnimateWhiperOut();
  void SkipMixing();
  void PopUpVIcon(Ref<Node> parent, Vec2 position, float speed);
  void Snapshot();
  Vec2 TablePosition(const TableHeights& heights) const;
  /// The anchored position at which the kitchen shows its left end, with the oven.
  Vec2 KitchenAtOven() const;

  // game_play_mixture.cpp
  void EnableMixture(int index);
  void DisableMixture(int index);
  void OnNeedToChangeMixture(int itemId);
  void Splash(std::vector<Color> colors);

  // game_play_drawer.cpp
  const PanelParams& CurrentPanel() const { return _panelParams.at(CurrentPanelIndex); }
  bool IsLastPanel() const { return CurrentPanelIndex + 1 == std::ssize(_panelParams); }
  Routine MoveToPanelMode(float tableDelay, float drawerDelay, Action afterMoveTable = {});
  Routine AnimateScrollerIn();
  Routine AnimateScrollerOut(Action afterAnimateOut);
  Routine PreparePanel();
  Routine SmoothScrollToStart();
  void BuildPanel(int panelIndex);
  void CreateScrollerItem(SpritePtr sprite, AtlasPtr atlas, int itemNumber, TemplatePtr itemUserTemplate,
                          float itemScale, Vec2 witchDropsOffset, int itemsAmount);
  void OnSuccsessItemPulling(ItemUser& item);
  void PlaceSilhouette(int itemNumber);
  void OnItemReleasing(ItemUser& item);
  void RemoveSilhouette();

  // game_play_oven.cpp
  void PrepareTableForSpallingMixture();
  void FlavourPanAndSpill();
  void OpenOven();
  Routine EnableBakingPan();
  void CloseOven();
  void ZoomInOven();
  void FinishBaking() { Start(FinishBakingCo()); }
  Routine FinishBakingCo();
  void ServeCake();

  Ref<Node> _screen;
  Ref<Node> _zoomObject;
  Ref<Node> _bgBlur;  ///< The kitchen.
  Ref<Node> _bg;      ///< A copy of the kitchen whose oven works, laid over it for the baking.
  Ref<Node> _table;
  Ref<Node> Ingredients;
  Ref<Bowl> _bowl;
  std::vector<Ref<Node>> _mixes;  ///< The four stages of whisking, then the flavoured mixture.
  Ref<Whiper> _item_whiper;
  Ref<BakingPan> _bakingPan;
  Ref<Node> _spilledMix;
  Ref<CupCake> _cupCake;
  Ref<Node> _drawer;
  Ref<ScrollView> _scrollPanel;
  Ref<Node> _itemsContent;
  Ref<Animator> _playButtonAnimator;
  Ref<Button> _homeButton;
  TemplatePtr _firstItemTemplate;
  TemplatePtr _silhouetteTemplate;
  TemplatePtr _splashParticles;
  TemplatePtr _vIcon;
  float _snapScrollRelativeSpeed = 0.35f;  ///< For each frame.
  std::vector<PanelParams> _panelParams;
  std::map<GameTheme, std::vector<std::string>> _flavourColors;

  State _currentState = State::IngredientsMixture;
  int _ingredientsAddCount = 0;
  int _currentMix = 0;
  int _cakeMixtureId = -1;  ///< The flavour's item number, once there is one.
  int _specialCakeIndex = 0;
  Color _firstColor, _secondColor;
  SpritePtr _mix_05;
  bool _stopScroll = false;
  Ref<Node> _silhouetteClone;
  MissFactor _coliderScaleByWrongAnswers;
  Vec2 _tableStartScale{1};
  float _tableStartX = 0;
  float _bgStartXLocalPosition = 0;

  DESCRIBE(GamePlayManager, Component, _screen, _zoomObject, _bgBlur, _bg, _table, Ingredients, _bowl, _mixes,
           _item_whiper, _bakingPan, _spilledMix, _cupCake, _drawer, _scrollPanel, _itemsContent, _playButtonAnimator,
           _homeButton, _firstItemTemplate, _silhouetteTemplate, _splashParticles, _vIcon, _snapScrollRelativeSpeed,
           _panelParams, _flavourColors, PlayNext, HomeScreen)
};

}  // namespace zumi
