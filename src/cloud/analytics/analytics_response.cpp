/*
 * Reads the service's reply to a batch and keeps two pieces of promotion data as unparsed text.
 * Parsing waits until one of the Execute methods is called, which then passes the models to the
 * promotions. A refused or bad-version reply leaves both texts empty.
 */
#include "cloud/analytics/analytics_response.h"

#include "platform/core/log.h"
#include "promotions/creatives/creative_manager.h"
#include "promotions/creatives/creative_parser.h"
#include "promotions/end_session/end_session_cards_controller.h"
#include "promotions/end_session/end_session_data_manager.h"
#include "promotions/end_session/end_session_layout.h"
#include "promotions/end_session/end_session_response.h"

namespace zumi {

AnalyticsResponse::AnalyticsResponse(std::string responseText)
    : Response(std::move(responseText), "AnalyticsResponse") {
  // The mark stands in the message of a successful reply and in the error of a failed one.
  isBadVersion = (IsResultOk() ? message : error) == "BAD_VERSION";
  if (!IsResultOk() || isBadVersion) return;
  _creativeDataString = GetStringFromData("creative_data", false);
  _endSessionDataString = GetStringFromData("snapshot_data", false);
}

void AnalyticsResponse::ExecuteCreativeIfAny() const {
  if (_creativeDataString.empty()) return;
  const std::optional<CreativeModels> creatives = CreativeParser::Parse(_creativeDataString);
  if (creatives && !creatives->empty()) CreativeManager::Instance->ShowCreatives(*creatives);
}

void AnalyticsResponse::ExecuteEndSessionIfAny() const {
  if (!EndSessionLayout::Instance) return Log::Error("EndSessionLayout.Instance == null");
  const auto cards = _endSessionDataString.empty() ? std::nullopt : EndSessionParser::Parse(_endSessionDataString);
  // Missing, unreadable or empty card data all end in the carousel's default content, if a
  // carousel is found.
  if (cards && !cards->empty()) {
    EndSessionDataManager::Instance->ShowCardsModels(*cards);
  } else if (const Ref<EndSessionCardsController> carousel = EndSessionLayout::FindCarousel()) {
    carousel->InitDefault();
  }
}

}  // namespace zumi
