#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/media/texture.h"
#include "platform/scene/component.h"

namespace zumi {

struct ContentUri;

/// The shared files on Android. One of the maker's apps holds them in its own folder; the others reach that folder
/// through the holder's content provider. A failure is logged and answered with false, null or nothing.
class AndroidFileManager : public Component {
 public:
  static inline Ref<AndroidFileManager> Instance;
  /// The holder that was chosen earlier has gone, and its files with it.
  static inline Event<> OnChangedSavingFilesAppsPackageAction;

  // The holder

  /// Keeps the holder or chooses another.
  void OnGameResume();
  /// The first sibling app that holds shared files.
  std::optional<std::string> GetSavingFilesAppPackageIfExists() const;
  bool FileExistsInExternalApp(const std::string& fileName) const;
  static std::string GetAndroidFilesDir();
  /// While another app is choosing the holder, this app goes on with the one it knows of, and chooses once it can.
  bool IsHolderChoiceWaiting() const { return _isChoiceWaiting; }

  // Operations that block

  std::optional<std::string> GetText(const std::string& fileName) const;
  TexturePtr GetTexture2D(const std::string& textureName) const;
  bool SaveFileText(const std::string& fileName, std::string_view text) const;
  bool SaveTextureBytes(const std::string& textureName, std::string_view fileBytes) const;
  bool DeleteFile(const std::string& fileName, bool logErrorIfNotExist) const;
  bool TextFileExists(const std::string& fileName) const;
  bool TextureExists(const std::string& textureName) const;

  // Operations that do not

  /// When a sibling is already loading that name, this ends at once and the callback runs when that load ends.
  Routine GetTexture2DAsync(std::string textureName, std::function<void(TexturePtr)> onGetTextureAction);
  /// When a sibling is already saving that name, these bytes are dropped.
  Routine SaveTextureBytesAsync(std::string textureName, std::string fileBytes);

  // Messages from the native companion.
  void OnAsyncTextureLoaded(const std::string& textureName);
  void OnAsyncFileSaved(const std::string& fileName);

 private:
  struct AndroidTextureLoader;
  struct AndroidFileSaver;

  void OnCreate() override;

  struct HandOver;

  void CheckHolder();
  /// Looks for a sibling that holds the shared files and otherwise claims them, as one step for the whole phone. A
  /// holder that finds another hands its files over to it. False, with nothing done, while another app takes that step.
  bool ChooseHolder(bool isHolding);
  /// Until the step can be taken, the app goes on with the holder it knows of, and tries again now and then.
  void WaitForChoice(bool isHolding);
  Routine ChooseWhenFree();
  /// Gives up holding, as two apps that started at once could both have done: this app's files join those of `holder`
  /// where it has none of that name. False, and nothing given up or left there, when a file could not be moved.
  bool HandOverTo(const std::string& holder) const;
  /// This app's files in its shared folder, the marker and links aside. Nothing when the folder cannot be listed.
  std::optional<std::vector<std::string>> OwnFiles() const;
  /// Ends a hand-over that this app did not live to end: copies made before it gave up its marker are taken back, and
  /// one that had got past that point is finished. Gives whether it finished one, and nothing when copies are left
  /// that could not be taken back, or its record cannot be read now.
  std::optional<bool> EndCutOffHandOver() const;
  /// Deletes from the holder the copies that still hold what was copied, and gives how many. False after a failure.
  std::optional<std::size_t> TakeBack(const HandOver& handOver) const;
  std::string HandOverPath() const;

  bool IsHolder() const;
  std::string Authority() const;
  bool OpensIn(const std::string& package, const std::string& fileName) const;
  ContentUri UriIn(const std::string& package, const std::string& fileName) const;
  ContentUri UriInHolder(const std::string& fileName) const;
  std::string CreateTextFilePathFromName(const std::string& fileName) const { return _folderPath + "/" + fileName; }
  std::string CreateTexturePathFromName(const std::string& name) const { return _folderPath + "/" + name + ".png"; }
  bool Save(std::string_view operation, const std::string& path, std::string_view bytes) const;

  std::optional<std::string> GetTextFromExternalApp(const std::string& fileName) const;
  std::optional<std::string> GetTextureBytesFromExternalApp(const std::string& fileName) const;
  bool SaveFileBytesToExternalApp(const std::string& fileName, std::string_view bytes) const;
  bool DeleteFileFromExternalApp(const std::string& fileName) const;
  /// A file that the holder serves, but that holds no picture, is deleted there, as the holder itself would.
  void MendInHolder(const std::string& fileName) const;
  void DeleteDamagedInHolder(std::string_view operation, const std::string& fileName, std::string_view bytes,
                             std::string_view problem) const;

  std::string _savingFilesAppsPackage;
  std::string _folderPath;
  bool _isChoiceWaiting = false;
  /// Whether this app wrote into its own folder while the choice waited, with no holder to be found.
  bool _isKeepingOwnMeanwhile = false;
  // An entry belongs to the routine that made it, so a name is free again however that routine ends.
  std::map<std::string, std::weak_ptr<AndroidTextureLoader>> _loadingTexturesQueue;
  std::map<std::string, std::weak_ptr<AndroidFileSaver>> _savingFilesQueue;

  DESCRIBE(AndroidFileManager, Component)
};

}  // namespace zumi
