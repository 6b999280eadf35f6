#pragma once

#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "promotions/end_session/cards_data.h"

namespace zumi {

class CircularList;
class EndSessionCard;
class EndSessionCardsDots;
class EndSessionResponse;
class ListBox;
class LocalizedText;

/// The carousel of other games on the snapshot screen. It waits below the screen for its cards, slides in, and then
/// turns by itself.
class EndSessionCardsController : public Component {
 public:
  /// While false, the slide-in waits.
  static inline bool AllowVisible = true;

  /// Asks the service which games to show.
  void InitWithSimpleData();
  void Init(const CardsModels& cardsModels);
  /// Shows the one card that opens the catalogue.
  void InitDefault();

 private:
  void OnCreate() override;
  void OnStart() override { Start(WaitForInit()); }
  void TakeReply(const EndSessionResponse& reply);

  void ClearCards();
  void CreateCards(const CardsModelPtr& cardsModel);
  Ref<EndSessionCard> InstantiateCard();
  void SetHeadlineText();
  int CardCount() const;
  void OnStop(Ref<ListBox> listBox);

  Routine WaitForInit();
  Routine AutoScroll();

  Ref<CircularList> _list;
  Ref<EndSessionCardsDots> _dots;
  TemplatePtr _cardTemplate;
  Ref<LocalizedText> _headline;
  Vec2 _animateInOffset{0, -700};

  bool _isInited = false;
  bool _isInitedDefault = false;

  DESCRIBE(EndSessionCardsController, Component, _list, _dots, _cardTemplate, _headline, _animateInOffset)
};

}  // namespace zumi
