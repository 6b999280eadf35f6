#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "driver/player.h"
#include "game/game_data.h"

namespace zumi {

/// Plays the game by pointer alone, as a child who knows it would. A step that does not come off throws.
class Baker {
 public:
  /// Item numbers in the drawer's panels.
  struct Recipe {
    int flavour = 0, cup = 0, plate = 0, frosting = 0;
    std::vector<int> sprinkles{0, 6};
  };

  static constexpr std::array kIngredients{"Flour", "WhiteEgg", "Milk", "Sugar", "Butter", "Vanilla", "BrownEgg"};

  explicit Baker(Player& app) : _app(app) {}

  /// From the theme screen round to the theme screen. Gives the path of the saved photo.
  std::string PlaySession(GameTheme theme, const Recipe& recipe);

  // The steps of `PlaySession`, in order.
  void ChooseTheme(GameTheme theme);
  /// From the start of a session to the press that takes the photo.
  void Bake(const Recipe& recipe);
  std::string SavePhoto();
  void PlayNext();

  // The steps of `Bake`, in order.
  void AddIngredients();
  /// Fifty strokes make a stage.
  void Whisk(int strokes = 150);
  void AddFlavour(int number);
  /// Taps the play button once it is there.
  void Next();
  void PourIntoPan();
  /// Ends as the door closes.
  void PutPanInOven();
  /// Puts a cup, plate or frosting on the cupcake: whichever the drawer offers next.
  void Decorate(int number);
  /// `spot` is in the cupcake's own space.
  void Sprinkle(int number, Vec2 spot);

  /// Drags an ingredient into the bowl, and waits until it has emptied itself.
  void Add(const std::string& ingredient);
  /// Waits until the drawer is open and at rest, then swipes the thumbnail into view.
  Node& Thumbnail(int number);
  /// Drags an item out of the drawer, and keeps hold of it.
  void PullOut(int number);
  /// Carries what is held to a point, and lets go.
  void LetGoAt(Vec2 point);

 private:
  void Carry(std::string_view thing, std::string_view silhouette);
  void Swipe(Vec2 from, Vec2 distance);
  void WaitForDrawer();

  Player& _app;
};

}  // namespace zumi
