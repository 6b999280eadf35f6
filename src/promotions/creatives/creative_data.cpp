/*
 * Answers timing questions about creatives from the service's records, parsing enum names once and
 * caching the result. The time of the last automatic pop-up is kept in preferences under a key
 * made from id and timestamp.
 */
#include "promotions/creatives/creative_data.h"

#include "cloud/analytics/analytics_manager.h"
#include "platform/core/clock.h"
#include "shell/utils/text.h"

namespace zumi {

std::int64_t CreativeBaseData::GetConversionPeriod(CreativeType creativeType) const {
  constexpr std::int64_t kDefaultPeriod = 300;
  if (_periods.empty()) {
    for (const ConversionPeriod& entry : conversionPeriods) {
      // Unknown type names are skipped, and of repeated ones the last counts.
      if (const auto type = Utils::TryGetEnumFromString<CreativeType>(entry.creativeType))
        _periods[*type] = entry.period;
    }
  }
  // A listed period of 600 is returned as it is, while an unlisted type gets 300, which is then
  // cached.
  return _periods.try_emplace(creativeType, kDefaultPeriod).first->second;
}

namespace Creative {

bool CreativeDataBase::ShouldShowAutoPopNow() const {
  if (!showPopupFirst || !GetAutoPopSources().contains(AnalyticsManager::Instance->PreviousSceneName)) return false;
  const std::optional<State> state = Utils::TryLoadSerializableClassFromPreferences<State>(GetPreferenceKey());
  // With a cooldown of 3600 and a last show at 10000, 13600 is still too early and 13601 is
  // allowed.
  return !state || Clock::UnixSeconds() - state->autoPopLastShowTime > autoPopCooldown;
}

void CreativeDataBase::OnShowAutoPop() const {
  Preferences::SetString(GetPreferenceKey(), ToJson(State{Clock::UnixSeconds()}));
}

const std::set<SceneName>& CreativeDataBase::GetAutoPopSources() const {
  // The optional tells "not parsed yet" from "parsed and empty", so an empty list isn't parsed
  // again.
  if (!_autoPopSources) {
    _autoPopSources.emplace();
    for (const std::string& name : autoPopSources) {
      if (const auto source = Utils::TryGetEnumFromString<SceneName>(name)) _autoPopSources->insert(*source);
    }
  }
  return *_autoPopSources;
}

std::string CreativeDataBase::StatusKey(std::string_view kind) const {
  // Kind "Base", id 7 and timestamp 100 give `ZumiCore_Creative_Base_Status_7_100`.
  return fmt::format("ZumiCore_Creative_{}_Status_{}_{}", kind, id, timestamp);
}

}  // namespace Creative
}  // namespace zumi
