#pragma once

#include "cloud/account/user.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "support/harness.h"
#include "support/test_cloud.h"

namespace zumi {

/// A phone whose app talks to a service that the test can script.
class CloudTest : public testing::Test {
 protected:
  static constexpr const char* kEmail = "dana@example.org";
  static constexpr const char* kPassword = "rainbow-sprinkles";

  CloudTest() { phone.settings = cloud.Settings(); }

  static void AwaitAccount(Player& app) {
    app.WaitUntil(User::CanUseCloud, "the account");
    app.Settle();
  }

  TestCloud cloud;
  TestPhone phone;
};

}  // namespace zumi
