#pragma once

#include <functional>
#include <string>

#include "platform/media/audio.h"
#include "platform/media/sprite.h"
#include "platform/scene/routine.h"

/// A download whose host goes away ends without a callback.
namespace zumi::Utils {

/// Hands over a PNG or JPEG picture, its file's bytes, or both. A failure is logged, and calls neither.
Routine DownloadTexture(std::string uri, std::function<void(TexturePtr)> assign,
                        std::function<void(const std::string&)> assignData = {});
/// Hands over a sound and its file's bytes.
Routine DownloadAudioClip(std::string uri, std::function<void(AudioClipPtr, const std::string&)> assignClip,
                          std::function<void()> onFailure = {});

/// Makes sure that the file store has the picture `name`, privately or shared, downloading it only when it is missing,
/// and then hands the name back. A failure tells whether the file arrived and was refused as a picture, which has been
/// logged with its reason.
Routine DownloadOrLoadTexture(std::string name, std::string url, std::function<void(const std::string&)> assign,
                              std::function<void(bool isRefused)> onFailed, bool isSharedTexture);

inline SpritePtr CreateSprite(TexturePtr texture) { return Sprite::FromTexture(std::move(texture)); }

}  // namespace zumi::Utils
