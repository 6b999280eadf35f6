/*
 * Settles which cloud service a build talks to and rejects addresses it cannot use. CloudHost
 * picks the host for an environment, and both FillInDefaults and CheckCloudHost build on it, so a
 * change to its order of fallbacks also reaches the store hosts and the privacy page. The hosts
 * for single environments are never filled in; they fall back again on each call.
 */
#include "shell/settings/deployment_settings.h"

#include "platform/core/data.h"
#include "platform/core/text.h"
#include "platform/device/application.h"
#include "platform/device/preferences.h"
#include "platform/net/http.h"
#include "shell/constants.h"
#include "shell/utils/text.h"

namespace zumi {

EnvType ChosenEnvironment() {
  if (!Application::IsEditor()) return EnvType::Prod;
  return Utils::GetEnumFromString(Preferences::GetString(Constants::PreferenceKeys::Editor::CLOUD_ENVIRONMENT),
                                  EnvType::Staging);
}

EnvType CurrentEnvironment() {
  static const EnvType environment = ChosenEnvironment();
  return environment;
}

std::string DeploymentSettings::CloudHost(EnvType environment) const {
  // An environment whose own host is empty falls through to the last line: Staging without
  // stagingCloudHost gives cloudHost, or the local service if that is empty too.
  if (environment == EnvType::LocalHost && !localCloudHost.empty()) return localCloudHost;
  if (environment == EnvType::Dev && !devCloudHost.empty()) return devCloudHost;
  if (environment == EnvType::Staging && !stagingCloudHost.empty()) return stagingCloudHost;
  return UsesLocalService() ? kLocalServiceHost : cloudHost;
}

void DeploymentSettings::CheckAddresses() const {
  const std::pair<const char*, const std::string&> kAddresses[] = {
      {"cloudHost", cloudHost},           {"localCloudHost", localCloudHost},
      {"devCloudHost", devCloudHost},     {"stagingCloudHost", stagingCloudHost},
      {"googlePlayHost", googlePlayHost}, {"amazonHost", amazonHost},
      {"appGalleryHost", appGalleryHost}, {"privacyPage", privacyPage}};
  for (const auto& [name, address] : kAddresses) {
    // An empty field passes, because it means that a default applies.
    if (!address.empty() && Http::HostOf(address).empty())
      throw ContentError(std::string(name) + " [" + address + "] is not an http or https address");
  }
}

void DeploymentSettings::CheckCloudHost(EnvType environment) const {
  const std::string host = CloudHost(environment);
  // The local service is plain http, so it has to be accepted before the https rule is reached.
  if (host == kLocalServiceHost) return;
  if (Http::HostOf(host).empty()) throw ContentError("cloudHost [" + host + "] is not an http or https address");
  // Lower case lets "HTTPS:" pass too. Plain http is left for loopback hosts and for the LocalHost
  // environment.
  if (Text::ToLower(host).starts_with("https:") || Http::IsLoopback(host) || environment == EnvType::LocalHost) return;
  throw ContentError("cloudHost [" + host + "] is not on this computer, so it has to use https");
}

void DeploymentSettings::FillInDefaults() {
  // Stripping comes first, since the defaults below copy CloudHost() and append "/privacy", which
  // would otherwise follow a double slash. A host of just "/" becomes empty and counts as not set.
  for (std::string* host :
       {&cloudHost, &localCloudHost, &devCloudHost, &stagingCloudHost, &googlePlayHost, &amazonHost, &appGalleryHost}) {
    while (host->ends_with('/')) host->pop_back();
  }
  for (std::string* host : {&googlePlayHost, &amazonHost, &appGalleryHost}) {
    if (host->empty()) *host = CloudHost();
  }
  if (privacyPage.empty()) privacyPage = CloudHost() + "/privacy";
}

}  // namespace zumi
