/*
 * Plays the baking game through touches on named nodes, as a finger would. Bake runs the steps in
 * a fixed order, and the steps wait for nodes to appear, vanish or come to rest before going on.
 * Thumbnails are swiped into view, pulled out with the finger still down, and dropped by LetGoAt.
 */
#include "support/baker.h"

#include <fmt/format.h>

namespace zumi {
namespace {

/// A sprinkle is held this far above the finger.
constexpr Vec2 kSprinkleLift{0, 200};

}  // namespace

void Baker::Bake(const Recipe& recipe) {
  AddIngredients();
  Whisk();
  AddFlavour(recipe.flavour);
  Next();
  PourIntoPan();
  PutPanInOven();
  for (const int number : {recipe.cup, recipe.plate, recipe.frosting}) {
    Decorate(number);
    Next();
  }
  // Spots are reused in turn: with four sprinkles the last, i = 3, lands on the first spot again.
  constexpr std::array<Vec2, 3> kSpots{{{0, 660}, {-110, 400}, {110, 420}}};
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
  // This frame lets the app see the finger at the target before it lifts.
  _app.Frame();
  _app.Up();
}

void Baker::Whisk(int strokes) {
  const Vec2 middle = CenterOf(_app.WaitForTouchable("Whisk"));
  _app.Down(middle);
  // The finger swings 160 to either side of the middle; as the cosine takes stroke / 4, a full
  // swing lasts about 25 strokes.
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
  // For the spot {0, 660} the finger goes to {0, 460} in the cupcake's own space.
  LetGoAt(_app.Get("CupCake").ToWorld(spot - kSprinkleLift));
}

void Baker::WaitForDrawer() {
  _app.WaitUntil([&] { return _app.Get("Drawer").LocalScale().x == 2; }, "the drawer to open");
  Vec2 last{};
  const auto isAtRest = [&] {
    const Vec2 now = _app.Get("Thumbnails").WorldPosition();
    // The exchange stores the new position and yields the previous one, so rest means two
    // successive looks less than 0.2 apart.
    return glm::distance(now, std::exchange(last, now)) < 0.2f;
  };
  _app.WaitUntil(isAtRest, "the thumbnails to stop");
}

Node& Baker::Thumbnail(int number) {
  constexpr int kMostSwipes = 20;
  for (int swipe = 0; swipe < kMostSwipes; ++swipe) {
    WaitForDrawer();
    Node& thumbnail = *_app.Get("Thumbnails").Child(number);
    const Rect strip = _app.Get("Strip").WorldBounds();
    const float offCentre = CenterOf(thumbnail).x - strip.Center().x;
    // On a strip 1000 wide, a thumbnail 700 right of centre is beyond the 480 allowed, so the
    // finger drags 450 to the left.
    if (std::abs(offCentre) < strip.width * 0.48f) return thumbnail;

    _app.Down(strip.Center());
    _app.MoveTo(strip.Center() - Vec2(std::copysign(strip.width * 0.45f, offCentre), 0));
    // A finger that rests before it lifts gives the strip no swing.
    _app.Step(0.4);
    _app.Up();
  }
  throw std::runtime_error(fmt::format("thumbnail {} does not come into view", number));
}

// Leaves the finger down, so the caller must go on to LetGoAt.
void Baker::PullOut(int number) {
  const Node& thumbnail = Thumbnail(number);
  _app.Down(CenterOf(thumbnail));
  _app.Move(thumbnail.ToWorld({0, 80}));
}

}  // namespace zumi
