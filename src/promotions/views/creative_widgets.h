#pragma once

#include "promotions/creatives/creative_model.h"
#include "shell/button_base.h"

namespace zumi {

class CreativeTextureComponent;
class LocalizedText;

/// A creative's button in a corner of the screen. It opens the creative's pop-up, or without one acts at once.
class CreativeWidgetBase : public ButtonBase {
 public:
  void Init(const CreativeModelPtr& creativeModel);
  /// It has been moved to another place.
  void SetArea(CreativeWidgetArea::Type type, int order);

 protected:
  /// Asks for the picture and sets the texts. False when the creative cannot be shown.
  virtual bool OnInit(const CreativeModel& model) = 0;
  void ShowFrame(const std::string& url);

 private:
  void OnCreativeVisible();
  void OnClick() override;
  void OnDestroy() override;
  virtual void OnCTAExecuted();

  Ref<CreativeTextureComponent> _frame;
  Ref<CreativeView> _creativeView;

  DESCRIBE(CreativeWidgetBase, ButtonBase, _frame)
};

/// The widget of a game. Unlike the others, it stays after it has been tapped.
class CreativeWidgetCrossPromotion : public CreativeWidgetBase {
 private:
  bool OnInit(const CreativeModel& model) override;
  void OnCTAExecuted() override {}
  virtual std::optional<std::string> FrameUrl(const CreativeModel& model) const;

  Ref<Node> _logo;

  DESCRIBE(CreativeWidgetCrossPromotion, CreativeWidgetBase, _logo)
};

class CreativeWidgetBundleCrossPromotion : public CreativeWidgetCrossPromotion {
 private:
  std::optional<std::string> FrameUrl(const CreativeModel& model) const override;

  DESCRIBE(CreativeWidgetBundleCrossPromotion, CreativeWidgetCrossPromotion)
};

class CreativeWidgetGeneric : public CreativeWidgetBase {
 private:
  bool OnInit(const CreativeModel& model) override;

  DESCRIBE(CreativeWidgetGeneric, CreativeWidgetBase)
};

class CreativeWidgetRateUs : public CreativeWidgetBase {
 private:
  bool OnInit(const CreativeModel& model) override;

  Ref<LocalizedText> _text;

  DESCRIBE(CreativeWidgetRateUs, CreativeWidgetBase, _text)
};

}  // namespace zumi
