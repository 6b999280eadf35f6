#include "storage/file_access.h"

#include "platform/core/background.h"
#include "platform/core/log.h"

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

TexturePtr ReadTexture(std::string_view operation, const std::string& textureName, const std::string& path) {
  const std::optional<std::string> bytes = Read(operation, path);
  if (!bytes) return nullptr;
  if (bytes->empty()) {
    Log::Info("byteArray is null for textureName[{}] in path[{}]", textureName, path);
    return nullptr;
  }
  TexturePtr texture = Texture::FromBytes(*bytes);
  if (!texture) Log::Info("Failed to load image for textureName[{}] in path[{}]", textureName, path);
  return texture;
}

Routine DecodeInBackground(std::function<Files::Result<std::string>()> read,
                           std::function<void(TexturePtr, const std::string&)> onDone) {
  using Picture = Files::Result<TexturePtr>;
  Object waiter;
  std::optional<Picture> picture;
  Background::Run(
      waiter,
      [read = std::move(read)] {
        const Files::Result<std::string> file = read();
        Picture decoded{{file.error}};
        if (file) decoded.value = Texture::FromBytes(*file, &decoded.error);
        return decoded;
      },
      [&](Picture decoded) { picture = std::move(decoded); },
      [&](const std::string& problem) { picture = Picture{{problem}}; });
  co_await Until([&] { return picture.has_value(); });
  onDone(picture->value, picture->error);
}

Routine ReadTextureAsync(std::string operation, std::string path, std::function<void(TexturePtr)> onDone) {
  return DecodeInBackground([path] { return Files::Read(path); },
                            [=](TexturePtr texture, const std::string& error) {
                              if (!texture) Log::Error("{}: error[{}] uri[file://{}]", operation, error, path);
                              onDone(std::move(texture));
                            });
}

}  // namespace zumi::FileAccess
