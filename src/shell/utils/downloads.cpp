/*
 * Downloads pictures and sounds in coroutines and hands the results to callbacks. `Fetch` does the
 * shared work: an HTTP request, then a decode on a worker thread, with each callback setting a
 * local that the coroutine waits on. The other routines choose a decoder and read the outcome from
 * the `Download` that `Fetch` filled. `DownloadOrLoadTexture` builds on this to put a missing
 * picture into the file store, and judges success by asking the store again.
 */
#include "shell/utils/downloads.h"

#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/net/http.h"
#include "storage/file_manager.h"

namespace zumi::Utils {
namespace {

// The outcome of one `Fetch`. With `CheckPicture` the asset is null after a success too, so code
// for pictures must test `error` instead.
template <class Asset>
struct Download {
  Asset asset;  ///< Null after a failure.
  std::string bytes;
  std::string error;
  bool isRefused = false;  ///< The file arrived, and the decoder refused it.
};

/// Gets `uri` and decodes it on a worker thread.
template <class Asset>
Routine Fetch(std::string uri, Asset (*decode)(const std::string& bytes, std::string* problem),
              Download<Asset>* result) {
  // The callbacks below write to this coroutine's locals by reference, so they must not run once
  // its frame is gone. `owner` dies with the frame, and both calls are given it.
  Object owner;
  std::optional<Http::Reply> reply;
  Http::Get(std::move(uri), owner, [&](const Http::Reply& arrived) { reply = arrived; });
  co_await Until([&] { return reply.has_value(); });
  if (!reply->IsOk()) {
    // `isRefused` stays false here, which tells a file that never arrived from one that the
    // decoder rejected.
    result->error = reply->error;
    co_return;
  }

  bool isDecoded = false;
  // The body is moved into the job and comes back inside the `Download`, so the worker shares no
  // data with the waiting coroutine.
  Background::Run(
      owner,
      [decode, bytes = std::move(reply->body)]() mutable {
        Download<Asset> download{.bytes = std::move(bytes)};
        download.asset = decode(download.bytes, &download.error);
        download.isRefused = !download.error.empty();
        return download;
      },
      [&](Download<Asset> download) {
        *result = std::move(download);
        isDecoded = true;
      },
      [&](const std::string& problem) {
        // Both callbacks must set `isDecoded`, or the wait below would not end.
        result->error = problem;
        isDecoded = true;
      });
  co_await Until([&] { return isDecoded; });
}

TexturePtr DecodePicture(const std::string& bytes, std::string* problem) { return Texture::FromBytes(bytes, problem); }

/// For when only the file is wanted: its pixels never leave the worker.
TexturePtr CheckPicture(const std::string& bytes, std::string* problem) {
  Pixels::Decode(bytes, problem, Pixels::kDownloaded);
  return nullptr;
}

AudioClipPtr DecodeSound(const std::string& bytes, std::string* problem) {
  return AudioClip::FromBytes(bytes, "Download", problem);
}

/// As `DownloadTexture`, telling through `isRefused` whether a failure was of a file that arrived and is no picture
/// that may be shown.
Routine DownloadPicture(std::string uri, std::function<void(TexturePtr)> assign,
                        std::function<void(const std::string&)> assignData, bool* isRefused) {
  if (!assign && !assignData) co_return Log::Error("assign and assignData are null! use at least one of them.");
  Download<TexturePtr> download;
  // `uri` is copied, not moved, because the error message still needs it.
  co_await Fetch(uri, assign ? DecodePicture : CheckPicture, &download);
  // Passed on before the error check, since a failure is when the caller needs it.
  if (isRefused) *isRefused = download.isRefused;
  if (!download.error.empty()) co_return Log::Error("DownloadTexture: error[{}] uri[{}]", download.error, uri);
  if (assign) assign(download.asset);
  if (assignData) assignData(download.bytes);
}

}  // namespace

Routine DownloadTexture(std::string uri, std::function<void(TexturePtr)> assign,
                        std::function<void(const std::string&)> assignData) {
  // No coroutine itself: the arguments move into the frame of the one it returns, so they live as
  // long as that runs.
  return DownloadPicture(std::move(uri), std::move(assign), std::move(assignData), nullptr);
}

Routine DownloadAudioClip(std::string uri, std::function<void(AudioClipPtr, const std::string&)> assignClip,
                          std::function<void()> onFailure) {
  Download<AudioClipPtr> download;
  co_await Fetch(uri, DecodeSound, &download);
  if (download.asset) co_return assignClip(download.asset, download.bytes);
  Log::Error("DownloadAudioClip: error[{}] uri[{}]", download.error, uri);
  if (onFailure) onFailure();
}

Routine DownloadOrLoadTexture(std::string name, std::string url, std::function<void(const std::string&)> assign,
                              std::function<void(bool isRefused)> onFailed, bool isSharedTexture) {
  const Ref<FileManager> files = FileManager::instance;
  // Asked twice, before the download and after the save, so it must look at the store afresh each
  // time.
  const auto isStored = [&] { return isSharedTexture ? files->SharedTextureExists(name) : files->TextureExists(name); };

  std::string bytes;
  bool isRefused = false;
  if (!isStored()) {
    // Without an `assign` the picture is only checked, and its bytes arrive only if it decodes. A
    // refused file therefore never reaches the store.
    co_await DownloadPicture(
        url, {}, [&](const std::string& downloaded) { bytes = downloaded; }, &isRefused);
  }
  if (!bytes.empty()) {
    if (!isSharedTexture) {
      files->SaveTexture(name, bytes, false);
    } else if (Application::IsAndroid()) {
      // Awaited, so that the check below sees the finished file.
      co_await files->SaveSharedTextureAsync(name, std::move(bytes));
    } else {
      files->SaveSharedTexture(name, bytes, false);
    }
  }

  // The store has the last word: a download whose save failed also ends in `onFailed`, with
  // `isRefused` false.
  if (isStored()) {
    assign(name);
  } else if (onFailed) {
    onFailed(isRefused);
  }
}

}  // namespace zumi::Utils
