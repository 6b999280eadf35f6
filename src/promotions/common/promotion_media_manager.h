#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/media/audio.h"
#include "platform/scene/component.h"

namespace zumi {

class VideoPlayer;

/// What the managers of cards and of creatives share: fetching pictures, sounds and videos ahead of their views.
class PromotionMediaManager : public Component {
 public:
  /// A sound that could not be fetched is tried again.
  void DownloadAudioClipFromUrlIfNeeded(const std::string& url);
  /// Nothing until a download has ended, and a null clip when that failed.
  std::optional<AudioClipPtr> TryGetAudioClipFromUrl(const std::string& url) const;

 protected:
  using AnyModel = std::shared_ptr<const void>;

  PromotionMediaManager() = default;

  /// Puts a picture at the head of the download queue and gives its texture name; nothing for a blank address.
  std::optional<std::string> QueueTexture(const std::string& url, bool isRequired);
  /// Spares a picture from deletion, without fetching it.
  void KeepTexture(const std::string& url);
  /// From now on `ownerKey` needs the pictures queued or kept since the last call, and no others.
  void ReportRequiredTextures(const std::string& ownerKey);

  /// A looping player that prepares at once and waits to be played.
  void CreateVideoPlayer(AnyModel model, const std::string& videoUrl, bool isMuteVideo);
  Ref<VideoPlayer> FindVideoPlayer(const AnyModel& model) const;

  /// Downloads that are under way go on.
  void ClearCurrentlyUsedMemory();

 private:
  std::map<AnyModel, Ref<VideoPlayer>> _videoPlayers;
  std::map<std::string, AudioClipPtr> _audioClips;
  std::set<std::string> _audioClipUrlsInProgress;
  std::set<std::string> _lastRequiredTextures;

  DESCRIBE(PromotionMediaManager, Component)
};

}  // namespace zumi
