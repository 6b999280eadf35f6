#pragma once

#include "promotions/end_session/cards_data.h"
#include "shell/button_base.h"

namespace zumi {

class TextureComponent;

/// One card of the carousel: a game's cover that leads to the game, or the default card, which opens the catalogue.
class EndSessionCard : public ButtonBase {
 public:
  /// `scrollPosition` counts the cards of one model, from 1.
  void Init(CardsModelPtr cardsModel, int localId, int scrollPosition);
  void InitDefault();

 private:
  void OnStart() override;
  void OnClick() override;
  const EndSession::CrossPromotionData::Game* FindGame() const;

  Ref<TextureComponent> _textureComponent;
  Ref<Node> _placeholder;
  Ref<Node> _defaultCover;

  CardsModelPtr _cardsModel;
  int _localId = 0;
  int _scrollPosition = 0;
  bool _isDefaultCard = false;

  DESCRIBE(EndSessionCard, ButtonBase, _textureComponent, _placeholder, _defaultCover)
};

/// A dot for each card. The dots are this node's children, and a dot's first child marks it as the current one.
class EndSessionCardsDots : public Component {
 public:
  void Init(int count);
  void SetSelected(int index);
  void Show() { GetNode().SetActive(true); }
  void Hide() { GetNode().SetActive(false); }

  DESCRIBE(EndSessionCardsDots, Component)
};

/// Takes the children of `parent` away at once, all but the first `keptCount`, so that new ones can be counted.
void DiscardChildren(Node& parent, int keptCount = 0);

}  // namespace zumi
