#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/files.h"
#include "platform/media/texture.h"
#include "platform/scene/routine.h"

/// The file operations that the stores share. Each logs its failure under the name of the `operation` it serves.
namespace zumi::FileAccess {

/// Answers whether `outcome` is a success.
bool Check(std::string_view operation, const std::string& path, const Files::Outcome& outcome);

std::optional<std::string> Read(std::string_view operation, const std::string& path);
bool Write(std::string_view operation, const std::string& path, std::string_view bytes);
bool Delete(std::string_view operation, const std::string& path);

/// As `Write`, on a worker thread. The file is written even if the routine is stopped.
Routine WriteAsync(std::string operation, std::string path, std::string bytes);

/// Reads and decodes the picture `textureName`; null when either fails. A file that reads but holds no picture, as
/// after damage, is deleted and logged, so that whoever asks next fetches or makes it again.
TexturePtr ReadTexture(std::string_view operation, const std::string& textureName, const std::string& path);

/// What a worker made of a stored picture.
struct Decoded {
  TexturePtr texture;  ///< Null after a failure.
  std::string error;
  bool isDamaged = false;  ///< The bytes were read, and are no picture.
};

/// Decodes on a worker thread what `read` gives there.
Routine DecodeInBackground(std::function<Files::Result<std::string>()> read, std::function<void(Decoded)> onDone);

/// As `ReadTexture`, on a worker thread.
Routine ReadTextureAsync(std::string operation, std::string path, std::function<void(TexturePtr)> onDone);

}  // namespace zumi::FileAccess
