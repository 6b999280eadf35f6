#include "storage/android/android_file_manager.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/device/android_companion.h"
#include "platform/device/application.h"
#include "platform/device/native_messages.h"
#include "platform/device/preferences.h"
#include "platform/media/pixels.h"
#include "storage/android/sibling_apps.h"
#include "storage/file_access.h"

namespace zumi {
namespace {

constexpr const char* SAVE_PACAKAGE = "ZumiCore_AndroidFile_SavePackage";
/// The empty file by which the holder is known.
constexpr const char* kMarker = "exists.txt";
constexpr int kPngQuality = 100;
constexpr int kJpegQuality = 85;

std::string AuthorityOf(const std::string& package) {
  return package + std::string(PublicFileProvider::kAuthoritySuffix);
}

std::string BareName(const std::string& path) { return Files::Path(path).filename(); }

/// Runs a call into another app's provider. A failure is logged, and gives false or nothing.
template <class Result, class Call>
Result ThroughProvider(Call call) {
  try {
    return call();
  } catch (const DeviceError& error) {
    Log::Error("{}", error.what());
    return {};
  }
}

}  // namespace

REGISTER_COMPONENT(AndroidFileManager)

void AndroidFileManager::OnCreate() {
  if (!BecomeSingleInstance(Instance)) return;
  NativeMessages::At(NativeMessages::kAsyncTextureLoaded).Subscribe(this, &AndroidFileManager::OnAsyncTextureLoaded);
  NativeMessages::At(NativeMessages::kAsyncFileSaved).Subscribe(this, &AndroidFileManager::OnAsyncFileSaved);
  _folderPath = Files::Path(GetAndroidFilesDir()) / PublicFileProvider::kFolderName;
  FileAccess::Check("Create SharedFiles Directory", _folderPath, Files::CreateFolder(_folderPath));
  OnGameResume();
}

std::string AndroidFileManager::GetAndroidFilesDir() { return Android::Current().GetFilesDir(); }

void AndroidFileManager::OnGameResume() {
  const std::optional<std::string> stored =
      Preferences::HasKey(SAVE_PACAKAGE) ? std::optional(Preferences::GetString(SAVE_PACAKAGE)) : std::nullopt;
  if (stored) {
    _savingFilesAppsPackage = *stored;
    const std::vector<std::string> siblings = SiblingApps();
    if (!IsHolder() && std::count(siblings.begin(), siblings.end(), *stored) && FileExistsInExternalApp(kMarker)) {
      return;
    }
  }
  ChooseHolder(stored && IsHolder());
  if (_savingFilesAppsPackage == stored) return;
  Preferences::SetString(SAVE_PACAKAGE, _savingFilesAppsPackage);
  if (stored) OnChangedSavingFilesAppsPackageAction.Raise();
}

void AndroidFileManager::ChooseHolder(bool isHolding) {
  // Apps that look at once would each find no holder and each become one.
  const std::unique_ptr<PublicFileProvider::HolderLock> lock = PublicFileProvider::Current().LockHolderChoice();
  const std::optional<std::string> other = GetSavingFilesAppPackageIfExists();
  if (other && isHolding && !HandOverTo(*other)) {
    return Log::Error(
        "[{}] holds the shared files as well, but not all of ours could be moved there; this app holds "
        "them until it next starts or resumes",
        *other);
  }
  _savingFilesAppsPackage = other.value_or(Application::Identifier());
  const std::string marker = CreateTextFilePathFromName(kMarker);
  if (IsHolder() && !Files::Exists(marker)) FileAccess::Write("Create exists.txt", marker, "");
}

bool AndroidFileManager::HandOverTo(const std::string& holder) const {
  const Files::Result<std::vector<std::string>> names = Files::List(_folderPath);
  if (!FileAccess::Check("HandOver", _folderPath, names)) return false;
  std::vector<std::string> files = *names;
  std::erase(files, kMarker);
  // A link among them is no file of this app's, and what it points to is not this app's to hand over.
  std::erase_if(files, [&](const std::string& name) {
    std::error_code unknown;
    return !std::filesystem::is_regular_file(
        std::filesystem::symlink_status(Files::Locate(CreateTextFilePathFromName(name)), unknown));
  });
  std::map<std::string, std::string> moved;
  // Copies left behind by a hand-over that failed would count as the holder's own the next time, and win over what
  // this app writes until then. What was written over them since stays.
  const auto takeBack = [&] {
    for (const auto& [name, bytes] : moved) {
      ThroughProvider<int>([&] { return Android::Current().DeleteContentIfHolding(UriIn(holder, name), bytes); });
    }
    return false;
  };
  for (const std::string& name : files) {
    // Where both have a file of one name, the holder's is the one that its users have seen.
    if (OpensIn(holder, name)) continue;
    std::optional<std::string> bytes = CopyTo(holder, name);
    if (!bytes) return takeBack();
    moved.emplace(name, std::move(*bytes));
  }
  if (!FileAccess::Delete("HandOver", CreateTextFilePathFromName(kMarker))) return takeBack();
  for (const std::string& name : files) Files::Delete(CreateTextFilePathFromName(name));
  Log::Warning("[{}] holds the shared files as well, so this app gave them up: {} of its {} files were moved there",
               holder, moved.size(), files.size());
  return true;
}

std::optional<std::string> AndroidFileManager::CopyTo(const std::string& package, const std::string& fileName) const {
  std::optional<std::string> bytes = FileAccess::Read("HandOver", CreateTextFilePathFromName(fileName));
  const bool isCopied = bytes && ThroughProvider<bool>([&] {
                          Android::Current().WriteContent(UriIn(package, fileName), *bytes);
                          return true;
                        });
  return isCopied ? bytes : std::nullopt;
}

std::optional<std::string> AndroidFileManager::GetSavingFilesAppPackageIfExists() const {
  for (const std::string& sibling : SiblingApps()) {
    if (OpensIn(sibling, kMarker)) return sibling;
  }
  return std::nullopt;
}

bool AndroidFileManager::IsHolder() const { return _savingFilesAppsPackage == Application::Identifier(); }

std::string AndroidFileManager::Authority() const { return AuthorityOf(_savingFilesAppsPackage); }

ContentUri AndroidFileManager::UriIn(const std::string& package, const std::string& fileName) const {
  return PublicFileProvider::Current().GetUriForFile(AuthorityOf(package), CreateTextFilePathFromName(fileName));
}

ContentUri AndroidFileManager::UriInHolder(const std::string& fileName) const {
  return UriIn(_savingFilesAppsPackage, fileName);
}

bool AndroidFileManager::OpensIn(const std::string& package, const std::string& fileName) const {
  try {
    Android::Current().ProbeContent(UriIn(package, fileName));
    return true;
  } catch (const DeviceError&) {
    return false;
  }
}

bool AndroidFileManager::FileExistsInExternalApp(const std::string& fileName) const {
  return OpensIn(_savingFilesAppsPackage, fileName);
}

bool AndroidFileManager::TextFileExists(const std::string& fileName) const {
  return IsHolder() ? Files::Exists(CreateTextFilePathFromName(fileName)) : FileExistsInExternalApp(fileName);
}

bool AndroidFileManager::TextureExists(const std::string& textureName) const {
  const std::string path = CreateTexturePathFromName(textureName);
  return IsHolder() ? Files::Exists(path) : FileExistsInExternalApp(BareName(path));
}

std::optional<std::string> AndroidFileManager::GetText(const std::string& fileName) const {
  return IsHolder() ? FileAccess::Read("GetText", CreateTextFilePathFromName(fileName))
                    : GetTextFromExternalApp(fileName);
}

TexturePtr AndroidFileManager::GetTexture2D(const std::string& textureName) const {
  const std::string path = CreateTexturePathFromName(textureName);
  if (IsHolder()) return FileAccess::ReadTexture("GetTexture2D", textureName, path);
  const auto bytes = GetTextureBytesFromExternalApp(BareName(path));
  if (!bytes) MendInHolder(BareName(path));
  return bytes ? Texture::FromBytes(*bytes) : nullptr;
}

void AndroidFileManager::MendInHolder(const std::string& fileName) const {
  std::string bytes, problem;
  try {
    bytes = Android::Current().ReadContent(UriInHolder(fileName));
  } catch (const DeviceError&) {
    return;  // As when it is missing, or refused: already logged.
  }
  if (!Pixels::Decode(bytes, &problem, Pixels::kDownloaded) && FileAccess::IsDamage(bytes, problem)) {
    DeleteDamagedInHolder("GetTexture2D", fileName, bytes, problem);
  }
}

void AndroidFileManager::DeleteDamagedInHolder(std::string_view operation, const std::string& fileName,
                                               std::string_view bytes, std::string_view problem) const {
  const ContentUri uri = UriInHolder(fileName);
  Files::Result<bool> deleted;
  try {
    deleted.value = Android::Current().DeleteContentIfHolding(uri, bytes) == 1;
  } catch (const DeviceError& error) {
    deleted.error = error.what();
  }
  FileAccess::ReportDamage(operation, fmt::format("content://{}/{}", uri.authority, uri.name), problem, deleted);
}

bool AndroidFileManager::Save(std::string_view operation, const std::string& path, std::string_view bytes) const {
  return IsHolder() ? FileAccess::Write(operation, path, bytes) : SaveFileBytesToExternalApp(BareName(path), bytes);
}

bool AndroidFileManager::SaveFileText(const std::string& fileName, std::string_view text) const {
  return Save("SaveFileText", CreateTextFilePathFromName(fileName), text);
}

bool AndroidFileManager::SaveTextureBytes(const std::string& textureName, std::string_view fileBytes) const {
  return Save("SaveTextureBytes", CreateTexturePathFromName(textureName), fileBytes);
}

bool AndroidFileManager::DeleteFile(const std::string& fileName, bool logErrorIfNotExist) const {
  if (!IsHolder()) return DeleteFileFromExternalApp(fileName);
  const std::string path = CreateTextFilePathFromName(fileName);
  if (Files::Exists(path)) return FileAccess::Delete("DeleteFile", path);
  if (logErrorIfNotExist) Log::Error("fileName {} doesn't exists!", fileName);
  return false;
}

std::optional<std::string> AndroidFileManager::GetTextFromExternalApp(const std::string& fileName) const {
  return ThroughProvider<std::optional<std::string>>(
      [&] { return Android::Current().ReadContent(UriInHolder(fileName)); });
}

std::optional<std::string> AndroidFileManager::GetTextureBytesFromExternalApp(const std::string& fileName) const {
  return ThroughProvider<std::optional<std::string>>([&] {
    using Format = Android::Bitmap::Format;
    const Android& android = Android::Current();
    const ContentUri uri = UriInHolder(fileName);
    const auto bitmap = android.ApiLevel() >= Android::kImageDecoderApiLevel ? android.DecodeBitmap(uri)
                                                                             : android.GetMediaStoreBitmap(uri);
    return bitmap->HasAlpha() ? bitmap->Compress(Format::Png, kPngQuality)
                              : bitmap->Compress(Format::Jpeg, kJpegQuality);
  });
}

bool AndroidFileManager::SaveFileBytesToExternalApp(const std::string& fileName, std::string_view bytes) const {
  return ThroughProvider<bool>([&] {
    Android::Current().WriteContent(UriInHolder(fileName), bytes);
    return true;
  });
}

bool AndroidFileManager::DeleteFileFromExternalApp(const std::string& fileName) const {
  return ThroughProvider<bool>([&] { return Android::Current().DeleteContent(UriInHolder(fileName)) == 1; });
}

}  // namespace zumi
