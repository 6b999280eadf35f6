#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cloud/analytics/event_data.h"
#include "shell/settings/scene_map.h"

namespace zumi {

enum class ParentalGateType { None, Date, Math };
DESCRIBE_ENUM(ParentalGateType, None, Date, Math)

/// Reports the framework's own events. Main thread only, like every factory.
namespace EventDataFactory {

/// Fills in the header. That uses up a number, whether or not the event is queued afterwards.
void AddBaseData(EventDataBase& eventData);
/// What every factory ends with: fills in the header and hands the event to the analytics manager.
void Report(EventDataBase&& eventData);

void CreateGameStart();
void CreateGameResume();
void CreateGamePause();
void CreateIdleStarted();
void CreateIdleEnded();
void CreateSceneOpen(SceneName sceneName, const std::string& gameSceneName);
/// An earlier run of that game was still going at `timestamp`.
void CreateAlive(int gameId, std::int64_t timestamp);

void CreateDeviceNew();
void CreateDeviceModified();
void CreateDownloadInstall();
void CreateDownloadUpdate();

void CreateParentalGateOpened(ParentalGateType gateType);
void CreateParentalGateClosed(ParentalGateType gateType);
void CreateParentalGateFailed(ParentalGateType gateType);
void CreateParentalGateSucceeded(ParentalGateType gateType);

// For a game's own reports.
void CreateUserInteraction(std::vector<EventDataBase::Item> items);
void CreateGameEvent(std::vector<EventDataBase::Item> items);

/// Between these two, events carry consecutive milliseconds in place of the time.
void StartBatchDebuggingMode();
void StopBatchDebuggingMode();

}  // namespace EventDataFactory
}  // namespace zumi
