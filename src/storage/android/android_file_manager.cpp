#include "storage/android/android_file_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/core/hashes.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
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

void AndroidFileManager::OnGameResume() { CheckHolder(); }

void AndroidFileManager::CheckHolder() {
  const std::optional<std::string> stored =
      Preferences::HasKey(SAVE_PACAKAGE) ? std::optional(Preferences::GetString(SAVE_PACAKAGE)) : std::nullopt;
  if (stored && !_isKeepingOwnMeanwhile) {
    _savingFilesAppsPackage = *stored;
    const std::vector<std::string> siblings = SiblingApps();
    if (!IsHolder() && std::count(siblings.begin(), siblings.end(), *stored) && FileExistsInExternalApp(kMarker)) {
      _isChoiceWaiting = false;
      return;
    }
  }
  // An app that kept what it wrote in its own folder while the choice waited hands it over as a holder does, also
  // when it quit before it could choose.
  const Files::Result<std::vector<std::string>> own =
      stored ? Files::Result<std::vector<std::string>>() : Files::List(_folderPath);
  const bool isHolding = (stored && *stored == Application::Identifier()) || _isKeepingOwnMeanwhile ||
                         std::ranges::any_of(own.value, [](const std::string& name) { return name != kMarker; });
  const std::string meanwhile = _savingFilesAppsPackage;
  if (!ChooseHolder(isHolding)) return WaitForChoice(isHolding);
  _isKeepingOwnMeanwhile = false;
  // What was stored while the choice waited went to the holder used meanwhile, or nowhere.
  const bool isChangedAfterWait = std::exchange(_isChoiceWaiting, false) && _savingFilesAppsPackage != meanwhile;
  if (_savingFilesAppsPackage != stored) Preferences::SetString(SAVE_PACAKAGE, _savingFilesAppsPackage);
  if ((stored && _savingFilesAppsPackage != stored) || isChangedAfterWait)
    OnChangedSavingFilesAppsPackageAction.Raise();
}

void AndroidFileManager::WaitForChoice(bool isHolding) {
  // Meanwhile a holder that has its marker goes on holding, and any other app uses the first holder it finds, as it
  // would after the step. One that finds none keeps what it writes in its own folder, and hands it over, or claims it,
  // once it chooses; writing into a folder that nobody reads would lose it.
  if (!isHolding || !Files::Exists(CreateTextFilePathFromName(kMarker))) {
    const std::optional<std::string> found = GetSavingFilesAppPackageIfExists();
    _savingFilesAppsPackage = found.value_or(Application::Identifier());
    _isKeepingOwnMeanwhile |= !found;
  }
  if (_isChoiceWaiting) return;
  _isChoiceWaiting = true;
  Log::Warning("Another app is choosing the holder of the shared files, so this app chooses once it is done");
  Start(ChooseWhenFree());
}

Routine AndroidFileManager::ChooseWhenFree() {
  constexpr double kTryEvery = 0.25;
  while (_isChoiceWaiting) {
    co_await Seconds(kTryEvery);
    if (_isChoiceWaiting) CheckHolder();
  }
}

bool AndroidFileManager::ChooseHolder(bool isHolding) {
  // Apps that look at once would each find no holder and each become one. Another app holds the lock only for a
  // moment, but it could be frozen in that moment, and nothing on the main thread waits for another app.
  const std::unique_ptr<PublicFileProvider::HolderLock> lock = PublicFileProvider::Current().TryLockHolderChoice();
  if (!lock) return false;
  const std::optional<bool> isFinished = EndCutOffHandOver();
  const std::optional<std::string> other = GetSavingFilesAppPackageIfExists();
  // A hand-over that the kill cut short after every copy was made has given this app's files up already.
  const bool isGiving = isHolding && !(isFinished == true && OwnFiles().value_or(std::vector{std::string()}).empty());
  if (other && isGiving && (!isFinished || !HandOverTo(*other))) {
    Log::Error(
        "[{}] holds the shared files as well, but not all of ours could be moved there; this app holds "
        "them until it next starts or resumes",
        *other);
    return true;
  }
  _savingFilesAppsPackage = other.value_or(Application::Identifier());
  const std::string marker = CreateTextFilePathFromName(kMarker);
  if (IsHolder() && !Files::Exists(marker)) FileAccess::Write("Create exists.txt", marker, "");
  return true;
}

/// What a hand-over notes beside the shared folder before each copy, so that the copies left by a kill are known as the
/// giver's by their bytes. A line is written whole or not at all, and outlives the process.
///
///     <holder> <how many files the giver had>
///     <digest of the bytes> <file name>        one for each copy, written before it is made
struct AndroidFileManager::HandOver {
  static constexpr std::size_t kDigestLength = 16;

  std::string holder;
  std::size_t files = 0;
  std::vector<std::pair<std::string, std::string>> copies;  ///< Name and digest.

  static std::string Digest(std::string_view bytes) {
    return Hashes::Hex(Hashes::Sha256(bytes)).substr(0, kDigestLength);
  }

  /// A name takes one line, whatever it holds.
  static std::string Escape(std::string_view name) {
    return Text::Replace(Text::Replace(name, "\\", "\\\\"), "\n", "\\n");
  }
  static std::string Unescape(std::string_view line) {
    std::string name;
    for (std::size_t at = 0; at < line.size(); ++at) {
      char next = line[at];
      if (next == '\\' && at + 1 < line.size()) next = line[++at] == 'n' ? '\n' : line[at];
      name += next;
    }
    return name;
  }

  static std::optional<HandOver> Read(const std::string& path) {
    const Files::Result<std::string> text = Files::Read(path);
    return text ? Parse(*text) : std::nullopt;
  }

  static std::optional<HandOver> Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> lines = Text::Split(text, '\n');
    HandOver handOver;
    std::istringstream(lines.front()) >> handOver.holder >> handOver.files;
    for (std::size_t line = 1; line < lines.size(); ++line) {
      if (lines[line].size() > kDigestLength + 1) {
        handOver.copies.emplace_back(Unescape(lines[line].substr(kDigestLength + 1)),
                                     lines[line].substr(0, kDigestLength));
      }
    }
    return handOver;
  }

  /// Opens a new record, and adds each line to it before it goes on.
  class Writer {
   public:
    Writer(const std::string& path, const std::string& holder, std::size_t files)
        : _file(Files::Locate(path), std::ios::trunc) {
      Add(fmt::format("{} {}", holder, files));
    }

    bool Note(const std::string& name, std::string_view bytes) {
      return Add(fmt::format("{} {}", Digest(bytes), Escape(name)));
    }
    bool IsWritten() const { return !!_file; }

   private:
    bool Add(const std::string& line) { return !!(_file << line << '\n' << std::flush); }

    std::ofstream _file;
  };
};

std::string AndroidFileManager::HandOverPath() const { return _folderPath + "-handover"; }

std::optional<std::vector<std::string>> AndroidFileManager::OwnFiles() const {
  const Files::Result<std::vector<std::string>> names = Files::List(_folderPath);
  if (!FileAccess::Check("HandOver", _folderPath, names)) return std::nullopt;
  std::vector<std::string> files = *names;
  std::erase(files, kMarker);
  // A link among them is no file of this app's, and what it points to is not this app's to hand over.
  std::erase_if(files, [&](const std::string& name) {
    std::error_code unknown;
    return !std::filesystem::is_regular_file(
        std::filesystem::symlink_status(Files::Locate(CreateTextFilePathFromName(name)), unknown));
  });
  return files;
}

bool AndroidFileManager::HandOverTo(const std::string& holder) const {
  const std::optional<std::vector<std::string>> own = OwnFiles();
  if (!own) return false;
  const std::vector<std::string>& files = *own;
  HandOver::Writer journal(HandOverPath(), holder, files.size());
  std::size_t moved = 0;
  // Copies left behind by a hand-over that failed would count as the holder's own the next time, and win over what
  // this app writes until then. What was written over them since stays.
  const auto takeBack = [&] {
    if (const auto handOver = HandOver::Read(HandOverPath()); handOver && TakeBack(*handOver)) {
      Files::Delete(HandOverPath());
    }
    return false;
  };
  if (!journal.IsWritten()) {
    Log::Error("HandOver: [{}] cannot be written", HandOverPath());
    return takeBack();
  }
  for (const std::string& name : files) {
    // Where both have a file of one name, the holder's is the one that its users have seen.
    if (OpensIn(holder, name)) continue;
    const std::optional<std::string> bytes = FileAccess::Read("HandOver", CreateTextFilePathFromName(name));
    if (!bytes) return takeBack();
    if (!journal.Note(name, *bytes)) {
      Log::Error("HandOver: [{}] cannot be written", HandOverPath());
      return takeBack();
    }
    const bool isCopied = ThroughProvider<bool>([&] {
      Android::Current().WriteContent(UriIn(holder, name), *bytes);
      return true;
    });
    if (!isCopied) return takeBack();
    ++moved;
  }
  // Once the marker is gone the other app alone holds the files, and the copies are its own.
  const std::string marker = CreateTextFilePathFromName(kMarker);
  if (Files::Exists(marker) && !FileAccess::Delete("HandOver", marker)) return takeBack();
  // The record goes last, so that a kill before it leaves the files to be deleted at the next choice.
  for (const std::string& name : files) Files::Delete(CreateTextFilePathFromName(name));
  Files::Delete(HandOverPath());
  Log::Warning("[{}] holds the shared files as well, so this app gave them up: {} of its {} files were moved there",
               holder, moved, files.size());
  return true;
}

std::optional<bool> AndroidFileManager::EndCutOffHandOver() const {
  const Files::Result<std::string> text = Files::Read(HandOverPath());
  std::error_code unknown;
  if (!text && std::filesystem::symlink_status(Files::Locate(HandOverPath()), unknown).type() !=
                   std::filesystem::file_type::not_found) {
    // It may still tell which of the other app's files are copies of this app's, which would win over this app's own.
    Log::Error("HandOver: [{}] cannot be read: {}", HandOverPath(), text.error);
    return std::nullopt;
  }
  const std::optional<HandOver> handOver = text ? HandOver::Parse(*text) : std::nullopt;
  if (!handOver) return Files::Delete(HandOverPath()), false;
  if (Files::Exists(CreateTextFilePathFromName(kMarker))) {
    const std::optional<std::size_t> taken = TakeBack(*handOver);
    if (!taken) return std::nullopt;
    Log::Warning(
        "A hand-over of the shared files to [{}] was cut short, so the {} copies that it had made there were "
        "taken back",
        handOver->holder, *taken);
  } else {
    // It was cut short after the marker had gone, when every copy had been made: what this app still has of them goes,
    // whatever the other app did with the copies since, and so do its files of a name that the other app kept its own.
    for (const auto& [name, digest] : handOver->copies) Files::Delete(CreateTextFilePathFromName(name));
    for (const std::string& name : OwnFiles().value_or(std::vector<std::string>())) {
      if (OpensIn(handOver->holder, name)) Files::Delete(CreateTextFilePathFromName(name));
    }
    Log::Warning("[{}] holds the shared files as well, so this app gave them up: {} of its {} files were moved there",
                 handOver->holder, handOver->copies.size(), handOver->files);
    Files::Delete(HandOverPath());
    return true;
  }
  Files::Delete(HandOverPath());
  return false;
}

std::optional<std::size_t> AndroidFileManager::TakeBack(const HandOver& handOver) const {
  std::size_t taken = 0;
  bool isWhole = true;
  for (const auto& [name, digest] : handOver.copies) {
    if (!OpensIn(handOver.holder, name)) continue;
    isWhole &= ThroughProvider<bool>([&] {
      const ContentUri uri = UriIn(handOver.holder, name);
      const std::string bytes = Android::Current().ReadContent(uri);
      if (HandOver::Digest(bytes) == digest) taken += Android::Current().DeleteContentIfHolding(uri, bytes);
      return true;
    });
  }
  return isWhole ? std::optional(taken) : std::nullopt;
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
