#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/json.h"

namespace zumi {

/// The service knows the kinds of event by these numbers.
enum class EventType {
  None = 0,
  DeviceNew = 1,
  DeviceModified = 2,
  DownloadInstall = 3,
  DownloadUpdate = 4,
  GameResume = 5,
  GamePause = 6,
  SceneOpen = 7,
  Alive = 8,
  ParentalGateOpened = 9,
  ParentalGateClosed = 10,
  ParentalGateFailed = 11,
  ParentalGateSucceeded = 12,
  GameStart = 19,
  IdleStarted = 22,
  IdleEnded = 23,
  Feature_GameUpdate = 24,
  Library = 25,
  RateUs = 26,
  GameContent = 27,
  Snapshot = 28,
  UserInteraction = 29,
  GameEvent = 30,
};
DESCRIBE_ENUM(EventType, None, DeviceNew, DeviceModified, DownloadInstall, DownloadUpdate, GameResume, GamePause,
              SceneOpen, Alive, ParentalGateOpened, ParentalGateClosed, ParentalGateFailed, ParentalGateSucceeded,
              GameStart, IdleStarted, IdleEnded, Feature_GameUpdate, Library, RateUs, GameContent, Snapshot,
              UserInteraction, GameEvent)

/// One usage event: a header, and for most kinds a list of texts. A kind's record only says what that list holds.
class EventDataBase {
 public:
  /// One that holds nothing travels as null.
  using Item = std::optional<std::string>;

  static constexpr int STRUCTURE_VERSION = 4;

  static std::string GetStringFromBool(bool value) { return value ? "1" : "0"; }

  /// The form in which it is stored and sent.
  Json GetRequestObject() const;

  int id = 0;  ///< Counts this game's events on this device, from 1.
  int gameId = 0;
  int zumicoreVersion = 0;
  int buildNumber = 0;
  EventType type;
  std::int64_t timestamp = 0;

 protected:
  explicit EventDataBase(EventType kind) : type(kind) {}
  EventDataBase(EventType kind, std::vector<Item> items) : type(kind), _data(std::move(items)) {}

  /// Appends to the list. An enumeration goes as its number.
  template <class... Values>
  void Add(const Values&... values) {
    if (!_data) _data.emplace();
    (_data->push_back(ToItem(values)), ...);
  }

 private:
  template <class Value>
  static Item ToItem(const Value& value) {
    if constexpr (std::is_same_v<Value, bool>) {
      return GetStringFromBool(value);
    } else if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
      return std::to_string(static_cast<std::int64_t>(value));
    } else {
      return Item(value);
    }
  }

  std::optional<std::vector<Item>> _data;
};

}  // namespace zumi
