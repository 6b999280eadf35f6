#pragma once

#include <string>

#include "cloud/client/response.h"

namespace zumi {

/// The reply to a batch of events.
class AnalyticsResponse : public Response {
 public:
  explicit AnalyticsResponse(std::string responseText);

  /// These hand what the reply carries on to the promotions. Nothing in the running game calls them.
  void ExecuteCreativeIfAny() const;
  void ExecuteEndSessionIfAny() const;

  /// The service wants no more events from this build. It can say so whether or not it took the batch.
  bool isBadVersion = false;

 private:
  std::string _creativeDataString;
  std::string _endSessionDataString;
};

}  // namespace zumi
