#pragma once

#include <functional>
#include <string>

#include "platform/core/describe.h"
#include "platform/core/ref.h"
#include "platform/device/facility.h"

namespace zumi {

/// The store's in-app review flow: request, then launch. Each completes once, in a later frame, if `owner` lives.
class StoreReview : public Facility<StoreReview> {
 public:
  enum class ErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow };
  DESCRIBE_NESTED_ENUM(ErrorCode, NoError, ErrorRequestingFlow, ErrorLaunchingFlow)

  struct ReviewInfo {
    std::string ticket;
  };

  virtual void RequestReviewFlow(Ref<Object> owner, std::function<void(ErrorCode, ReviewInfo)> onDone) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, Ref<Object> owner, std::function<void(ErrorCode)> onDone) = 0;
};

}  // namespace zumi
