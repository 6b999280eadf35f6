/*
 * Plays a session by pressing, dragging and releasing at the places of nodes that it looks up by
 * name. PlaySession runs from the theme screen back to it, and Bake does the cooking in between;
 * most steps wait for the game to be ready, so they have to follow the game's own order. Items
 * from the drawer share one path: PullOut has Thumbnail bring the item into view, then presses and
 * drags it, and LetGoAt releases it. Between those two calls the pointer stays down, and no other
 * press may come in between.
 */
#include "driver/baker.h"

#include <fmt/format.h>

#include "platform/device/screen.h"
#include "shell/screen_loader.h"

namespace zumi {
namespace {

/// A sprinkle is held this far above the finger.
constexpr Vec2 kSprinkleLift{0, 200};
// The limit for themes and thumbnails alike: an item that never comes into reach ends in an
// exception and not in an endless loop.
constexpr int kMostSwipes = 20;

}  // namespace

std::string Baker::PlaySession(GameTheme theme, const Recipe& recipe) {
  ChooseTheme(theme);
  Bake(recipe);
  std::string photo = SavePhoto();
  PlayNext();
  return photo;
}

void Baker::ChooseTheme(GameTheme theme) {
  constexpr double kLongestGlide = 1.6;
  _app.WaitForScene("SelectTheme");
  const Rect screen = Screen::Bounds();
  for (int swipe = 0; swipe < kMostSwipes; ++swipe) {
    _app.WaitUntil([] { return !ScreenLoader::instance->IsLoadingScreen(); }, "the theme screen to arrive");
    // A list may still glide after a swipe, so its position is measured only after this much game
    // time.
    _app.Step(kLongestGlide);
    const Vec2 offCentre = CenterOf(_app.Get(EnumName(theme))) - screen.Center();
    if (glm::length(offCentre) < screen.height / 10) {
      _app.Tap(EnumName(theme));
      return _app.WaitForScene("GamePlay");
    }
    // The swipe goes against the offset, to pull the theme towards the centre. With the theme at
    // (300, 400) from the centre and a screen 2000 high, the finger moves by (-480, -640). The
    // offset is at least a tenth of the height here, so normalizing never divides by zero.
    Swipe(screen.Center(), glm::normalize(-offCentre) * screen.height * 0.4f);
  }
  throw std::runtime_error(fmt::format("[{}] does not come to the centre", EnumName(theme)));
}

std::string Baker::SavePhoto() {
  _app.Tap("SaveButton");
  std::vector<std::string> saved;
  // The condition keeps the list that it takes, so when the wait ends the paths are still here and
  // back() has an element to give.
  _app.WaitUntil([&] { return !(saved = _app.TakeSaved()).empty(); }, "the photo to be saved");
  return saved.back();
}

void Baker::PlayNext() {
  _app.Tap("PlayNextButton");
  _app.WaitForScene("SelectTheme");
}

void Baker::Swipe(Vec2 from, Vec2 distance) {
  _app.Down(from);
  _app.MoveTo(from + distance);
  // A finger that rests before it lifts gives a list no swing.
  _app.Step(0.4);
  _app.Up();
}

void Baker::Bake(const Recipe& recipe) {
  AddIngredients();
  Whisk();
  AddFlavour(recipe.flavour);
  Next();
  PourIntoPan();
  PutPanInOven();
  // Decorate does not choose a panel, so the order of this list has to match the order in which
  // the drawer offers them.
  for (const int number : {recipe.cup, recipe.plate, recipe.frosting}) {
    Decorate(number);
    Next();
  }
  constexpr std::array<Vec2, 3> kSpots{{{0, 660}, {-110, 400}, {110, 420}}};
  // The spots are used in turn, and a fourth sprinkle lands on the first spot again. The default
  // recipe puts item 0 on top and item 6 at the left.
  for (std::size_t i = 0; i < recipe.sprinkles.size(); ++i) Sprinkle(recipe.sprinkles[i], kSpots[i % kSpots.size()]);
  Next();
}

void Baker::AddIngredients() {
  for (const char* ingredient : kIngredients) Add(ingredient);
}

void Baker::Add(const std::string& ingredient) {
  Carry(ingredient, ingredient + "Silhouette");
  _app.WaitUntil([&] { return !_app.Find(ingredient); }, fmt::format("[{}] to empty itself", ingredient));
}

void Baker::Carry(std::string_view thing, std::string_view silhouette) {
  _app.Down(CenterOf(_app.WaitForTouchable(thing)));
  LetGoAt(CenterOf(_app.Get(silhouette)));
}

void Baker::LetGoAt(Vec2 point) {
  _app.MoveTo(point);
  // Gives the game a frame with the thing at its target before the release.
  _app.Frame();
  _app.Up();
}

void Baker::Whisk(int strokes) {
  const Vec2 middle = CenterOf(_app.WaitForTouchable("Whisk"));
  _app.Down(middle);
  // The finger swings 160 units to either side of the middle. A full swing takes 2π × 4, or about
  // 25 strokes, so the default of 150 makes about six.
  for (int stroke = 0; stroke < strokes; ++stroke) _app.Move(middle + Vec2(160 * std::cos(stroke / 4.f), 0));
  _app.Up();
}

void Baker::AddFlavour(int number) {
  PullOut(number);
  LetGoAt(CenterOf(_app.Get("Silhouette")));
  _app.WaitUntil([&] { return !_app.Find("PouringBottle"); }, "the bottle to go");
}

void Baker::Next() { _app.Tap("NextButton"); }

void Baker::PourIntoPan() {
  Carry("Bowl", "BowlSilhouette");
  _app.WaitFor("OvenView");
}

void Baker::PutPanInOven() {
  Carry("BakingPan", "PanSilhouette");
  _app.WaitFor("WorkingOven/BakingPan");
}

void Baker::Decorate(int number) {
  _app.WaitForTouchable("NextButton");
  PullOut(number);
  LetGoAt(CenterOf(_app.Get("Silhouette")));
}

void Baker::Sprinkle(int number, Vec2 spot) {
  _app.WaitForTouchable("NextButton");
  PullOut(number);
  // The finger goes below the spot by as much as the sprinkle floats above it: for (0, 660) it is
  // let go at (0, 460), converted from the cupcake's space to the world.
  LetGoAt(_app.Get("CupCake").ToWorld(spot - kSprinkleLift));
}

void Baker::WaitForDrawer() {
  _app.WaitUntil([&] { return _app.Get("Drawer").LocalScale().x == 2; }, "the drawer to open");
  Vec2 last{};
  const auto isAtRest = [&] {
    const Vec2 now = _app.Get("Thumbnails").WorldPosition();
    // Each check compares the position with that of the check before and stores the new one. Rest
    // means a move of less than 0.2 units between two checks.
    return glm::distance(now, std::exchange(last, now)) < 0.2f;
  };
  _app.WaitUntil(isAtRest, "the thumbnails to stop");
}

Node& Baker::Thumbnail(int number) {
  for (int swipe = 0; swipe < kMostSwipes; ++swipe) {
    WaitForDrawer();
    Node& thumbnail = *_app.Get("Thumbnails").Child(number);
    const Rect strip = _app.Get("Strip").WorldBounds();
    const float offCentre = CenterOf(thumbnail).x - strip.Center().x;
    if (std::abs(offCentre) < strip.width * 0.48f) return thumbnail;
    // With a strip 1000 wide, a thumbnail 700 to the right is out of reach, as the limit is 480.
    // The finger then moves 450 to the left, which stays inside the strip, and the loop waits for
    // rest before it measures again.
    Swipe(strip.Center(), {std::copysign(strip.width * 0.45f, -offCentre), 0});
  }
  throw std::runtime_error(fmt::format("thumbnail {} does not come into view", number));
}

void Baker::PullOut(int number) {
  const Node& thumbnail = Thumbnail(number);
  _app.Down(CenterOf(thumbnail));
  // Pulls upwards in the thumbnail's own space and leaves the pointer down; the caller has to
  // finish with LetGoAt.
  _app.Move(thumbnail.ToWorld({0, 80}));
}

}  // namespace zumi
