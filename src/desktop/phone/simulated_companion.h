/*
 * Gathers five helper interfaces in one object, because they all work from the same running app
 * and its device folder. The file calls reach other apps' shared folders by authority, while the
 * keychain calls start from the app's own store and reach those of trusted siblings. Background
 * results arrive through the returned loader or saver, or as a native message.
 */
#pragma once

#include "desktop/phone/device_folder.h"
#include "desktop/phone/sealed_store.h"
#include "platform/device/android_companion.h"

namespace zumi {

/// The maker's Android classes, working across the folders of the installed apps.
class SimulatedCompanion : public PublicFileProvider,
                           public SignatureUtils,
                           public ImageLoaderBridge,
                           public FileSaverBridge,
                           public KeychainApi {
 public:
  explicit SimulatedCompanion(RunningApp app)
      : _app(std::move(app)), _keychain(_app.device.KeychainFolder(_app.manifest.packageId)) {}

  ContentUri GetUriForFile(const std::string& authority, const std::string& file) const override;
  // Null when the lock was not obtained, and otherwise held until the result is destroyed.
  std::unique_ptr<HolderLock> TryLockHolderChoice() const override;

  bool ValidateSignature(const std::string& packageName) const override { return _app.Trusts(packageName); }

  std::shared_ptr<const Loader> LoadAsync(const std::string& fileName, const std::string& authority) override;
  std::shared_ptr<const Saver> SaveAsync(const std::string& fileName, const std::string& authority,
                                         std::string bytes) override;

  // A keychain that cannot be read now throws, where one whose values are gone answers nothing or false.
  std::optional<std::string> GetValue(const std::string& key) const override;
  // Returns once the app's own keychain has changed. The siblings follow later, in the background.
  void SetValue(const std::string& key, const std::string& value, const Packages& siblings) override;
  bool Delete(const std::string& key, const Packages& siblings) override;
  bool CanGetFirstValue() const override;
  void ClearAll() override;
  void TryToGetDataFromExternalApp(const std::string& packageName) override;

 private:
  // Takes the key without its value, since the job looks up what the key holds when it runs.
  void PassOn(const std::string& key, const Packages& siblings) const;

  // Must stay above `_keychain`: members are initialised in the order of their declaration, and
  // the keychain's folder comes from this one.
  RunningApp _app;
  SealedStore _keychain;
};

}  // namespace zumi
