/*
 * Looks at what the game shows at the moment and answers with a tap, a carry or the back key.
 * PlayToPhoto repeats such steps, with game time in between, until the save button can be touched.
 * Nothing is remembered between steps, so each decision rests only on the windows, scenes and
 * nodes found just then.
 */
#include "soak/grown_up.h"

#include <unistd.h>

#include <fmt/format.h>

#include "game/decorating/thumbnail_item.h"
#include "platform/device/screen.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "shell/gates/parental_gate_date.h"
#include "shell/windows/window_manager.h"

namespace zumi::soak {
namespace {

constexpr double kSecondsBetweenSteps = 0.25;
constexpr int kMostSteps = 600;

}  // namespace

void GrownUp::Help() {
  if (WindowManager::instance && WindowManager::instance->GetActiveWindow()) return _app.Back();
  const std::vector<std::string> scenes = Player::SceneNames();
  const std::string scene = scenes.empty() ? "" : scenes.back();
  if (scene == "Home") {
    TryTap("PlayButton");
  } else if (scene == "SelectTheme") {
    _app.TapAt(Screen::Bounds().Center());
  } else if (scene == "GamePlay") {
    Bake();
  } else if (scene == "NewSnapshot") {
    if (!TryTap("SaveButton")) TryTap("PlayNextButton");
  } else {
    _app.Back();
  }
}

void GrownUp::Bake() {
  // The first attempt that works ends the step. A carry that finds no place has already pressed
  // and released its thing, yet counts as failed, so the next one is tried.
  if (TryTap("NextButton") || TryCarry(Touchable("Bowl")) || TryCarry(Touchable("BakingPan"))) return;
  // The strip takes the presses on its thumbnails.
  for (const Ref<ThumbnailItem>& thumbnail : Scenes::FindComponents<ThumbnailItem>()) {
    const Vec2 middle = CenterOf(thumbnail->GetNode());
    if (thumbnail->image->IsEnabled() && Pointer::Reaches(middle, _app.Get("Strip"))) {
      return void(TryCarry(thumbnail->GetNode()));
    }
  }
}

void GrownUp::PlayToPhoto() {
  for (int step = 0; !Touchable("SaveButton"); ++step) {
    // 600 steps of 0.25 seconds allow 150 seconds. The loop tests the button before this limit, so
    // success after the last step still counts.
    if (step == kMostSteps) {
      // The process id keeps trials that run side by side from overwriting each other's picture.
      const auto picture = std::filesystem::temp_directory_path() / fmt::format("cupcakes-stuck-{}.png", getpid());
      _app.Shot(picture);
      throw std::runtime_error(
          fmt::format("the game is stuck in [{}]: see {}", fmt::join(Player::SceneNames(), ", "), picture.string()));
    }
    Help();
    _app.Step(kSecondsBetweenSteps);
  }
}

void GrownUp::OpenGate() {
  if (Scenes::FindComponents<ParentalGateDate>().empty()) return;
  for (const char* key : {"Undo", "Undo", "Undo", "Key1", "Key9", "Key8", "Key0"}) TryTap(key);
}

std::optional<Vec2> GrownUp::PlaceFor(std::string_view thing) const {
  // A Bowl looks for BowlSilhouette first, then for plain Silhouette.
  const std::string own = thing == "BakingPan" ? "PanSilhouette" : fmt::format("{}Silhouette", thing);
  for (const std::string& name : {own, std::string("Silhouette")}) {
    if (const Ref<Node> place = _app.Find(name)) return CenterOf(*place);
  }
  return std::nullopt;
}

Ref<Node> GrownUp::Touchable(std::string_view path) const {
  const Ref<Node> node = _app.Find(path);
  return node && Player::IsTouchable(*node) ? node : nullptr;
}

bool GrownUp::TryTap(std::string_view path) {
  const Ref<Node> node = Touchable(path);
  if (node) _app.TapAt(CenterOf(*node));
  return !!node;
}

bool GrownUp::TryCarry(Ref<Node> thing) {
  if (!thing) return false;
  const std::string name = thing->Name();
  const Vec2 start = CenterOf(*thing), lifted = thing->ToWorld({0, 80});
  _app.Down(start);
  _app.Move(lifted);
  // Asked only after the press and the lift, since PlaceFor is about a thing in hand. Without a
  // place, the thing is let go where it was lifted to.
  const std::optional<Vec2> place = PlaceFor(name);
  if (place) _app.MoveTo(*place, 0.1);
  _app.Frame();
  _app.Up();
  return place.has_value();
}

}  // namespace zumi::soak
