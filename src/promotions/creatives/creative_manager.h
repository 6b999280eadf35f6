#pragma once

#include "promotions/common/promotion_media_manager.h"
#include "promotions/creatives/creative_model.h"

namespace zumi {

class Window;

/// Shows the creatives of a reply on the current screen: widgets in its corners, and the pop-ups that are due, one
/// after another. Any scene load takes them all away.
class CreativeManager : public PromotionMediaManager {
 public:
  struct Keys {
    static constexpr const char* BASE_DATA = "ZumiCore_Creative_BaseData";
    static constexpr const char* LAST_BUILD_NUMBER = "ZumiCore_Creative_LastBuildNumber";
    static constexpr const char* LAST_LANGUAGE_REQUEST = "ZumiCore_Creative_LastLanguageCodeRequest";
  };

  static inline Ref<CreativeManager> Instance;

  void ShowCreatives(const CreativeModels& creativeModels);
  void ClearCurrentCreatives();
  /// In each corner that has room, moves the second widget up into the first place.
  static void FixWidgetsAreasIfNeeded();

  /// Makes it current, and stores it for later runs.
  void SetBaseData(CreativeBaseData baseData);
  /// What the service needs to know about this device to choose its creatives.
  Json GetLocalInfoForAnalytics() const;

  void OnCreativeViewCreated(Ref<CreativeView> creativeView) { _creativeViews.push_back(std::move(creativeView)); }
  void OnCreativeViewDestroy(const Ref<CreativeView>& creativeView);

  void CreateVideoPlayerForCreativeModel(CreativeModelPtr creativeModel, const std::string& videoUrl, bool isMuteVideo);
  Ref<VideoPlayer> GetVideoPlayerForCreativeModel(const CreativeModelPtr& creativeModel) const;

  int MaxAutoPopsAmount = 0;  ///< From one scene load to the next.
  CreativeBaseData CurrentBaseData;

 private:
  void OnCreate() override;
  void LoadCachedBaseData() { CurrentBaseData = LoadBaseData<CreativeBaseData, Keys>(); }

  /// False for a creative that has nothing to show.
  bool Preload(CreativeModel& model);
  void DownloadTextureIfNeeded(const std::string& url, CreativeModel& forCreativeModel, bool isRequired);
  void UpdateRemoteTexturesGC();

  bool CanAutoPop() const { return _autoPopsCounter < MaxAutoPopsAmount; }
  void ShowAutoPop(CreativeModelPtr model);
  void OnWindowDestroy(Ref<Window> window);
  void OnCTAExecuted(const CreativeCTA&) { _currentAutoPopsQueue.clear(); }

  std::vector<Ref<CreativeView>> _creativeViews;
  CreativeModels _currentAutoPopsQueue;  ///< Its head is the one on the screen.
  int _autoPopsCounter = 0;

  DESCRIBE(CreativeManager, PromotionMediaManager)
};

}  // namespace zumi
