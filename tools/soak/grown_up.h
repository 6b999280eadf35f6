#pragma once

#include <optional>

#include "driver/player.h"

namespace zumi::soak {

/// Takes over from wherever the game stands, and plays on by pointer and back key. A session that is under way is
/// finished, never left, so one that cannot go on is found out.
class GrownUp {
 public:
  explicit GrownUp(Player& app) : _app(app) {}

  /// One step towards a saved photo, without waiting for it to work. Does nothing when nothing can be done yet.
  void Help();
  /// Helps until the photo can be saved. Throws when the game does not get there.
  void PlayToPhoto();
  /// Types a year of birth, if a gate asks for one.
  void OpenGate();

  /// Where the thing that is being held belongs.
  std::optional<Vec2> PlaceFor(std::string_view thing) const;

 private:
  Ref<Node> Touchable(std::string_view path) const;
  bool TryTap(std::string_view path);
  bool TryCarry(Ref<Node> thing);
  void Bake();

  Player& _app;
};

}  // namespace zumi::soak
