/*
 * Proposes themes from a bag of option indices that is kept in the preferences, so that the
 * proposals go round between visits. On start the button loads the bag, takes out the theme just
 * played, draws an index, saves what is left and shows the picture for that index. A click only
 * passes the drawn index on through GameData and opens the theme screen, so the draw must come
 * first.
 */
#include "game/snapshot/play_next.h"

#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "cloud/analytics/feature_events.h"
#include "platform/scene/scenes.h"
#include "platform/ui/image.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/loading.h"

namespace zumi {

REGISTER_COMPONENT(SnapshotPlayNextButton)

int SnapshotPlayNextData::GetCurrentOptionIndex() {
  const auto option = std::ranges::find(Options, GameData::Theme());
  return option == Options.end() ? -1 : static_cast<int>(option - Options.begin());
}

std::string SnapshotPlayNextData::GetNextOptionAssetPath(int optionIndex) {
  // at() throws for an index outside Options, so the -1 of GetCurrentOptionIndex must not get
  // here.
  return fmt::format("PlayNext/{}", EnumName(Options.at(optionIndex)));
}

void SnapshotPlayNextData::SetNextOptionToGameData(int optionIndex) {
  GameData::NextThemeToFocusOn = Options.at(optionIndex);
}

void PlayNextState::Init(int count) {
  optionsCount = count;
  availableOptions.resize(count);
  std::iota(availableOptions.begin(), availableOptions.end(), 0);
}

bool PlayNextState::IsMadeFor(int count) const {
  return optionsCount == count &&
         std::ranges::all_of(availableOptions, [&](int option) { return option >= 0 && option < count; });
}

void PlayNextState::Remove(int option) {
  if (const auto found = std::ranges::find(availableOptions, option); found != availableOptions.end()) {
    availableOptions.erase(found);
  }
}

// optionsCount must be above zero, or the refilled bag is still empty and has no front.
int PlayNextState::GetNext() {
  if (availableOptions.empty()) Init(optionsCount);
  const int next = availableOptions.front();
  availableOptions.erase(availableOptions.begin());
  return next;
}

void SnapshotPlayNextButton::InitNextOption() {
  using namespace SnapshotPlayNextData;
  PlayNextState bag =
      Utils::TryLoadSerializableClassFromPreferences<PlayNextState>(STATE_KEY).value_or(PlayNextState());
  // A first visit, a changed number of options or an index out of range starts a full bag.
  if (!bag.IsMadeFor(Options.size())) bag.Init(Options.size());

  const int current = GetCurrentOptionIndex();
  bag.Remove(current);
  _nextOptionIndex = bag.GetNext();
  // A refill brings the current theme back. With current 0 and a bag of {0}, Remove empties it,
  // GetNext refills it and draws 0, and this second draw gives 1, leaving {2, 3}.
  if (_nextOptionIndex == current) _nextOptionIndex = bag.GetNext();
  Preferences::SetString(STATE_KEY, ToJson(bag));

  _image->SetSprite(Utils::LoadFromResources<Sprite>(GetNextOptionAssetPath(_nextOptionIndex)));
  _image->SetNativeSize();
  _image->SetEnabled(true);
}

void SnapshotPlayNextButton::OnClick() {
  GameContentEventDataFactory::Create(GameContentEventType::PlayNextClick, 0, _position);
  SoundManager::instance->Play("Library_ButtonClick");
  SnapshotPlayNextData::SetNextOptionToGameData(_nextOptionIndex);
  Scenes::Load("SelectTheme");
}

}  // namespace zumi
