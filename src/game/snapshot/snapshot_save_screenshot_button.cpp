/*
 * Encodes the photo to PNG in the background and then stores it in the gallery. The job captures
 * the photo and the file name at the tap, and checks its reference to the button before reporting
 * back, as the button may be gone. Success and failure both end in OnSaveEnded.
 */
#include "game/snapshot/snapshot_save_screenshot_button.h"

#include "cloud/analytics/feature_events.h"
#include "game/game_data.h"
#include "platform/core/background.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/gallery.h"
#include "shell/settings/app_settings.h"
#include "shell/sound/sound_manager.h"

namespace zumi {
namespace {

/// The local time in units of 100 ns since the start of the year 1.
std::int64_t LocalTicks() {
  constexpr std::int64_t kTicksPerSecond = 10'000'000, kSecondsBefore1970 = 62'135'596'800;
  // At Unix time 0 in a zone one hour ahead of UTC this gives (62135596800 + 3600) * 10000000 =
  // 621356004000000000.
  return (kSecondsBefore1970 + Clock::UtcOffsetSeconds()) * kTicksPerSecond + Clock::UnixNanoseconds() / 100;
}

// True only when permission was granted; a DeviceError is logged and counts as not saved.
bool SaveToGallery(const std::string& png, const std::string& fileName) {
  try {
    return Gallery::Current().SaveImage(png, AppSettings::Current().main.productName, fileName) ==
           Gallery::Permission::Granted;
  } catch (const DeviceError& error) {
    Log::Error("{}", error.what());
    return false;
  }
}

}  // namespace

REGISTER_COMPONENT(SnapshotSaveScreenshotButton)

void SnapshotSaveScreenshotButton::OnClick() {
  // Reported ahead of the checks, so taps during a save are counted too.
  SnapshotEventDataFactory::CreateSaveScreenshotClick();
  if (!GameData::SnapshotScreenshot) return Log::Error("GameData.SnapshotScreenshot is null!");
  // Set only once a photo is known to exist, so a missing one does not lock the button. Further
  // taps do nothing until OnSaveEnded clears it.
  if (std::exchange(_isSaving, true)) return;

  // Encoding takes many frames. The photo is saved even if the child has moved on by then.
  Background::Run(
      Object::Forever(), [photo = GameData::SnapshotScreenshot] { return photo->EncodePng(); },
      [self = Ref(this), fileName = std::to_string(LocalTicks())](const std::string& png) {
        const bool isSaved = SaveToGallery(png, fileName);
        if (self) self->OnSaveEnded(isSaved);
      },
      [self = Ref(this)](const std::string& problem) {
        Log::Error("The photo could not be saved: {}", problem);
        if (self) self->OnSaveEnded(false);
      });
}

void SnapshotSaveScreenshotButton::OnSaveEnded(bool isSaved) {
  _isSaving = false;
  if (!isSaved) return;
  SoundManager::instance->Play("PhotoSaved");
  // Moved out to the button's parent first, since a child of the button would vanish with it
  // below.
  _vIcon->SetParent(GetNode().Parent());
  _vIcon->SetActive(true);
  GetNode().SetActive(false);
}

}  // namespace zumi
