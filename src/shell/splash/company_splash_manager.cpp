/*
 * Plays the splash as a chain of coroutines, in which Play awaits one part after the other. All of
 * them pace themselves through Hold, which moves the shared _nextCueAt forward, so a changed wait
 * shifts every later cue. The end of Play and a tap both lead to LoadNextScene, where a flag lets
 * only the first of them through.
 */
#include "shell/splash/company_splash_manager.h"

#include <fmt/format.h>

#include "platform/core/clock.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/motion/tweens.h"
#include "platform/ui/image.h"
#include "shell/constants.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/session.h"

namespace zumi {
namespace {

constexpr std::string_view CAT_PEAKING = "cat_peaking";
constexpr std::string_view CAT_JUMP = "cat_jump";
constexpr std::string_view CAT_PEAKS = "cat_peaks";
constexpr int kPeakingFrames = 39;
constexpr int kJumpFrames = 17;
constexpr int kPeaksFrames = 26;
/// In spite of its name, the seconds for which each frame shows.
constexpr double FRAMES_PER_SECONDES = 0.05;

constexpr double kSecondsBeforeSkipping = 0.1;
constexpr TweenOptions kPawMove{.time = 0.1f, .space = Space::World};

// The number is padded to four digits: "cat_jump" and 7 give "cat_jump0007".
std::string FrameName(std::string_view prefix, int number) { return fmt::format("{}{:04}", prefix, number); }
void PlaySound(const std::string& name) { SoundManager::instance->Play(name); }
void LightUp(const Ref<Node>& letter) { Tweens::ColorTo(letter, Color::White(), {.time = 0.15f}); }

}  // namespace

REGISTER_COMPONENT(CompanySplashManager)

void CompanySplashManager::OnCreate() {
  // Both times have to be set before Play starts, because its first Hold adds to _nextCueAt.
  _createdAt = _nextCueAt = Time::SinceStart();
  Start(Play());
}

// The waits add up to 6 seconds: 0.9 before the first peek, 39 frames or 1.95 for it, 0.95 for the
// leap, 26 frames or 1.3 for the second peek, and 0.9 at the end.
Routine CompanySplashManager::Play() {
  co_await Hold(0.14);
  PlaySound("01_Cubes");
  co_await Hold(0.76);
  co_await PeekPastTheEdge();
  co_await Leap();
  co_await PeekOverTheLogo();
  co_await Hold(0.9);
  LoadNextScene();
}

Routine CompanySplashManager::PeekPastTheEdge() {
  PlaySound("02_Meow");
  PlaySound("02_LogoMusic");
  for (int frame = 1; frame <= kPeakingFrames; ++frame) {
    ShowFrame(CAT_PEAKING, frame);
    if (frame == 15) PlaySound("03_Blink");
    co_await Hold(FRAMES_PER_SECONDES);
  }
}

Routine CompanySplashManager::Leap() {
  PlaySound("04_Leap");
  ShowFrame(CAT_PEAKING, 1);
  co_await Hold(FRAMES_PER_SECONDES);

  Node& cat = _catImage->GetNode();
  // Shown ahead of the loop so that the size read below is that of the jump picture.
  ShowFrame(CAT_JUMP, 1);
  cat.SetPivot(Vec2(0.5f));
  // The pivot is now the centre, hence half the width: a picture 200 wide shifts by 100 + 102 =
  // 202.
  cat.SetAnchoredPosition(cat.AnchoredPosition() + Vec2(cat.Size().x / 2 + 102, -35));
  // 0.85 seconds is 17 frames of 0.05, so the slide ends together with the jump pictures.
  Tweens::MoveBy(cat, {-Screen::Width() / 2.f, 0}, {.time = 0.85f, .space = Space::World});
  for (int frame = 1; frame <= kJumpFrames; ++frame) {
    ShowFrame(CAT_JUMP, frame);
    co_await Hold(FRAMES_PER_SECONDES);
  }

  // Set without ShowFrame, so the image keeps the size of the last jump picture.
  _catImage->SetSprite(_cateAtlas->GetSprite(FrameName(CAT_PEAKING, 1)));
  co_await Hold(FRAMES_PER_SECONDES);
}

Routine CompanySplashManager::PeekOverTheLogo() {
  Node& cat = _catImage->GetNode();
  cat.SetAnchors(Vec2(0.5f), Vec2(0.5f));
  cat.SetAnchoredPosition({204, -35});
  PlaySound("05_KittenPeeks");

  Node& paws = _catPawsImage->GetNode();
  // Read before frame 4 moves the paws, since frame 6 sends them back here. Each move takes 0.1
  // seconds, which is two frames, so the first is due to end as the second begins.
  const Vec2 pawsAtRest = paws.WorldPosition();
  for (int frame = 1; frame <= kPeaksFrames; ++frame) {
    ShowFrame(CAT_PEAKS, frame);
    if (frame == 2) {
      PlaySound("06_LogoBells");
      LightUp(_logoLetter1);
    } else if (frame == 4) {
      _catPawsImage->SetSprite(_cateAtlas->GetSprite("cat_Peaks_pawRight"));
      Tweens::MoveTo(paws, _pawsTarget->WorldPosition(), kPawMove);
    } else if (frame == 5) {
      LightUp(_logoLetter2);
    } else if (frame == 6) {
      _catPawsImage->SetSprite(_cateAtlas->GetSprite("cat_peaks_paws"));
      Tweens::MoveTo(paws, pawsAtRest, kPawMove);
      PlaySound("ZUMI_Voice_8");
    } else if (frame == 8) {
      LightUp(_logoLetter3);
    } else if (frame == 11) {
      LightUp(_logoLetter4);
    }
    co_await Hold(FRAMES_PER_SECONDES);
  }
}

Wait CompanySplashManager::Hold(double seconds) {
  _nextCueAt += seconds;
  // If a cue was due at 10.00 and the frame came at 10.02, a hold of 0.05 waits only 0.03, until
  // 10.05.
  return Seconds(_nextCueAt - Time::SinceStart());
}

void CompanySplashManager::ShowFrame(std::string_view prefix, int number) {
  _catImage->SetSprite(_cateAtlas->GetSprite(FrameName(prefix, number)));
  _catImage->SetNativeSize();
}

void CompanySplashManager::MoveToTheNextScreen() {
  if (Time::SinceStart() - _createdAt < kSecondsBeforeSkipping) return;
  // A launch count of 2 is the lowest that lets a tap skip.
  if (Preferences::GetInt(Constants::PreferenceKeys::APP_LAUNCH) <= 1) return;
  LoadNextScene();
  PlaySound("ZUMI_Voice_8");
}

void CompanySplashManager::LoadNextScene() {
  // The exchange sets the flag before anything is loaded, so a second call, even from within the
  // override, returns here.
  if (std::exchange(_didCallLoadNextScene, true)) return;
  if (OverrideNextSceneAction) return OverrideNextSceneAction();
  Utils::LoadFirstGameScene(SceneName::Home, "Home");
}

}  // namespace zumi
