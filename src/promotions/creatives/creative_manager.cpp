/*
 * Takes the creatives for a scene, fetches their media and shows each as a widget or as an
 * automatic pop-up. Pop-ups wait in a queue whose front is the one on show, and closing a window
 * moves the queue on. Loading any scene discards the views, queue, sounds and players of the one
 * before. The manager also keeps the shared base data and supplies the device details that go with
 * analytics.
 */
#include "promotions/creatives/creative_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "catalogue/data/library_data_manager.h"
#include "catalogue/screen/library_manager.h"
#include "cloud/account/user.h"
#include "cloud/analytics/analytics_manager.h"
#include "cloud/windows/connect_devices.h"
#include "localisation/localization_info.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"
#include "platform/media/video_player.h"
#include "promotions/creatives/creative_utils.h"
#include "promotions/creatives/cross_promotion_data.h"
#include "promotions/end_session/end_session_layout.h"
#include "promotions/pages/creative_library_game_window.h"
#include "promotions/views/creative_view.h"
#include "shell/home/home_layout.h"
#include "shell/settings/settings_manager.h"
#include "shell/utils/session.h"
#include "shell/windows/window_manager.h"

namespace zumi {
namespace {

using namespace Creative;
using Corner = CreativeWidgetArea::Type;

void CreateWidgetIfPossible(const CreativeModelPtr& model) {
  // Without a matching area on the screen the creative simply gets no widget.
  if (const Ref<CreativeWidgetArea> area = model->FindWidgetArea()) area->CreateWidget(model);
}

/// A widget in the first place of a bottom corner takes the place of the screen's own button.
void ClearCornerFor(const CreativeModel& model) {
  const auto [corner, order] = model.WidgetAreaKey;
  // A second-place widget leaves the corner alone, and so does one whose area isn't on this
  // screen.
  if (order != 1 || !model.FindWidgetArea()) return;

  if (const Ref<HomeLayout> home = HomeLayout::Instance) {
    if (corner == Corner::BottomLeft) home->ClearBottomLeft();
    if (corner == Corner::BottomRight) home->ClearBottomRight();
  } else if (EndSessionLayout::Instance && !SettingsManager::instance->ExtraSettings().useNewEndSession) {
    if (corner == Corner::BottomLeft) EndSessionLayout::Instance->ClearBottomLeft();
  }
}

/// The bottom corners in which the screen has something of its own.
std::set<Corner> OccupiedCorners() {
  std::set<Corner> corners;
  if (!SceneButtonsCanvasBase::Current) return corners;
  for (const Ref<Node>& child : SceneButtonsCanvasBase::Current->GetNode().Children()) {
    const Vec2 at = child->LocalPosition();
    // Widget areas don't count as the screen's own. A button at (-300, -200) marks the bottom left
    // and one at (300, -200) the bottom right, while (0, -200) and anything at or above the middle
    // mark nothing.
    if (child->GetComponent<CreativeWidgetArea>() || at.y >= 0 || at.x == 0) continue;
    corners.insert(at.x < 0 ? Corner::BottomLeft : Corner::BottomRight);
  }
  return corners;
}

}  // namespace

REGISTER_COMPONENT(CreativeManager)

void CreativeManager::OnCreate() {
  // A duplicate leaves before subscribing, otherwise each event would be handled twice.
  if (!BecomeSingleInstance(Instance)) return;
  Scenes::OnSceneLoaded.Subscribe(this, [this](Ref<Scene>, LoadSceneMode) { ClearCurrentCreatives(); });
  Window::OnWindowDestroyEvent.Subscribe(this, &CreativeManager::OnWindowDestroy);
  CreativeCTA::OnCTAExecutedAction.Subscribe(this, &CreativeManager::OnCTAExecuted);
  LoadCachedBaseData();
}

void CreativeManager::ShowCreatives(const CreativeModels& creativeModels) {
  // Read once before the loop, so a pop-up opened below doesn't change the answer for later
  // models. The queue check is what holds those back.
  const bool isWindowOpen = WindowManager::instance->AreThereAnyVisibleWindows();
  for (const CreativeModelPtr& model : creativeModels) {
    if (model->creativeType == CreativeType::RateUs && !Utils::ShouldRateUsButtonBeVisible()) continue;
    // False means a rotating promotion with nothing to show, which then gets neither widget nor
    // pop-up.
    if (!Preload(*model)) continue;

    if (model->data->ShouldShowAutoPopNow() && CanAutoPop()) {
      // Only the first pop-up opens, and it stays in the queue while on show. With A and B, A
      // opens and the queue is [A, B]. Closing A leaves [B], and B opens. If another window is
      // open at the start, the models are just queued.
      if (!isWindowOpen && _currentAutoPopsQueue.empty()) ShowAutoPop(model);
      _currentAutoPopsQueue.push_back(model);
    } else {
      CreateWidgetIfPossible(model);
    }
    // Also runs for a creative that was queued as a pop-up, so its corner is cleared before any
    // widget exists.
    ClearCornerFor(*model);
  }
  // Must follow the loop, because preloading collects the names that this reports. The areas are
  // fixed last, when all immediate widgets are in place.
  UpdateRemoteTexturesGC();
  FixWidgetsAreasIfNeeded();
}

bool CreativeManager::Preload(CreativeModel& model) {
  const CreativeDataSimpleBase& data = *model.data;
  // These frames serve the plain kinds. A rotating promotion replaces them below with those of its
  // chosen entry.
  RotatingPromotionData::Assets frames{data.widgetFrameUrl, data.popupFrameUrl};

  if (const auto* game = model.DataAs<CrossPromotionData>()) DownloadTextureIfNeeded(game->badgeUrl, model, false);
  if (auto* promotion = model.DataAs<RotatingPromotionData>()) {
    const std::vector<RotatingPromotionData::Entry> entries = promotion->ListedEntries();
    for (const auto& entry : entries) {
      // Pictures of every listed entry are spared from deletion, though just the chosen entry's
      // are fetched, so a later rotation can still find stored ones.
      KeepTexture(entry.assets.widget);
      KeepTexture(entry.assets.popup);
    }
    // The pictures kept above stay noted even when this gives up.
    if (entries.empty() || !promotion->GetEntryToShow()) return false;
    frames = promotion->GetEntryToShow()->assets;
  }

  if (model.hasWidget) DownloadTextureIfNeeded(frames.widget, model, true);
  if (model.hasPopup) {
    for (const std::string& url : {frames.popup, data.ctaButtonImageUrl, data.closeButtonImageUrl}) {
      DownloadTextureIfNeeded(url, model, true);
    }
  }
  DownloadAudioClipFromUrlIfNeeded(data.audioUrl);
  return true;
}

void CreativeManager::DownloadTextureIfNeeded(const std::string& url, CreativeModel& forCreativeModel,
                                              bool isRequired) {
  const std::optional<std::string> name = QueueTexture(url, isRequired);
  if (!name) return;
  // A request that can be followed is attached to the model, which may gain several, one for each
  // picture.
  if (auto request = RemoteTexturesManager::Instance->TryGetTextureDownloadRequestnProgress(*name)) {
    forCreativeModel.textureRequests.push_back(std::move(request));
  }
}

void CreativeManager::UpdateRemoteTexturesGC() {
  // The key contains the scene's name, so a report replaces that scene's earlier list and leaves
  // those of other scenes alone.
  ReportRequiredTextures(fmt::format("Creative_{}", EnumName(AnalyticsManager::Instance->CurrentSceneName())));
}

// The model is taken by value because callers pass the queue's front, and the queue may be cleared
// while the pop-up opens.
void CreativeManager::ShowAutoPop(CreativeModelPtr model) {
  ++_autoPopsCounter;
  auto* promotion = model->DataAs<RotatingPromotionData>();

  if (model->DataAs<LibrarySceneData>()) {
    LibraryManager::OpenScene(LibraryType::Regular, LoadSceneMode::Additive);
  } else if (promotion && promotion->GetCTAType() == RotatingPromotionData::CTAType::LibraryGamePage) {
    // The widget is made as well, so the creative remains on the screen after the page is closed.
    CreateWidgetIfPossible(model);
    const int id = promotion->GetIdToShow();
    // Leaves before `OnShowAutoPop`, so a bundle without an id doesn't start its cooldown.
    if (id == 0 && model->DataAs<BundleCrossPromotionData>()) return Log::Error("gameBundleId == 0");
    // `Execute` isn't involved on this path, so the id for tracking has to be set here.
    model->creativeCTA.ExtraParamsForTracking = {id};
    // Also for a bundle: the queue does not wait for a bundle's own page.
    CreativeLibraryGameWindow::Create(id, model);
  } else {
    CreativeUtils::OpenPopup(model);
  }
  // The cooldown starts when the pop-up is shown, not when it is queued.
  model->data->OnShowAutoPop();
}

void CreativeManager::OnWindowDestroy(Ref<Window> window) {
  if (const auto* popup = dynamic_cast<const ICreativePopup*>(window.Get())) {
    // A pop-up that wasn't in the queue, such as one opened by a tap on a widget, doesn't advance
    // it.
    if (std::erase(_currentAutoPopsQueue, popup->MyCreativeModel()) == 0) return;
  } else if (!window.As<ConnectDevices>()) {
    return;
  }
  if (!_currentAutoPopsQueue.empty() && CanAutoPop()) ShowAutoPop(_currentAutoPopsQueue.front());
}

void CreativeManager::ClearCurrentCreatives() {
  // The list is emptied before the views are destroyed, so `OnCreativeViewDestroy` can't erase
  // from the list being looped over.
  for (const Ref<CreativeView>& view : std::exchange(_creativeViews, {})) {
    if (!view) continue;
    // The model can outlive its view in callbacks and windows, so it is marked as no longer
    // relevant.
    if (view->MyModel) view->MyModel->isRelevant = false;
    view->GetNode().Destroy();
  }
  _currentAutoPopsQueue.clear();
  _autoPopsCounter = 0;
  ClearCurrentlyUsedMemory();
}

void CreativeManager::OnCreativeViewDestroy(const Ref<CreativeView>& creativeView) {
  std::erase(_creativeViews, creativeView);
}

void CreativeManager::FixWidgetsAreasIfNeeded() {
  // Moves a lone second-place widget into the empty first place of its corner. If bottom left has
  // a widget in place 2 and none in place 1, it moves to 1, unless the screen has its own button
  // there.
  const std::set<Corner> occupied = OccupiedCorners();
  for (const Corner corner : {Corner::BottomLeft, Corner::TopLeft, Corner::TopRight, Corner::BottomRight}) {
    const Ref<CreativeWidgetArea> first = CreativeWidgetArea::Find({corner, 1});
    const Ref<CreativeWidgetArea> second = CreativeWidgetArea::Find({corner, 2});
    // A missing first area also skips the corner, which protects the calls on `first` below.
    if (occupied.contains(corner) || !first || first->HasWidget()) continue;
    if (second && second->HasWidget()) first->SetExistingWidget(second->PopWidget());
  }
}

void CreativeManager::SetBaseData(CreativeBaseData baseData) {
  // The whole record is replaced, and with it the cached texts and periods that belong to the old
  // data.
  CurrentBaseData = std::move(baseData);
  StoreBaseData<Keys>(CurrentBaseData);
  Log::Info("Downloaded new creative BaseData json! creativeVersion[{}] dateModified[{}]",
            CurrentBaseData.creativeVersion, CurrentBaseData.dateModified);
}

Json CreativeManager::GetLocalInfoForAnalytics() const {
  const auto [languageCode, countryCode] = LocalizationInfo::GetLanguageCodeAndCountryCode();
  Json info = {{"installed_games", LibraryDataManager::Instance->GetInstalledGames()},
               {"device_model", Application::DeviceModel()},
               {"language_code", languageCode},
               {"country_code", countryCode},
               {"is_signed_up", User::IsSignedUser() ? "1" : "0"},
               {"screen_width", Screen::Width()},
               {"screen_height", Screen::Height()}};

  const std::string lastLanguageCode = Preferences::GetString(Keys::LAST_LANGUAGE_REQUEST);
  // With "en" stored from the last request and "fr" now in use the field is sent. Before the first
  // request nothing is stored, so it is left out.
  if (!lastLanguageCode.empty() && lastLanguageCode != languageCode) info["did_user_change_settings"] = "1";
  // Left out while no base data is held, so the field's presence shows that there is some.
  if (!CurrentBaseData.dateModified.empty()) info["base_data_date_modified"] = CurrentBaseData.dateModified;
  return info;
}

void CreativeManager::CreateVideoPlayerForCreativeModel(CreativeModelPtr creativeModel, const std::string& videoUrl,
                                                        bool isMuteVideo) {
  // The typed pointer becomes the untyped key of the base class. Lookup converts it the same way,
  // so both find the same entry.
  CreateVideoPlayer(std::move(creativeModel), videoUrl, isMuteVideo);
}

Ref<VideoPlayer> CreativeManager::GetVideoPlayerForCreativeModel(const CreativeModelPtr& creativeModel) const {
  const Ref<VideoPlayer> player = FindVideoPlayer(creativeModel);
  // Logged but not fatal: the caller receives null and has to check for it.
  if (!player) Log::Error("No VideoPlayer found for this CreativeModel");
  return player;
}

}  // namespace zumi
