#pragma once

#include "promotions/common/base_data.h"
#include "promotions/common/promotion_media_manager.h"
#include "promotions/end_session/cards_data.h"

namespace zumi {

/// The texts of the snapshot screen's headlines.
struct EndSessionBaseData : PromotionBaseData {
  int snapshotVersion = 0;
  DESCRIBE_RECORD(EndSessionBaseData, (), snapshotVersion, dateModified, localizationTexts, languageCode,
                  requestedLanguageCode)
};

struct CardsDataItem {
  std::string type;  ///< The name of a `CardsModelType`.
  std::string data;  ///< The JSON text of that type's record.
  DESCRIBE_RECORD(CardsDataItem, (), type, data)
};

struct EndSessionResponseData {
  int id = 0;
  std::vector<std::optional<CardsDataItem>> cards;
  EndSessionBaseData baseData;
  std::int64_t snapshotCardsInterval = 0;  ///< Milliseconds from one turn of the carousel to the next.
  std::string snapshotTopSectionTitleKey;
  std::string snapshotBottomSectionTitleKey;
  DESCRIBE_RECORD(EndSessionResponseData, (), id, cards, baseData, snapshotCardsInterval, snapshotTopSectionTitleKey,
                  snapshotBottomSectionTitleKey)
};

/// Keeps the latest reply about the end-of-session carousel, and fetches the media of typed cards.
class EndSessionDataManager : public PromotionMediaManager {
 public:
  struct Keys {
    static constexpr const char* BASE_DATA = "ZumiCore_EndSession_BaseData";
    static constexpr const char* LAST_BUILD_NUMBER = "ZumiCore_EndSession_LastBuildNumber";
    static constexpr const char* LAST_LANGUAGE_REQUEST = "ZumiCore_EndSession_LastLanguageCodeRequest";
  };

  static inline Ref<EndSessionDataManager> Instance;

  /// Makes it current, and stores it for later runs.
  void SetBaseData(EndSessionBaseData baseData);
  /// Fetches what the cards need, and hands them to the carousel if there is one.
  void ShowCardsModels(const CardsModels& cardsModels);

  void CreateVideoPlayerForCardsModel(CardsModelPtr cardsModel, const std::string& videoUrl, bool isMuteVideo);
  Ref<VideoPlayer> GetVideoPlayerForCardsModel(const CardsModelPtr& cardsModel) const;

  /// The latest good reply of this run.
  std::optional<EndSessionResponseData> LastResponseData;
  EndSessionBaseData CurrentBaseData;

 private:
  void OnCreate() override;
  void Preload(const CardsModel& cardsModel);
  void UpdateRemoteTexturesGC() { ReportRequiredTextures("EndSession"); }

  DESCRIBE(EndSessionDataManager, PromotionMediaManager)
};

}  // namespace zumi
