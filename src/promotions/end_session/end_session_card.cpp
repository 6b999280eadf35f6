/*
 * Shows either one promoted game or, as the default card, the catalogue's featured game, and acts
 * on a click. `Init` or `InitDefault` settles which of the two it is; a click before either is
 * only logged. The promoted game is not stored on the card but looked up by its local id in the
 * shared cards model whenever it is needed. The dots are made by copying their first child, and
 * mark the selected index.
 */
#include "promotions/end_session/end_session_card.h"

#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "cloud/analytics/feature_events.h"
#include "platform/core/log.h"
#include "platform/scene/template.h"
#include "promotions/slots/texture_component.h"
#include "shell/utils/screen.h"

namespace zumi {
namespace {

const Vec2 kCardSize = Vec2(1343, 755) * 0.7222636f;
constexpr float kVeryTallScale = 1.05f;

}  // namespace

REGISTER_COMPONENT(EndSessionCard)
REGISTER_COMPONENT(EndSessionCardsDots)

void EndSessionCard::OnStart() {
  // About 970 by 545, or 1018 by 573 on a very tall screen.
  GetNode().SetSize(kCardSize * (Utils::GetScreenType() == ScreenType::VeryTall ? kVeryTallScale : 1));
}

void EndSessionCard::Init(CardsModelPtr cardsModel, int localId, int scrollPosition) {
  _cardsModel = std::move(cardsModel);
  _localId = localId;
  _scrollPosition = scrollPosition;
  // `FindGame` reads the model and the local id, so both have to be set by now, and the model must
  // not be null.
  if (const auto* game = FindGame()) _textureComponent->LoadTexture(game->assets.snapshotCardCoverPhoto);
}

void EndSessionCard::InitDefault() {
  _isDefaultCard = true;
  // Our own cover stands in for the featured game's, for ever if that cannot be had.
  _defaultCover->SetActive(true);
  _placeholder->Destroy();

  const std::shared_ptr<LibraryData>& catalogue = LibraryDataManager::Instance->CurrentData();
  const LibraryGamePtr featured = catalogue ? catalogue->GetFeaturedGame() : nullptr;
  if (featured) _textureComponent->LoadTexture(featured->coverPhotoUrl);
}

void EndSessionCard::OnClick() {
  // A default card has no model, so this has to come before the null test.
  if (_isDefaultCard) return LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);
  if (!_cardsModel) return Log::Error("_cardsModel == null");
  const auto* game = FindGame();
  if (!game) return;

  LibraryDataManager& catalogue = *LibraryDataManager::Instance;
  // Made before the game is opened, so the event tells whether it was installed at the time of the
  // click.
  SnapshotEventDataFactory::CreateBannerClick(game->gameId, _scrollPosition, catalogue.IsGameInstalled(game->gameId));
  catalogue.OpenGame(game->gameId, true);
}

const EndSession::CrossPromotionData::Game* EndSessionCard::FindGame() const {
  const EndSession::CrossPromotionData* promotion = _cardsModel->RequireCrossPromotion();
  return promotion ? promotion->FindGame(_localId) : nullptr;
}

void EndSessionCardsDots::Init(int count) {
  // The first dot is kept as the pattern for the copies, so the node needs at least one child, and
  // one dot remains even for a count of 0.
  DiscardChildren(GetNode(), 1);
  while (GetNode().ChildCount() < count) Instantiate(GetNode().Child(0), GetNode());
}

void EndSessionCardsDots::SetSelected(int index) {
  // What is switched is each dot's own first child; an index outside the row leaves every mark
  // off.
  for (int i = 0; i < GetNode().ChildCount(); ++i) GetNode().Child(i)->Child(0)->SetActive(i == index);
}

void DiscardChildren(Node& parent, int keptCount) {
  while (parent.ChildCount() > keptCount) {
    const Ref<Node> child = parent.Child(keptCount);
    child->SetActive(false);
    // Detaching lowers the child count at once, so the loop moves on without depending on when
    // `Destroy` takes effect, and the dots made next are counted correctly.
    child->SetParent(nullptr);
    child->Destroy();
  }
}

}  // namespace zumi
