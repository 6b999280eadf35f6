/*
 * Holds the current texts and latest reply for the end-of-session carousel, and fetches media for
 * typed cards. ShowCardsModels clears the media in use, preloads each model, passes the models to
 * the carousel if there is one, and then reports the required textures. Texts saved by SetBaseData
 * are loaded again when the single instance is created.
 */
#include "promotions/end_session/end_session_data_manager.h"

#include "platform/core/log.h"
#include "platform/media/video_player.h"
#include "promotions/end_session/end_session_cards_controller.h"
#include "promotions/end_session/end_session_layout.h"
#include "shell/utils/session.h"

namespace zumi {

REGISTER_COMPONENT(EndSessionDataManager)

void EndSessionDataManager::OnCreate() {
  // Loading uses the same Keys as SetBaseData, so the stored texts are current before a reply
  // arrives.
  if (BecomeSingleInstance(Instance)) CurrentBaseData = LoadBaseData<EndSessionBaseData, Keys>();
}

void EndSessionDataManager::SetBaseData(EndSessionBaseData baseData) {
  CurrentBaseData = std::move(baseData);
  StoreBaseData<Keys>(CurrentBaseData);
  Log::Info("Downloaded new Snapshot BaseData json! snapshotVersion[{}] dateModified[{}]",
            CurrentBaseData.snapshotVersion, CurrentBaseData.dateModified);
}

void EndSessionDataManager::ShowCardsModels(const CardsModels& cardsModels) {
  ClearCurrentlyUsedMemory();
  for (const CardsModelPtr& model : cardsModels) Preload(*model);
  if (const Ref<EndSessionCardsController> carousel = EndSessionLayout::FindCarousel()) carousel->Init(cardsModels);
  UpdateRemoteTexturesGC();
}

// The data's real type, not cardsModelType, decides between covers and a single image. A promotion
// without games or without slots returns early, so its audio is not fetched either.
void EndSessionDataManager::Preload(const CardsModel& cardsModel) {
  if (cardsModel.cardsModelType == CardsModelType::RateUs && !Utils::ShouldRateUsButtonBeVisible()) return;

  if (auto* promotion = dynamic_cast<EndSession::CrossPromotionData*>(cardsModel.data.get())) {
    if (promotion->games.empty()) return;
    // The covers of all the promotion's games are kept, but only those in the slots are queued
    // below.
    for (const auto& game : promotion->games) KeepTexture(game.assets.snapshotCardCoverPhoto);
    const auto& slots = promotion->GetGamesToShow();
    if (!slots) return;
    for (const auto& game : *slots) QueueTexture(game ? game->assets.snapshotCardCoverPhoto : "", true);
  } else {
    QueueTexture(cardsModel.data->imageUrl, true);
  }
  DownloadAudioClipFromUrlIfNeeded(cardsModel.data->audioUrl);
}

void EndSessionDataManager::CreateVideoPlayerForCardsModel(CardsModelPtr cardsModel, const std::string& videoUrl,
                                                           bool isMuteVideo) {
  CreateVideoPlayer(std::move(cardsModel), videoUrl, isMuteVideo);
}

Ref<VideoPlayer> EndSessionDataManager::GetVideoPlayerForCardsModel(const CardsModelPtr& cardsModel) const {
  const Ref<VideoPlayer> player = FindVideoPlayer(cardsModel);
  if (!player) Log::Error("No VideoPlayer found for this cardsModel");
  return player;
}

}  // namespace zumi
