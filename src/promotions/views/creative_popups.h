#pragma once

#include "promotions/creatives/creative_model.h"
#include "promotions/views/creative_window.h"

namespace zumi {

class CreativeTextureComponent;
class LocalizedText;

/// A creative's pop-up: a picture with a call to action and a close button on it.
class CreativePopupBase : public CreativeWindow, public ICreativePopup {
 public:
  void Init(const CreativeModelPtr& creativeModel);
  CreativeModelPtr MyCreativeModel() const override;

  void OnCTAButtonClick() override;
  void OnCloseButtonClick() override;

 protected:
  /// Asks for the pictures and sets the texts. False when the creative cannot be shown.
  virtual bool OnInit(const CreativeModel& model) = 0;
  /// The part of that which every kind has.
  void Fill(const std::string& frameUrl);

  Ref<CreativeView> _creativeView;

 private:
  void OnStart() override { Start(GiveUpUnlessVisibleSoon()); }
  Routine GiveUpUnlessVisibleSoon();
  void OnCreativeVisible();
  void FitPopupFrameToSreen();
  void OnCTAExecuted();

  Ref<CreativeTextureComponent> _frame;
  Ref<CreativeTextureComponent> _ctaButton;
  Ref<CreativeTextureComponent> _closeButton;
  Ref<LocalizedText> _ctaText;

  bool _didBecomeVisible = false;

  DESCRIBE(CreativePopupBase, CreativeWindow, _frame, _ctaButton, _closeButton, _ctaText)
};

class CreativePopupCrossPromotion : public CreativePopupBase {
 private:
  bool OnInit(const CreativeModel& model) override;

  Ref<CreativeTextureComponent> _badge;

  DESCRIBE(CreativePopupCrossPromotion, CreativePopupBase, _badge)
};

class CreativePopupBundleCrossPromotion : public CreativePopupBase {
 private:
  bool OnInit(const CreativeModel& model) override;

  DESCRIBE(CreativePopupBundleCrossPromotion, CreativePopupBase)
};

class CreativePopupGeneric : public CreativePopupBase {
 private:
  bool OnInit(const CreativeModel& model) override;

  DESCRIBE(CreativePopupGeneric, CreativePopupBase)
};

class CreativePopupRateUs : public CreativePopupBase {
 private:
  bool OnInit(const CreativeModel& model) override;

  Ref<LocalizedText> _popupText;

  DESCRIBE(CreativePopupRateUs, CreativePopupBase, _popupText)
};

}  // namespace zumi
