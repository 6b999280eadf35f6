#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/scene/component.h"

namespace zumi {

/// Turns picture addresses into files on the device, a few at a time, and says when one is there.
///
/// Whoever knows an address queues it with `DownloadTextureIfNeeded`; a slot that shows it then waits with
/// `RequestTexture`. Callbacks can run much later, so they hold `Ref`s and values only.
class RemoteTexturesManager : public Component {
 public:
  enum class ResultType { Success, Failure, AlreadyInProgress };

  struct TextureDownloadRequest {
    std::string textureName;
    std::string url;
    std::function<void(ResultType)> onFinishAction;
    bool isSharedTexture = true;
    bool isDone = false;
    bool isSuccess = false;
  };
  using RequestPtr = std::shared_ptr<const TextureDownloadRequest>;

  static constexpr int MAX_PARALLEL_DOWNLOADS = 10;

  static inline Ref<RemoteTexturesManager> Instance;
  /// While false, no download starts.
  static inline bool AllowDownloads = true;

  /// The name of the picture's file: the same in every run, and in every app of the maker.
  std::string GetTextureNameForUrl(const std::string& url);

  /// Gives the texture name. A file that is already stored succeeds without a request.
  std::string DownloadTextureIfNeeded(const std::string& url, std::function<void(ResultType)> onFinish = {},
                                      bool isSharedTexture = true);
  /// Gives the texture name, and calls back once: with that name as soon as this run has brought the picture in, or
  /// `onFailure` if it was never queued or could not be fetched. A picture whose file has gone since is fetched again.
  std::string RequestTexture(const std::string& url, std::function<void(const std::string&)> assign,
                             std::function<void()> onFailure);

  void PutOnTopOfTheDownloadRequestsQueueIfInQueue(const std::string& textureName);
  /// Null unless the picture is queued or downloading.
  RequestPtr TryGetTextureDownloadRequestnProgress(const std::string& textureName) const;
  void RemoveTextureNameFromSuccededCollection(const std::string& textureName);
  /// Whether the last download of the picture in this run arrived and was refused as a picture. That has been logged
  /// with the reason and the address, and whoever waited for it need not log it again.
  bool IsRefused(const std::string& textureName) const { return _textureNamesRefused.contains(textureName); }
  /// Whoever is waiting hears nothing.
  void StopAndDiscardAllDownloads();

 private:
  using Request = std::shared_ptr<TextureDownloadRequest>;

  void OnCreate() override;

  void DownloadTextureIfNeededInternal(const std::string& textureName, const std::string& url,
                                       std::function<void(ResultType)> onFinish, bool isSharedTexture);
  Routine DownloadRequestsInQueue();
  bool IsStored(const std::string& textureName, bool isSharedTexture) const;
  void Finish(TextureDownloadRequest& request, bool isSuccess, bool isRefused = false);
  Routine WaitForTexture(std::string textureName, std::function<void(const std::string&)> assign,
                         std::function<void()> onFailure);

  std::deque<Request> _textureDownloadRequestsQueue;
  std::unordered_map<std::string, Request> _textureDownloadsInProgress;  ///< Queued or downloading.
  std::unordered_map<std::string, bool> _textureNamesSucceeded;          ///< With whether the file is shared.
  std::unordered_set<std::string> _textureNamesRefused;
  std::unordered_map<std::string, std::string> _cachedTextureNames;
  bool _isDownloadRequestsInQueueInProgress = false;
  int _currentParallelDownloadsCount = 0;

  DESCRIBE(RemoteTexturesManager, Component)
};

}  // namespace zumi
