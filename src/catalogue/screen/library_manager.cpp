/*
 * Opens, fills and closes the catalogue screen. OpenScene keeps its choices in static members,
 * because the component does not exist until the scene has loaded; OnCreate then publishes
 * Instance and OnStart runs BuildList. That adds the header and the rows, lays them out once,
 * freezes the layout and a frame later lets the picture slots load. CloseScene starts a routine
 * that drops the pictures and leaves the scene, and OnDestroy clears Instance and lifts the mute.
 */
#include "catalogue/screen/library_manager.h"

#include <algorithm>

#include "catalogue/data/library_data_manager.h"
#include "catalogue/pages/library_page.h"
#include "catalogue/screen/library_featured_section.h"
#include "catalogue/screen/library_games_scroll.h"
#include "catalogue/slots/library_texture_component.h"
#include "catalogue/slots/library_video_component.h"
#include "cloud/analytics/analytics_manager.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_view.h"
#include "shell/constants.h"
#include "shell/global_events.h"
#include "shell/utils/loading.h"
#include "shell/utils/screen.h"
#include "shell/utils/session.h"
#include "shell/windows/window_manager.h"
#include "storage/app_lifecycle_listener.h"

namespace zumi {
namespace {

constexpr float kTabletSpacing = 70;
constexpr float kVeryWideRowIndent = 60;

/// Empty when there is no such template.
Ref<Node> InstantiateUnder(Ref<Node> parent, const std::string& templateName) {
  const TemplatePtr source = Utils::LoadFromResources<Template>("ZumiCore/Library/Prefabs/" + templateName);
  return source ? Instantiate(source, parent) : nullptr;
}

// The result must match the ends of the template names: "_LandscapeIPad" for a landscape tablet,
// "IPad" for a portrait tablet, "_Landscape" for other landscape screens and nothing for the rest.
std::string SuffixFor(ScreenType screen) {
  return std::string(IsLandscape(screen) ? "_Landscape" : "") + (IsTablet(screen) ? "IPad" : "");
}

// False for a section without games too, so InitSections adds no row for it.
bool HasAnythingToShow(const LibrarySection& section) {
  return std::ranges::any_of(section.games,
                             [](int gameId) { return !LibraryDataManager::Instance->IsGameBundleInstalled(gameId); });
}

}  // namespace

REGISTER_COMPONENT(LibraryManager)

void LibraryManager::OpenScene(LibraryType libraryType, LoadSceneMode loadSceneMode) {
  if (Instance) return Log::Error("LibraryManager.Instance != null");
  // Covers the time between the load request and OnCreate, when Instance is still empty. The check
  // of Instance covers the end of closing, when this flag is already cleared but the component
  // still exists.
  if (_isSceneOpen) return Log::Error("Library is already open!");
  _isSceneOpen = true;
  _currentLibraryType = libraryType;
  _currentLoadSceneMode = loadSceneMode;
  // Has to be read before the load below, which changes which scene is active and which was loaded
  // last.
  _previousSceneName = (loadSceneMode == LoadSceneMode::Single ? Scenes::Active() : Scenes::Loaded().back())->Name();
  Scenes::Load(Constants::ScenesNames::Library, loadSceneMode);
}

void LibraryManager::OnCreate() {
  Instance = this;
  if (!_isSceneOpen) Log::Error("Please use the method OpenScene to open the Library scene!");
  WindowManager::OnBackButtonAction.Subscribe(this, &LibraryManager::OnBackButton);
  // Opened by itself in the editor, the scene comes before the managers.
  if (SoundManager::instance) Utils::SetGameSoundMute(true, {SOUND_CHANNEL});
  FitToScreen();
  OnSceneOpen.Raise();
  GlobalEvents::OnCoreSceneOpen.Raise(Constants::ScenesNames::Library);
}

void LibraryManager::OnDestroy() {
  if (AppLifecycleListener::IsApplicationQuitting()) return;
  // Runs while Instance is still set. Once Instance is empty, IsTextureUsedBy answers false, so a
  // picture that arrives late is dropped and no longer shown.
  ClearTexturesUsage();
  Instance = nullptr;
  // CloseSceneImplement clears the flag beforehand, so finding it set means that the scene went
  // away by another route. Clearing it here lets OpenScene work again.
  if (std::exchange(_isSceneOpen, false)) Log::Error("Please use the method CloseScene to close the Library scene!");
  Utils::SetGameSoundMute(false);
  OnSceneClose.Raise();
  GlobalEvents::OnCoreSceneClose.Raise(Constants::ScenesNames::Library);
}

void LibraryManager::FitToScreen() {
  const ScreenType screen = Utils::GetScreenType();
  if (!IsLandscape(screen)) return;
  const Ref<CanvasScaler> scaler = _canvas->GetComponent<CanvasScaler>();
  scaler->SetMatch(IsTablet(screen) ? 0.262f : 1);
  // Swaps the sides of a portrait reference: 1080 by 1920 becomes 1920 by 1080. Portrait screens
  // have returned above and keep the canvas as it is.
  scaler->SetReferenceResolution({scaler->ReferenceResolution().y, scaler->ReferenceResolution().x});
}

Routine LibraryManager::BuildList() {
  if (Application::IsEditor() && !LibraryDataManager::Instance) {
    Scenes::Load(Constants::ScenesNames::Start, LoadSceneMode::Additive);
    // The data manager comes with the start scene, so the list has to wait until it exists and is
    // ready.
    co_await Until([] { return LibraryDataManager::Instance && LibraryDataManager::Instance->IsReady(); });
    _previousSceneName = Constants::ScenesNames::Home;
  }
  if (!LibraryDataManager::Instance->CurrentData()) co_return;
  LibraryDataManager::Instance->CurrentData()->RefreshSectionsIfNeeded();
  // The slots compare their corners with this area in OnItemReady, so it has to be known before
  // the loop at the end.
  CalculateTexturesLoadingAreaBounds();

  // The header goes in before the rows: a row recognises its place below it by the sibling index,
  // and asks for the featured game while it sorts.
  InitFeaturedGames();
  if (Utils::GetScreenType() == ScreenType::PortraitTablet) InitSpacing(kTabletSpacing);
  InitSections();
  // FreeLayouts removes the layout controllers and keeps the positions they have given, so the
  // layout must be complete by then.
  Layout::Update();
  FreeLayouts();

  // Until OnItemReady, slots ignore changes of visibility. Without this loop, a slot that got its
  // first picture through SetTexture would stay blank.
  co_await NextFrame();
  for (const auto& slot : _scrollRect->Content()->GetComponentsInChildren<LibraryTextureComponent>()) {
    slot->OnItemReady();
  }
  PlaySound("ZUMI_Voice_8");
}

void LibraryManager::CalculateTexturesLoadingAreaBounds() {
  _loadingTexturesAreaBounds = _scrollRect->GetNode().WorldBounds();
}

Ref<Node> LibraryManager::AddToList(const std::string& templateName) {
  return InstantiateUnder(_scrollRect->Content(), "Sections/" + templateName);
}

void LibraryManager::InitFeaturedGames() {
  const ScreenType screen = Utils::GetScreenType();
  // SuffixFor would give "IPad" on a portrait tablet, so the suffix is added in landscape only and
  // all portrait screens share the plain template.
  const Ref<Node> header =
      AddToList("Featured/RegularFeaturedSection" + (IsLandscape(screen) ? SuffixFor(screen) : ""));
  if (!header) return;
  _featuredSection = header->GetComponent<LibraryFeaturedSectionBase>();
  _featuredSection->Init();
}

void LibraryManager::InitSpacing(float height) {
  if (const Ref<Node> spacer = AddToList("SectionSpacing")) spacer->SetSizeDelta({spacer->SizeDelta().x, height});
}

void LibraryManager::InitSections() {
  LibraryStructureBase* structure = LibraryDataManager::Instance->CurrentData()->GetStructure(_currentLibraryType);
  if (!structure) return;
  // The reference is not const because Init stores the new order of the games in the section.
  for (LibrarySection& section : structure->sections) {
    if (!HasAnythingToShow(section)) continue;
    // The enum's name picks the template: RegularBig leads to "Sections/RegularBigGamesScroll". A
    // type without a template is skipped.
    const Ref<Node> row = AddToList(fmt::format("{}GamesScroll", EnumName(section.GetGamesAppearanceType())));
    if (row) row->GetComponent<LibraryGamesScroll>()->Init(section);
  }
}

/// The list is laid out once; after that, scrolling only moves fixed rectangles.
void LibraryManager::FreeLayouts() {
  for (const auto& layout : _canvas->GetNode().GetComponentsInChildren<LayoutController>(true)) {
    layout->RemoveFromNode();
  }
  for (const Ref<Node>& child : _scrollRect->Content()->Children()) {
    const bool isIndented = Utils::IsVeryWideScreen() && !child->GetComponent<LibraryFeaturedSectionBase>();
    child->SetOffsets({isIndented ? kVeryWideRowIndent : 0, child->OffsetMin().y}, {0, child->OffsetMax().y});
    // With these anchors the row follows the width of the list, its horizontal offsets are insets
    // from the sides, and its vertical offsets count from the top. An indent of 60 in a list 1000
    // wide leaves a row of 940. FixWidthIfScaled needs that final width and so comes last.
    child->SetAnchors({0, 1}, {1, 1});
    if (const auto row = child->GetComponent<LibraryGamesScroll>()) row->FixWidthIfScaled();
  }
}

void LibraryManager::ShowGameWindow(int gameId, int referrerSectionId) {
  const bool isBundle = LibraryGame::IsGameBundle(gameId);
  // A reference to the member, so that the page made on first use is kept and shown again for
  // later games.
  Ref<LibraryPage>& page = isBundle ? _gameBundleWindow : _gameWindow;
  if (!page) {
    const std::string name = isBundle ? "Windows/LibraryGameBundleWindow" : "Windows/LibraryGameWindow";
    const Ref<Node> node = InstantiateUnder(_canvas->GetNode(), name + SuffixFor(Utils::GetScreenType()));
    if (!node) return;
    page = node->GetComponent<LibraryPage>();
  }
  // The header's video rests while a page is open; OnGameWindowClose resumes it. If the template
  // is missing, the return above leaves it playing.
  if (_featuredSection && _featuredSection->VideoComponent) _featuredSection->VideoComponent->PauseVideo();
  page->Show(gameId, referrerSectionId);
}

void LibraryManager::OnGameWindowClose() {
  if (_featuredSection && _featuredSection->VideoComponent) _featuredSection->VideoComponent->TryPlayVideo();
}

LibraryGamePtr LibraryManager::GetCurrentlyShownFeaturedGame() const {
  const auto header = _featuredSection.As<LibraryRegularFeaturedSection>();
  // Another kind of header, or none, gives null, and MoveFeaturedGameBack then leaves the row's
  // order alone.
  return header ? header->MyGame() : nullptr;
}

void LibraryManager::PlaySound(const std::string& soundName) {
  SoundManager::instance->Play(soundName, 1, 1, SOUND_CHANNEL);
}

void LibraryManager::OnBackButton(bool& isHandled) {
  CloseScene();
  isHandled = true;
}

void LibraryManager::OnBackButtonClick() {
  PlaySound(kClickSound);
  CloseScene();
}

void LibraryManager::CloseScene() {
  // Closing starts once, however often it is asked for. The flag is never reset, as it goes away
  // with this component, and from here on the picture slots stop loading.
  if (!std::exchange(_isSceneClosing, true)) Start(CloseSceneImplement());
}

Routine LibraryManager::CloseSceneImplement() {
  co_await EndOfFrame();
  // Must precede the unload, or OnDestroy would report a scene that was closed the wrong way.
  _isSceneOpen = false;
  ClearTexturesUsage();
  if (_previousSceneName.empty()) {
    Log::Error("_previousSceneName is null or empty!");
    _previousSceneName = Constants::ScenesNames::Home;
  }
  // An additive scene lies on top of the previous one, so unloading it is enough. A single one
  // replaced the previous scene, which has to be loaded again.
  if (_currentLoadSceneMode == LoadSceneMode::Additive) {
    AnalyticsManager::Instance->SendSceneOpenEventIfNeeded(_previousSceneName);
    Scenes::Unload(GetNode().GetScene()->Name());
  } else {
    Scenes::Load(_previousSceneName);
  }
}

}  // namespace zumi
