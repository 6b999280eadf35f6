#include "storage/file_access.h"

#include <algorithm>

#include "platform/core/background.h"
#include "platform/core/log.h"
#include "platform/media/pixels.h"

namespace zumi::FileAccess {

bool Check(std::string_view operation, const std::string& path, const Files::Outcome& outcome) {
  if (!outcome) Log::Error("{}: Failed! path[{}] Exception[{}]", operation, path, outcome.error);
  return !!outcome;
}

std::optional<std::string> Read(std::string_view operation, const std::string& path) {
  Files::Result<std::string> file = Files::Read(path);
  return Check(operation, path, file) ? std::optional(std::move(file.value)) : std::nullopt;
}

bool Write(std::string_view operation, const std::string& path, std::string_view bytes) {
  return Check(operation, path, Files::Write(path, bytes));
}

bool Delete(std::string_view operation, const std::string& path) { return Check(operation, path, Files::Delete(path)); }

Routine WriteAsync(std::string operation, std::string path, std::string bytes) {
  Object waiter;
  bool isDone = false;
  Background::Run(
      waiter, [operation, path, bytes = std::move(bytes)] { return Write(operation, path, bytes); },
      [&](bool) { isDone = true; },
      [&](const std::string& problem) {
        Log::Error("{}: Failed! path[{}] Exception[{}]", operation, path, problem);
        isDone = true;
      });
  co_await Until([&] { return isDone; });
}

bool IsDamage(std::string_view bytes, std::string_view problem) {
  const std::optional<Vec2i> size = Pixels::DeclaredSize(bytes);
  if (!size) return true;
  // Stored pictures are held to the limit of downloads, which older ones may pass; "Out of memory" is the decoder's
  // word for an allocation that failed.
  return Pixels::kDownloaded.Fits(*size) && problem.find("Out of memory") == problem.npos;
}

void DeleteDamaged(std::string_view operation, const std::string& path, std::string_view bytes,
                   std::string_view problem) {
  ReportDamage(operation, path, problem, Files::DeleteIfHolding(path, bytes));
}

void ReportDamage(std::string_view operation, const std::string& path, std::string_view problem,
                  const Files::Result<bool>& deleted) {
  if (!deleted) {
    Log::Error("{}: path[{}] is damaged ({}) and could not be deleted: {}", operation, path, problem, deleted.error);
  } else if (*deleted) {
    Log::Error("{}: path[{}] is deleted: {}", operation, path, problem);
  } else {
    Log::Info("{}: path[{}] was damaged ({}), and has been written again since", operation, path, problem);
  }
}

TexturePtr ReadTexture(std::string_view operation, const std::string& textureName, const std::string& path) {
  const std::optional<std::string> bytes = Read(operation, path);
  if (!bytes) return nullptr;
  std::string problem = "it is empty";
  TexturePtr texture = bytes->empty() ? nullptr : Texture::FromBytes(*bytes, &problem);
  if (texture) return texture;
  if (bytes->empty()) {
    Log::Info("byteArray is null for textureName[{}] in path[{}]", textureName, path);
  } else {
    Log::Info("Failed to load image for textureName[{}] in path[{}]", textureName, path);
  }
  if (IsDamage(*bytes, problem)) {
    DeleteDamaged(operation, path, *bytes, problem);
  } else {
    Log::Error("{}: Failed! path[{}] Exception[{}]", operation, path, problem);
  }
  return nullptr;
}

Routine DecodeInBackground(std::function<Files::Result<std::string>()> read, std::function<void(Decoded)> onDone) {
  Object waiter;
  std::optional<Decoded> picture;
  Background::Run(
      waiter,
      [read = std::move(read)] {
        Files::Result<std::string> file = read();
        Decoded decoded{.error = file.error};
        if (!file) return decoded;
        decoded.texture = file->empty() ? nullptr : Texture::FromBytes(*file, &decoded.error);
        if (file->empty()) decoded.error = "it is empty";
        if (!decoded.texture && IsDamage(*file, decoded.error)) decoded.damaged = std::move(file.value);
        return decoded;
      },
      [&](Decoded decoded) { picture = std::move(decoded); },
      [&](const std::string& problem) { picture = Decoded{.error = problem}; });
  co_await Until([&] { return picture.has_value(); });
  onDone(std::move(*picture));
}

Routine ReadTextureAsync(std::string operation, std::string path, std::function<void(TexturePtr)> onDone) {
  return DecodeInBackground([path] { return Files::Read(path); },
                            [=](Decoded picture) {
                              if (picture.damaged) {
                                DeleteDamaged(operation, path, *picture.damaged, picture.error);
                              } else if (!picture.texture) {
                                Log::Error("{}: error[{}] uri[file://{}]", operation, picture.error, path);
                              }
                              onDone(std::move(picture.texture));
                            });
}

}  // namespace zumi::FileAccess
