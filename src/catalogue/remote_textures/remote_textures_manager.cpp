/*
 * Queues picture downloads, runs a limited number side by side and answers those who wait. A
 * request sits in the in-progress map from queueing until Finish, which records the outcome by
 * texture name. DownloadRequestsInQueue is the one loop that starts requests, and it ends when the
 * queue is empty. Waiters poll the request once a frame and then look in the set of successes, so
 * a picture must have been queued before someone waits for it.
 */
#include "catalogue/remote_textures/remote_textures_manager.h"

#include <algorithm>

#include "catalogue/remote_textures/remote_textures_gc_manager.h"
#include "platform/core/log.h"
#include "shell/utils/downloads.h"
#include "shell/utils/text.h"
#include "storage/file_manager.h"

namespace zumi {

REGISTER_COMPONENT(RemoteTexturesManager)

void RemoteTexturesManager::OnCreate() {
  if (BecomeSingleInstance(Instance)) RemoteTexturesGCManager::LoadData();
}

std::string RemoteTexturesManager::GetTextureNameForUrl(const std::string& url) {
  if (url.empty()) {
    Log::Error("url is null or empty!");
    return "";
  }
  // A new address gets an empty entry here, so its hash is worked out once and read from the map
  // afterwards.
  std::string& name = _cachedTextureNames[url];
  if (name.empty()) name = "RT_" + Utils::CalculateMD5Hash(url);
  return name;
}

std::string RemoteTexturesManager::DownloadTextureIfNeeded(const std::string& url,
                                                           std::function<void(ResultType)> onFinish,
                                                           bool isSharedTexture) {
  const std::string name = GetTextureNameForUrl(url);
  if (!name.empty()) {
    DownloadTextureIfNeededInternal(name, url, std::move(onFinish), isSharedTexture);
  } else if (onFinish) {
    onFinish(ResultType::Failure);
  }
  return name;
}

void RemoteTexturesManager::DownloadTextureIfNeededInternal(const std::string& textureName, const std::string& url,
                                                            std::function<void(ResultType)> onFinish,
                                                            bool isSharedTexture) {
  if (_textureDownloadsInProgress.contains(textureName)) {
    // This callback runs at once and is not kept, so a second caller is not told how the download
    // ends. RequestTexture is the way to wait for that.
    if (onFinish) onFinish(ResultType::AlreadyInProgress);
    return;
  }
  const auto request = std::make_shared<TextureDownloadRequest>(
      TextureDownloadRequest{textureName, url, std::move(onFinish), isSharedTexture});
  _textureDownloadsInProgress[textureName] = request;
  _textureDownloadRequestsQueue.push_back(request);
  // One loop serves the whole queue; a running one picks up the new request by itself.
  if (!_isDownloadRequestsInQueueInProgress) Start(DownloadRequestsInQueue());
}

// The loop can end while downloads are still running, so the count lives in the object and the
// limit holds across loops. With 12 requests and none running, 10 start at once and 2 wait until
// Finish frees a place. While AllowDownloads is false the loop idles from frame to frame and keeps
// the queue.
Routine RemoteTexturesManager::DownloadRequestsInQueue() {
  _isDownloadRequestsInQueueInProgress = true;
  while (!_textureDownloadRequestsQueue.empty()) {
    if (!AllowDownloads || _currentParallelDownloadsCount >= MAX_PARALLEL_DOWNLOADS) {
      co_await NextFrame();
      continue;
    }
    const Request request = _textureDownloadRequestsQueue.front();
    _textureDownloadRequestsQueue.pop_front();
    ++_currentParallelDownloadsCount;
    Start(Utils::DownloadOrLoadTexture(
        request->textureName, request->url, [this, request](const std::string&) { Finish(*request, true); },
        [this, request](bool isRefused) { Finish(*request, false, isRefused); }, request->isSharedTexture));
  }
  _isDownloadRequestsInQueueInProgress = false;
}

// Each started download has to come here once, or its place under the limit is never given back.
// Any outcome other than a refusal clears an earlier refusal of the same picture.
void RemoteTexturesManager::Finish(TextureDownloadRequest& request, bool isSuccess, bool isRefused) {
  --_currentParallelDownloadsCount;
  if (isSuccess) _textureNamesSucceeded[request.textureName] = request.isSharedTexture;
  if (isRefused) {
    _textureNamesRefused.insert(request.textureName);
  } else {
    _textureNamesRefused.erase(request.textureName);
  }
  request.isDone = true;
  request.isSuccess = isSuccess;
  // Done before the callback, so that the callback can queue the same picture again. The request
  // itself lives on, as the download's callbacks and any waiters share it.
  _textureDownloadsInProgress.erase(request.textureName);
  if (request.onFinishAction) request.onFinishAction(isSuccess ? ResultType::Success : ResultType::Failure);
}

std::string RemoteTexturesManager::RequestTexture(const std::string& url,
                                                  std::function<void(const std::string&)> assign,
                                                  std::function<void()> onFailure) {
  const std::string name = GetTextureNameForUrl(url);
  // Such as a damaged file, which the file store deletes when it fails to load it.
  if (const auto succeeded = _textureNamesSucceeded.find(name);
      succeeded != _textureNamesSucceeded.end() && !IsStored(name, succeeded->second)) {
    // Copied first, because erasing the entry invalidates the iterator. The erasure matters too:
    // with the old success still recorded, a failed new download would be reported to the waiter
    // as a success.
    const bool isSharedTexture = succeeded->second;
    _textureNamesSucceeded.erase(succeeded);
    DownloadTextureIfNeededInternal(name, url, {}, isSharedTexture);
  }
  Start(WaitForTexture(name, std::move(assign), std::move(onFailure)));
  return name;
}

bool RemoteTexturesManager::IsStored(const std::string& textureName, bool isSharedTexture) const {
  FileManager& files = *FileManager::instance;
  return isSharedTexture ? files.SharedTextureExists(textureName) : files.TextureExists(textureName);
}

// The name and callbacks are taken by value, since the routine outlives the call that started it.
// Both callbacks must be callable; neither is checked.
Routine RemoteTexturesManager::WaitForTexture(std::string textureName, std::function<void(const std::string&)> assign,
                                              std::function<void()> onFailure) {
  const RequestPtr request = TryGetTextureDownloadRequestnProgress(textureName);
  while (request && !request->isDone) co_await NextFrame();
  // The set of successes decides, not the request, because there is no request when the picture
  // came in earlier or was never queued.
  _textureNamesSucceeded.contains(textureName) ? assign(textureName) : onFailure();
}

void RemoteTexturesManager::PutOnTopOfTheDownloadRequestsQueueIfInQueue(const std::string& textureName) {
  const RequestPtr request = TryGetTextureDownloadRequestnProgress(textureName);
  if (!request) return;
  auto& queue = _textureDownloadRequestsQueue;
  const auto queued = std::find(queue.begin(), queue.end(), request);
  // Moves one request to the front and keeps the order of the others: with c wanted, a, b, c
  // becomes c, a, b. A download that has already started is no longer in the queue and is left
  // alone.
  if (queued != queue.end()) std::rotate(queue.begin(), queued, queued + 1);
}

RemoteTexturesManager::RequestPtr RemoteTexturesManager::TryGetTextureDownloadRequestnProgress(
    const std::string& textureName) const {
  const auto found = _textureDownloadsInProgress.find(textureName);
  return found == _textureDownloadsInProgress.end() ? nullptr : found->second;
}

void RemoteTexturesManager::RemoveTextureNameFromSuccededCollection(const std::string& textureName) {
  _textureNamesSucceeded.erase(textureName);
}

void RemoteTexturesManager::StopAndDiscardAllDownloads() {
  StopAllRoutines();
  _textureDownloadRequestsQueue.clear();
  _textureDownloadsInProgress.clear();
  _textureNamesSucceeded.clear();
  _textureNamesRefused.clear();
  _currentParallelDownloadsCount = 0;
  // The stopped loop cannot reset this itself. Left true, it would keep later requests from
  // starting a new loop. The cached names stay, as they depend on the address alone.
  _isDownloadRequestsInQueueInProgress = false;
}

}  // namespace zumi
