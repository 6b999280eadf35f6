#include "cloud/analytics/analytics_response.h"

namespace zumi {

AnalyticsResponse::AnalyticsResponse(std::string responseText)
    : Response(std::move(responseText), "AnalyticsResponse") {
  isBadVersion = (IsResultOk() ? message : error) == "BAD_VERSION";
  if (!IsResultOk() || isBadVersion) return;
  _creativeDataString = GetStringFromData("creative_data", false);
  _endSessionDataString = GetStringFromData("snapshot_data", false);
}

}  // namespace zumi
