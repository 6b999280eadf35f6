#pragma once

#include <memory>
#include <set>

#include "catalogue/remote_textures/remote_textures_manager.h"
#include "promotions/creatives/creative_cta.h"
#include "promotions/creatives/creative_data.h"
#include "promotions/creatives/creative_widget_area.h"

namespace zumi {

class CreativeView;

enum class CreativeEventType {
  PopupImpression,
  WidgetImpression,
  WidgetClick,
  PopupCTAClick,
  PopupCloseClick,
  PassParentalGate,
  Conversion,
};

/// One creative while it is on offer, shared by the manager, the creative's views and its call to action.
class CreativeModel : public std::enable_shared_from_this<CreativeModel> {
 public:
  CreativeModel(std::string replySceneName, CreativeType type,
                std::shared_ptr<Creative::CreativeDataSimpleBase> record);

  /// The record as one of its kinds, or null when it is of another.
  template <class Record>
  Record* DataAs() const {
    return dynamic_cast<Record*>(data.get());
  }

  /// Only notes the event on the model: nothing is sent.
  void SendAnalyticsEventIfNeeded(CreativeEventType eventType) { _sentAnalyticsEvents.insert(eventType); }
  const std::set<CreativeEventType>& SentAnalyticsEvents() const { return _sentAnalyticsEvents; }

  bool HasTimer() const { return offerDuration > 0; }
  /// In seconds; negative once the offer has run out.
  std::int64_t GetTimeLeft() const;

  /// The place for its widget on this screen; nothing when it has no widget, or the screen no such place.
  Ref<CreativeWidgetArea> FindWidgetArea() const;

  const int id;
  const std::int64_t timestamp;
  const std::int64_t offerDuration;
  const bool hasWidget;
  const bool hasPopup;
  const std::string sceneName;
  const CreativeType creativeType;
  const std::shared_ptr<Creative::CreativeDataSimpleBase> data;
  const std::int64_t timeOfCreation;  ///< Seconds since the app started.
  CreativeCTA creativeCTA{*this};

  bool isRelevant = true;  ///< Until its screen is left, or its offer runs out.
  CreativeWidgetArea::Key WidgetAreaKey{CreativeWidgetArea::Type::BottomLeft, 0};
  Ref<CreativeView> widgetView;
  Ref<CreativeView> popupView;
  /// The downloads of its pictures that had not ended when it was shown.
  std::vector<RemoteTexturesManager::RequestPtr> textureRequests;

 private:
  std::set<CreativeEventType> _sentAnalyticsEvents;
};

using CreativeModelPtr = std::shared_ptr<CreativeModel>;
using CreativeModels = std::vector<CreativeModelPtr>;

/// A window that the queue of automatic pop-ups waits for.
class ICreativePopup {
 public:
  virtual CreativeModelPtr MyCreativeModel() const = 0;

 protected:
  ~ICreativePopup() = default;
};

}  // namespace zumi
