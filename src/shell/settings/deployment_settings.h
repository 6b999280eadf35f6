#pragma once

#include <string>

#include "cloud/client/env_type.h"
#include "platform/core/describe.h"

namespace zumi {

/// Always `Prod` on a device; in the editor a preference chooses it.
EnvType ChosenEnvironment();
/// The one that was chosen when this was first asked, for the rest of the run.
EnvType CurrentEnvironment();

/// The servers that a build talks to, and the phrases it shares with them. A host is a base URL without a final "/".
struct DeploymentSettings {
  /// The name under which the game reaches the cloud service that it runs itself.
  static constexpr char kLocalServiceHost[] = "http://cloud.localhost";

  bool UsesLocalService() const { return cloudHost.empty(); }
  std::string CloudHost(EnvType environment = EnvType::Prod) const;
  /// Points the store hosts and the privacy page, where they are not set, at the cloud service.
  void FillInDefaults();
  /// Throws `ContentError`, naming the field, for a host or page that is set to no http or https address.
  void CheckAddresses() const;
  /// Throws `ContentError` for a cloud host that is no web address, or that would carry accounts in the clear.
  void CheckCloudHost(EnvType environment) const;

  std::string cloudHost;
  std::string localCloudHost, devCloudHost, stagingCloudHost;  ///< Each is `cloudHost` unless it is set.
  std::string publicJwtPassphrase;
  std::string deviceJwtPassphrase;
  std::string googlePlayHost;
  std::string amazonHost;
  std::string appGalleryHost;
  std::string privacyPage;

  DESCRIBE_RECORD(DeploymentSettings, (), cloudHost, localCloudHost, devCloudHost, stagingCloudHost,
                  publicJwtPassphrase, deviceJwtPassphrase, googlePlayHost, amazonHost, appGalleryHost, privacyPage)
};

}  // namespace zumi
