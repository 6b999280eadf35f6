/*
 * Answers the app's calls to the Android framework from the folders of a simulated device. Content
 * calls first go through `ResolveContent`, which turns a URI into a file path or throws, and only
 * then touch the file. Failures of the file itself are turned into the same `DeviceError`, with
 * the URI in its text. Bitmaps take the same road: the bytes are read as content, decoded to RGBA
 * pixels and wrapped in a `DecodedBitmap`, which can encode them again.
 */
#include "desktop/phone/simulated_android.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "platform/device/application.h"
#include "platform/media/pixels.h"

namespace zumi {
namespace {

[[noreturn]] void Refuse(const ContentUri& uri, std::string_view reason) {
  throw DeviceError(fmt::format("content://{}/{}: {}", uri.authority, uri.name, reason));
}

// Takes the outcome of a file operation and throws for a failure, so that callers can go on as if
// it had worked.
void Require(const Files::Outcome& outcome, const ContentUri& uri) {
  if (!outcome) Refuse(uri, outcome.error);
}

/// Follows symbolic links, which a look at the name alone would miss.
bool LiesInside(const Files::Path& file, const Files::Path& folder) {
  // A path that cannot be compared comes back empty, which lies inside nothing.
  std::error_code error;
  // For a folder "/a/shared", a link "/a/shared/x" to "/a/other" comes out as "../other", although
  // its name looks as if it were inside.
  return Files::StaysInside(std::filesystem::relative(file, folder, error).string());
}

class DecodedBitmap : public Android::Bitmap {
 public:
  explicit DecodedBitmap(Pixels pixels) : _pixels(std::move(pixels)) {}

  bool HasAlpha() const override {
    // Pixels are four bytes each, red, green, blue and alpha, so the alpha bytes are at 3, 7, 11
    // and so on. One that is not fully opaque settles the answer.
    for (std::size_t alpha = 3; alpha < _pixels.rgba.size(); alpha += 4) {
      if (_pixels.rgba[alpha] != 255) return true;
    }
    return false;
  }

  std::string Compress(Format format, int quality) const override {
    return format == Format::Png ? _pixels.EncodePng() : EncodeJpeg(quality);
  }

 private:
  std::string EncodeJpeg(int quality) const {
    // The stream writes into a fixed buffer that cannot grow, and headers can outweigh the pixels
    // of a tiny picture. A 1x1 picture has 4 bytes of pixels and gets 4100 bytes of room.
    constexpr std::size_t kRoomForHeaders = 4096;
    // The surface borrows the pixels without copying them, so they must outlive it. SDL asks for a
    // mutable pointer, hence the cast. A row takes four bytes for each pixel of width.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_pixels.rgba.data()), _pixels.size.x,
                                           _pixels.size.y, 32, _pixels.size.x * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    std::string bytes(_pixels.rgba.size() + kRoomForHeaders, '\0');
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    // The 0 tells SDL_image to leave the stream open, because its position is still needed below
    // as the length of the picture.
    if (!surface || !stream || IMG_SaveJPG_RW(surface.get(), stream.get(), 0, quality) != 0) {
      throw DeviceError(SDL_GetError());
    }
    bytes.resize(SDL_RWtell(stream.get()));
    return bytes;
  }

  Pixels _pixels;
};

}  // namespace

Files::Path ResolveContent(const RunningApp& caller, const ContentUri& uri) {
  constexpr std::string_view kSuffix = PublicFileProvider::kAuthoritySuffix;
  // The authority is the holder's package id followed by the suffix, so cutting the suffix off
  // gives the app to look up. Any other authority has no holder, and is refused like an app that
  // lacks the provider.
  const std::optional<AppManifest> holder =
      uri.authority.ends_with(kSuffix)
          ? caller.device.Find(uri.authority.substr(0, uri.authority.size() - kSuffix.size()))
          : std::nullopt;
  if (!holder || std::count(holder->providers.begin(), holder->providers.end(), PublicFileProvider::kClassName) == 0) {
    Refuse(uri, "No such provider");
  }
  if (holder->signature != caller.manifest.signature) Refuse(uri, "The caller's signature is not accepted");

  const Files::Path folder = caller.device.FilesFolder(holder->packageId) / PublicFileProvider::kFolderName;
  // The name is checked by itself first, then with symbolic links followed, since a harmless name
  // can still lead out through a link.
  if (!Files::StaysInside(uri.name) || !LiesInside(folder / uri.name, folder)) {
    Refuse(uri, "The name leaves the shared folder");
  }
  return folder / uri.name;
}

Locale SimulatedAndroid::GetLocale() const {
  Locale locale = Device::Current().GetFacts().locale;
  // Android has long reported these three languages by their old ISO codes, so "he" becomes "iw"
  // here. Other languages pass unchanged.
  for (const auto& [modern, legacy] : {std::pair("he", "iw"), {"yi", "ji"}, {"id", "in"}}) {
    if (locale.language == modern) locale.language = legacy;
  }
  return locale;
}

std::vector<Android::PackageInfo> SimulatedAndroid::GetInstalledPackages() const {
  std::vector<PackageInfo> packages;
  for (const AppManifest& app : _app.device.InstalledApps()) packages.push_back({app.packageId, app.providers});
  return packages;
}

std::optional<Android::PackageInfo> SimulatedAndroid::GetPackageInfo(const std::string& packageName) const {
  const std::optional<AppManifest> app = _app.device.Find(packageName);
  return app ? std::optional(PackageInfo{app->packageId, app->providers}) : std::nullopt;
}

void SimulatedAndroid::ProbeContent(const ContentUri& uri) const {
  if (!Files::Exists(ResolveContent(_app, uri))) Refuse(uri, "No such file");
}

std::string SimulatedAndroid::ReadContent(const ContentUri& uri) const {
  Files::Result<std::string> file = Files::Read(ResolveContent(_app, uri));
  Require(file, uri);
  return std::move(file.value);
}

void SimulatedAndroid::WriteContent(const ContentUri& uri, std::string_view bytes) {
  Require(Files::Write(ResolveContent(_app, uri), bytes), uri);
}

int SimulatedAndroid::DeleteContent(const ContentUri& uri) {
  const Files::Path path = ResolveContent(_app, uri);
  // A missing file counts as zero deleted rows and is no error. A refused URI has already thrown
  // by now, and a file that cannot be deleted throws below.
  if (!Files::Exists(path)) return 0;
  Require(Files::Delete(path), uri);
  return 1;
}

int SimulatedAndroid::DeleteContentIfHolding(const ContentUri& uri, std::string_view bytes) {
  // The comparison and the deletion are left to one call, and 0 means that nothing was deleted.
  const Files::Result<bool> deleted = Files::DeleteIfHolding(ResolveContent(_app, uri), bytes);
  Require(deleted, uri);
  return *deleted ? 1 : 0;
}

std::unique_ptr<Android::Bitmap> SimulatedAndroid::DecodeBitmap(const ContentUri& uri) const {
  // Only this entry point depends on the API level. From there on, both ways of loading a bitmap
  // share the same decoding.
  if (_apiLevel < kImageDecoderApiLevel) Refuse(uri, "This API level has no image decoder");
  return GetMediaStoreBitmap(uri);
}

std::unique_ptr<Android::Bitmap> SimulatedAndroid::GetMediaStoreBitmap(const ContentUri& uri) const {
  std::string problem;
  std::optional<Pixels> pixels = Pixels::Decode(ReadContent(uri), &problem);
  if (!pixels) Refuse(uri, problem);
  return std::make_unique<DecodedBitmap>(std::move(*pixels));
}

}  // namespace zumi
