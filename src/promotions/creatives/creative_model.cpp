/*
 * Copies a record's plain fields into a model and stamps it with the app's running time, from
 * which the time left on the offer is later worked out; the corner and order read here are the key
 * by which its widget's area is found.
 */
#include "promotions/creatives/creative_model.h"

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "shell/utils/text.h"

namespace zumi {
namespace {

std::int64_t WholeSecondsSinceStart() { return static_cast<std::int64_t>(Clock::SecondsSinceStart()); }

}  // namespace

// Members are initialised in declaration order, so the copies are read before `data` takes the
// pointer over.
CreativeModel::CreativeModel(std::string replySceneName, CreativeType type,
                             std::shared_ptr<Creative::CreativeDataSimpleBase> record)
    : id(record->id),
      timestamp(record->timestamp),
      offerDuration(record->offerDuration),
      hasWidget(record->hasWidget),
      hasPopup(record->hasPopup),
      sceneName(std::move(replySceneName)),
      creativeType(type),
      data(std::move(record)),
      timeOfCreation(WholeSecondsSinceStart()) {
  if (!hasWidget) return;
  const auto corner = Utils::TryGetEnumFromString<CreativeWidgetArea::Type>(data->widgetAreaType);
  // An unknown corner name is logged, and the widget goes to BottomLeft with its order kept.
  if (!corner) Log::Error("Failed to parse widgetAreaTypeString[{}]", data->widgetAreaType);
  WidgetAreaKey = {corner.value_or(CreativeWidgetArea::Type::BottomLeft), data->widgetAreaTypeOrder};
}

// An offer of 60 made at second 100 has 30 left at 130 and -10 at 170.
std::int64_t CreativeModel::GetTimeLeft() const { return offerDuration - (WholeSecondsSinceStart() - timeOfCreation); }

Ref<CreativeWidgetArea> CreativeModel::FindWidgetArea() const {
  return hasWidget ? CreativeWidgetArea::Find(WidgetAreaKey) : nullptr;
}

}  // namespace zumi
