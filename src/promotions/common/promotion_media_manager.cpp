/*
 * Fetches and holds media for the promotion managers. Sounds and video players live in maps here,
 * while pictures go to the remote texture manager and only their names are gathered. Those names
 * pile up through queueing and keeping until a report hands them over under an owner's key.
 */
#include "promotions/common/promotion_media_manager.h"

#include "catalogue/remote_textures/remote_textures_gc_manager.h"
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "platform/media/video_player.h"
#include "shell/utils/downloads.h"
#include "shell/utils/text.h"

namespace zumi {

REGISTER_COMPONENT(PromotionMediaManager)

void PromotionMediaManager::DownloadAudioClipFromUrlIfNeeded(const std::string& url) {
  // `value_or(nullptr)` treats a failed download like one that never ran, which is what allows
  // another try.
  if (!Utils::AssertIsValidUrl(url, false) || TryGetAudioClipFromUrl(url).value_or(nullptr)) return;
  // A second request for a sound still being fetched stops here.
  if (!_audioClipUrlsInProgress.insert(url).second) return;

  // Success and failure both end here. Failure stores a null clip, and leaving the progress set
  // lets the address be requested again.
  const auto finish = [this, url](AudioClipPtr clip, const std::string& /*bytes*/) {
    _audioClipUrlsInProgress.erase(url);
    _audioClips[url] = std::move(clip);
  };
  Start(Utils::DownloadAudioClip(url, finish, [finish] { finish(nullptr, {}); }));
}

std::optional<AudioClipPtr> PromotionMediaManager::TryGetAudioClipFromUrl(const std::string& url) const {
  const auto found = _audioClips.find(url);
  if (found == _audioClips.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> PromotionMediaManager::QueueTexture(const std::string& url, bool isRequired) {
  if (!Utils::AssertIsValidUrl(url, isRequired)) return std::nullopt;
  const std::string name = RemoteTexturesManager::Instance->DownloadTextureIfNeeded(url);
  RemoteTexturesManager::Instance->PutOnTopOfTheDownloadRequestsQueueIfInQueue(name);
  // The name is noted even if no download was needed, or the picture would be missing from the
  // next report.
  _lastRequiredTextures.insert(name);
  return name;
}

void PromotionMediaManager::KeepTexture(const std::string& url) {
  if (!url.empty()) _lastRequiredTextures.insert(RemoteTexturesManager::Instance->GetTextureNameForUrl(url));
}

void PromotionMediaManager::ReportRequiredTextures(const std::string& ownerKey) {
  // The exchange empties the set, so the next report starts afresh.
  RemoteTexturesGCManager::SetRequeredTextues(ownerKey, std::exchange(_lastRequiredTextures, {}), true);
}

void PromotionMediaManager::CreateVideoPlayer(AnyModel model, const std::string& videoUrl, bool isMuteVideo) {
  // The key shares ownership, so a model lives at least as long as its entry. An earlier player
  // for the same model is removed before the new one is added.
  Ref<VideoPlayer>& player = _videoPlayers[std::move(model)];
  if (player) player->RemoveFromNode();
  player = GetNode().AddComponent<VideoPlayer>();
  player->SetLooping(true);
  player->SetMuted(isMuteVideo);
  player->SetUrl(videoUrl);
  player->Prepare();
}

Ref<VideoPlayer> PromotionMediaManager::FindVideoPlayer(const AnyModel& model) const {
  const auto found = _videoPlayers.find(model);
  return found == _videoPlayers.end() ? nullptr : found->second;
}

void PromotionMediaManager::ClearCurrentlyUsedMemory() {
  for (const auto& [model, player] : std::exchange(_videoPlayers, {})) {
    if (player) player->RemoveFromNode();
  }
  // `_audioClipUrlsInProgress` stays as it is, so a sound still on its way isn't requested twice.
  _audioClips.clear();
  _lastRequiredTextures.clear();
}

}  // namespace zumi
