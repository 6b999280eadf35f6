/*
 * Fills a carousel with cards of other games, slides it in and turns it at a fixed interval. Cards
 * come from the service, through InitWithSimpleData and TakeReply, or straight from a caller of
 * Init; a failed or empty reply leads to InitDefault. WaitForInit polls the flag that Init and
 * InitDefault set, so the cards may arrive before or after the component starts. The headline and
 * the interval come from EndSessionDataManager, whose LastResponseData must be set before Init.
 */
#include "promotions/end_session/end_session_cards_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cloud/client/zumi_cloud_manager.h"
#include "localisation/localized_text.h"
#include "platform/core/log.h"
#include "platform/ui/circular_list.h"
#include "platform/ui/input.h"
#include "platform/ui/label.h"
#include "promotions/end_session/end_session_card.h"
#include "promotions/end_session/end_session_data_manager.h"
#include "promotions/end_session/end_session_response.h"
#include "shell/utils/layout.h"
#include "shell/utils/screen.h"
#include "shell/utils/timers.h"

namespace zumi {
namespace {

constexpr int kPhoneHeadlineSize = 60;
/// By language. In any other, a tablet keeps its template's size.
const std::map<std::string, int> kTabletHeadlineSizes = {
    {"se", 80}, {"tr", 80}, {"ru", 80}, {"jp", 80}, {"pt", 80}, {"dk", 80},
    {"nl", 80}, {"no", 80}, {"es", 75}, {"it", 75}, {"de", 75}, {"fr", 70},
};

// A hold counts only while the selected node carries a card, so pressing elsewhere does not delay
// the next turn.
bool IsCardHeld() {
  const Ref<Node> selected = Pointer::Selected();
  return Input::IsPointerHeld() && selected && selected->GetComponent<EndSessionCard>();
}

}  // namespace

REGISTER_COMPONENT(EndSessionCardsController)

void EndSessionCardsController::OnCreate() {
  // WaitForInit later moves the node back by this same offset, so the two must stay equal and
  // opposite.
  GetNode().SetAnchoredPosition(GetNode().AnchoredPosition() + _animateInOffset);
  _list->OnStop.Subscribe(this, &EndSessionCardsController::OnStop);
}

void EndSessionCardsController::InitWithSimpleData() {
  // The reply may come after the carousel is gone, so the Ref is tested before use.
  const ZumiCloudManager::Callback<EndSessionResponse> onReply = [self = Ref(this)](const EndSessionResponse& reply) {
    if (self) self->TakeReply(reply);
  };
  ZumiCloudManager::Instance->SendOperation("get_snapshot_data", Json::object(), onReply);
}

void EndSessionCardsController::TakeReply(const EndSessionResponse& reply) {
  reply.Log();
  if (!reply.IsResultOk()) return InitDefault();
  // This also sets LastResponseData, which Init and AutoScroll read, so it has to run first.
  const CardsModels models = EndSessionCardsLibraryAlternative::Init(
      reply.gameIds, reply.cardsInterval, reply.bottomTitleText, reply.topTitleText, reply.cardsAmount);
  models.empty() ? InitDefault() : Init(models);
}

void EndSessionCardsController::Init(const CardsModels& cardsModels) {
  ClearCards();
  for (const CardsModelPtr& model : cardsModels) CreateCards(model);

  // The list runs from right to left: its last box is the first card.
  std::vector<Ref<ListBox>> boxes = Utils::GetComponentsInImmediateChildren<ListBox>(_list->GetNode());
  // Five cards in order 1 to 5 become 5, 4, 3, 2, 1: the first card has index 4, which OnStop
  // turns back into dot 0.
  std::reverse(boxes.begin(), boxes.end());
  _list->SetBoxes(std::move(boxes));
  _list->SetEnabled(CardCount() > 1);

  if (_list->IsEnabled()) {
    const auto showFirstCard = [this] { _list->MoveTo(CardCount() - 1); };
    _list->Initialize();
    showFirstCard();
    if (CardCount() > 4) Utils::SetTimer(this, 0.3f, showFirstCard);
    _dots->Init(CardCount());
    _dots->SetSelected(0);
    _dots->Show();
  } else {
    _dots->Hide();
  }

  SetHeadlineText();
  _isInited = true;
  _isInitedDefault = false;
}

void EndSessionCardsController::InitDefault() {
  if (_isInitedDefault) return;
  ClearCards();
  // The default card is not put into the list's boxes, so CardCount() stays 0 and WaitForInit
  // starts no turning for it.
  InstantiateCard()->InitDefault();
  _list->SetEnabled(false);
  _dots->Hide();
  _headline->ChangeText("Explore Zumi", FontType::English);
  _isInited = _isInitedDefault = true;
}

void EndSessionCardsController::ClearCards() {
  DiscardChildren(_list->GetNode());
  _list->SetBoxes({});
}

void EndSessionCardsController::CreateCards(const CardsModelPtr& cardsModel) {
  EndSession::CrossPromotionData* promotion = cardsModel->RequireCrossPromotion();
  if (!promotion || !promotion->GetGamesToShow()) return;

  const auto& slots = *promotion->GetGamesToShow();
  int position = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]) {
      // Only filled slots advance the position: a game, a null and a game give positions 1 and 2.
      InstantiateCard()->Init(cardsModel, slots[i]->localId, ++position);
    } else {
      Log::Error("gamesToShow[i] is null for i[{}]", i);
    }
  }
}

Ref<EndSessionCard> EndSessionCardsController::InstantiateCard() {
  return Instantiate<EndSessionCard>(_cardTemplate, _list->GetNode());
}

void EndSessionCardsController::SetHeadlineText() {
  const EndSessionDataManager& manager = *EndSessionDataManager::Instance;
  const EndSessionBaseData& texts = manager.CurrentBaseData;
  Label& label = *_headline->GetComponent<Label>();
  // On a tablet "fr" gives 70, while "en", the language set for "get_snapshot_data" replies, is
  // not in the table and keeps the template's size.
  if (!IsTablet(Utils::GetScreenType())) {
    label.SetFontSize(kPhoneHeadlineSize);
  } else if (const auto size = kTabletHeadlineSizes.find(texts.languageCode); size != kTabletHeadlineSizes.end()) {
    label.SetFontSize(size->second);
  }
  if (!manager.LastResponseData) return Log::Error("LastResponseData is null!");
  _headline->ChangeText(texts.GetLocalizationText(manager.LastResponseData->snapshotBottomSectionTitleKey));
}

int EndSessionCardsController::CardCount() const { return static_cast<int>(_list->Boxes().size()); }

void EndSessionCardsController::OnStop(Ref<ListBox> listBox) {
  _dots->SetSelected(CardCount() - 1 - _list->IndexOf(listBox));
}

Routine EndSessionCardsController::WaitForInit() {
  while (!_isInited) co_await NextFrame();
  co_await Seconds(0.5);
  while (!AllowVisible) co_await NextFrame();
  // The tween is not awaited, so turning can start 0.2 seconds into the 1.2-second slide.
  Tweens::MoveBy(GetNode(), -_animateInOffset, {.time = 1.2f, .space = Space::Anchored});
  co_await Seconds(0.2);
  if (CardCount() > 1) co_await AutoScroll();
}

Routine EndSessionCardsController::AutoScroll() {
  const std::optional<EndSessionResponseData>& reply = EndSessionDataManager::Instance->LastResponseData;
  if (!reply) co_return Log::Error("LastResponseData is null!");
  const float interval = static_cast<float>(reply->snapshotCardsInterval) / 1000;
  // With an interval of 0 or less the wait below would end at once, and the endless loop could
  // spin without giving up a frame.
  if (interval <= 0) co_return Log::Error("interval <= 0f");

  while (true) {
    // Holding a card sets the wait back to 0, so a full interval passes after the release.
    for (float waited = 0; waited < interval; waited = IsCardHeld() ? 0 : waited + Time::Delta()) co_await NextFrame();
    // The boxes are reversed, so one index lower is the next card. From the last card, at index 0,
    // this asks for -1 and relies on the list to go round.
    if (const Ref<ListBox> box = _list->CenteredBox()) _list->MoveTo(_list->IndexOf(box) - 1);
  }
}

}  // namespace zumi
