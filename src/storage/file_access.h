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

/// Whether bytes that failed to decode with `problem` hold no picture, as after damage. A picture with a side too
/// large for this device, or one that memory ran out for, may serve elsewhere: it is no damage.
bool IsDamage(std::string_view bytes, std::string_view problem);

/// Deletes the damaged file at `path`, and logs it, while it still holds the `bytes` that were read.
void DeleteDamaged(std::string_view operation, const std::string& path, std::string_view bytes,
                   std::string_view problem);
/// Logs what became of a damaged file that was to be deleted.
void ReportDamage(std::string_view operation, const std::string& path, std::string_view problem,
                  const Files::Result<bool>& deleted);

/// Reads and decodes the picture `textureName`; null when either fails. A damaged file is deleted, so that whoever
/// asks next fetches or makes it again.
TexturePtr ReadTexture(std::string_view operation, const std::string& textureName, const std::string& path);

/// What a worker made of a stored picture.
struct Decoded {
  TexturePtr texture;  ///< Null after a failure.
  std::string error;
  std::optional<std::string> damaged;  ///< The bytes that were read, when they are damage.
};

/// Decodes on a worker thread what `read` gives there.
Routine DecodeInBackground(std::function<Files::Result<std::string>()> read, std::function<void(Decoded)> onDone);

/// As `ReadTexture`, on a worker thread.
Routine ReadTextureAsync(std::string operation, std::string path, std::function<void(TexturePtr)> onDone);

}  // namespace zumi::FileAccess
