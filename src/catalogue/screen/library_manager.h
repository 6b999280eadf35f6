#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "catalogue/data/library_structure.h"
#include "platform/core/event.h"
#include "platform/scene/component.h"
#include "platform/scene/scenes.h"
#include "shell/sound/sound_manager.h"

namespace zumi {

class Canvas;
class Image;
class LibraryFeaturedSectionBase;
class LibraryPage;
class ScrollView;

/// The catalogue screen: a featured game above rows of tiles, and the page of whichever is tapped.
class LibraryManager : public Component {
 public:
  /// The one channel that stays audible while the screen is open.
  static constexpr int SOUND_CHANNEL = SoundManager::kCatalogueChannel;
  static constexpr const char* kClickSound = "Library_ButtonClick";

  static inline Ref<LibraryManager> Instance;
  static inline Event<> OnSceneOpen;
  static inline Event<> OnSceneClose;

  static void OpenScene(LibraryType libraryType, LoadSceneMode loadSceneMode);
  static bool IsSceneOpen() { return _isSceneOpen; }
  static LibraryType CurrentLibraryType() { return _currentLibraryType; }

  /// Returns to the scene that it was opened from, at the end of the frame.
  void CloseScene();
  bool IsSceneClosing() const { return _isSceneClosing; }
  void OnBackButtonClick();
  static void PlaySound(const std::string& soundName);

  /// `referrerSectionId` is the row of the tapped tile, or -1 for the featured header.
  void ShowGameWindow(int gameId, int referrerSectionId);
  void OnGameWindowClose();
  LibraryGamePtr GetCurrentlyShownFeaturedGame() const;

  /// Shows a remote picture in `image`, and gives its texture name. The image uses that name from now on; if the
  /// usage is removed before the picture is there, the picture is dropped and `onFinish` hears nothing.
  std::string AssignTextureToImage(Ref<Image> image, const std::string& url, std::function<void(bool)> onFinish);
  void AddTextureUsageForImage(const std::string& textureName, const Image& image);
  /// A picture's last user takes it out of memory.
  void RemoveTextureUsageForImage(const std::string& textureName, Image& image);
  bool IsPointInsideLoadingTextureAreaBounds(Vec2 point) const { return _loadingTexturesAreaBounds.Contains(point); }

  /// For pictures that are shown elsewhere too: the screen leaves those in memory.
  static void IncrementTextureOutsideOfSceneRefCount(const std::string& textureName);
  static void DecrementTextureOutsideOfSceneRefCount(const std::string& textureName);

 private:
  void OnCreate() override;
  void OnStart() override { Start(BuildList()); }
  void OnDestroy() override;

  void OnBackButton(bool& isHandled);
  void FitToScreen();
  Routine BuildList();
  void CalculateTexturesLoadingAreaBounds();
  Ref<Node> AddToList(const std::string& templateName);
  void InitFeaturedGames();
  void InitSpacing(float height);
  void InitSections();
  void FreeLayouts();
  Routine CloseSceneImplement();

  static std::string ShowWhenReady(Ref<Image> image, const std::string& url, std::function<void(bool)> onFinish,
                                   bool mayFetchAgain);
  static bool IsTextureUsedBy(const std::string& textureName, const Ref<Image>& image);
  static void FreeTextureIfUnused(const std::string& textureName);
  void ClearTexturesUsage();

  static inline bool _isSceneOpen = false;
  static inline LibraryType _currentLibraryType = LibraryType::Regular;
  static inline LoadSceneMode _currentLoadSceneMode = LoadSceneMode::Single;
  static inline std::string _previousSceneName;
  static inline std::map<std::string, int> _texturesRefCountOutsideOfScene;

  Ref<Canvas> _canvas;
  Ref<ScrollView> _scrollRect;

  Ref<LibraryPage> _gameWindow;
  Ref<LibraryPage> _gameBundleWindow;
  Ref<LibraryFeaturedSectionBase> _featuredSection;
  Rect _loadingTexturesAreaBounds;
  std::map<std::string, std::set<const Image*>> _textureNameForImageUsages;
  bool _isSceneClosing = false;

  DESCRIBE(LibraryManager, Component, _canvas, _scrollRect, OnBackButtonClick)
};

}  // namespace zumi
