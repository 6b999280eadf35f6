#pragma once

#include <string>

#include "cloud/client/response.h"

namespace zumi {

/// The reply of "get_library".
class LibraryResponse : public Response {
 public:
  static constexpr const char* ALREADY_UP_TO_DATE = "ALREADY_UP_TO_DATE";

  explicit LibraryResponse(std::string responseText);

  void Log() const override;

  std::string libraryJson;
  bool isAlreadyUpToDate = false;
  bool isGameInReview = false;
  bool shouldSendAnalyticsEvents = false;
};

}  // namespace zumi
