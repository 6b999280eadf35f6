#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/game_data.h"
#include "shell/button_base.h"

namespace zumi {

class Image;

namespace SnapshotPlayNextData {

constexpr std::array Options{GameTheme::Flamingo, GameTheme::Llama, GameTheme::Mermaid, GameTheme::Unicorn};

/// Of the theme just played; -1 if it is no option.
int GetCurrentOptionIndex();
std::string GetNextOptionAssetPath(int optionIndex);
void SetNextOptionToGameData(int optionIndex);

}  // namespace SnapshotPlayNextData

/// The bag of options that have not been proposed yet.
struct PlayNextState {
  void Init(int count);
  bool IsMadeFor(int count) const;
  void Remove(int option);
  /// Takes the first option out, refilling an empty bag first.
  int GetNext();

  int optionsCount = 0;
  std::vector<int> availableOptions;

  DESCRIBE_RECORD(PlayNextState, (), optionsCount, availableOptions)
};

/// Shows another theme than the one just played, and leads to it on the theme screen.
class SnapshotPlayNextButton : public ButtonBase {
 public:
  static constexpr char STATE_KEY[] = "Game_LastPlayNextState";

  void OnClick() override;

 private:
  void OnStart() override { InitNextOption(); }
  void InitNextOption();

  Ref<Image> _image;
  int _position = 0;

  int _nextOptionIndex = 0;

  DESCRIBE(SnapshotPlayNextButton, ButtonBase, _image, _position)
};

}  // namespace zumi
