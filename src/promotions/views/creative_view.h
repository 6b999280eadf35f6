#pragma once

#include "promotions/creatives/creative_model.h"
#include "promotions/creatives/cross_promotion_data.h"

namespace zumi {

class CanvasGroup;
class CreativeTextureComponent;
class LocalizedText;

/// What a creative's widget and pop-up share. It keeps the creative unseen until all its pictures are there, and
/// destroys it when one cannot be had.
class CreativeView : public Component {
 public:
  Event<> OnCreativeVisibleAction;
  CreativeModelPtr MyModel;

  void SetModel(CreativeModelPtr model) { MyModel = std::move(model); }
  void RequestTexture(Ref<CreativeTextureComponent> creativeTexture, const std::string& url,
                      bool shouldSetNativeSizeOnSuccess = true);
  /// An empty key hides the label.
  static void SetText(LocalizedText& textComponent, const std::string& textKey,
                      const std::optional<std::string>& textFallback);

  /// A widget also waits for the pictures of its pop-up.
  bool IsLoadingInProgress() const;
  void ShowLoadingCircleIfNeeded() { Start(TurnLoadingCircle()); }

  /// From the widget of a creative that has a pop-up, opens that instead.
  void ExecuteCTA(const CreativeCTA::OnFinish& onFinish);

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnTextureAnswered(bool isLoaded);
  void ShowIfComplete();
  Routine TurnLoadingCircle();

  Ref<CanvasGroup> _canvsGroup;
  Ref<Node> _loadingCircle;

  int _textureRequestsInProgress = 0;
  RoutineHandle _pendingCheck;

  DESCRIBE(CreativeView, Component, _canvsGroup, _loadingCircle)
};

/// For a view that is being set up: each logs what the model lacks for it.
namespace CreativeChecks {

bool IsRateUs(const CreativeModel& model);

enum class Picture { Widget, Popup };
/// The address of that picture of the chosen game, or of the chosen bundle.
std::optional<std::string> GamePicture(const CreativeModel& model, Picture picture);
std::optional<std::string> BundlePicture(const CreativeModel& model, Picture picture);

}  // namespace CreativeChecks
}  // namespace zumi
