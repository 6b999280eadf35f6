/*
 * Stores each event as a file and also keeps this run's events in memory, then hands them out in
 * batches and forgets them once the caller deletes them. Init must run first, since it sets the
 * folders, the counter and the list of files. LoadNextBatch removes nothing that it hands out, so
 * a batch comes again until DeleteEventItems gets it. Listed files go before events in memory.
 * Both lists are touched on the main thread only, and workers get copies of the folder and the
 * names.
 */
#include "cloud/analytics/event_queue_manager.h"

#include <algorithm>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "cloud/analytics/analytics_files.h"
#include "cloud/analytics/analytics_log.h"
#include "cloud/analytics/event_counter.h"
#include "platform/core/background.h"
#include "platform/core/hashes.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "shell/settings/app_settings.h"
#include "storage/app_lifecycle_listener.h"
#include "storage/file_access.h"

namespace zumi {
namespace {

using Names = std::set<std::string>;

constexpr std::int64_t kMillisecondsBetweenTimeWrites = 1000;

int GameId() { return AppSettings::Current().main.gameId; }
std::string GetGameStateKey() { return fmt::format("{}{}", EventQueueManager::Keys::GAME_STATE_PREFIX, GameId()); }
std::string GetEventDataKey(int eventId) { return fmt::format("{}_{}", GameId(), eventId); }

/// 0 for a name that does not end in one.
int NumberOf(std::string_view fileName) { return Text::ToInt(fileName.substr(fileName.rfind('_') + 1)).value_or(0); }
// Starts again at 1 after the largest int, as a signed overflow would be undefined. 0 stays free
// to mean "no number".
int NumberAfter(int number) { return number < std::numeric_limits<int>::max() ? number + 1 : 1; }

/// The GUID names a folder whose files are sent and then deleted, so nothing else may pass for one.
bool IsGuid(std::string_view text) {
  // The permitted characters include no slash or dot, so the text stays a single folder name below
  // "Items/".
  return text.size() == 36 && text.find_first_not_of("0123456789abcdef-") == text.npos;
}

void CreateDirectoryIfNeeded(const std::string& path) {
  FileAccess::Check("CreateDirectory", path, Files::CreateFolder(path));
}

template <class T>
std::vector<T> First(const std::vector<T>& list, int count) {
  // The count is capped at the list's size, since an iterator past the end would be undefined: 100
  // asked of 3 gives 3.
  return {list.begin(), list.begin() + std::min<std::ptrdiff_t>(count, std::ssize(list))};
}

struct LoadedEvents {
  EventQueueManager::Batch items;
  Names missing;
};

// May run on a worker thread, so it uses only its arguments. Files that cannot be read are
// reported by name, for the main thread to take off its list.
LoadedEvents LoadEvents(const std::string& folder, const std::vector<std::string>& filesNames) {
  LoadedEvents loaded;
  for (const std::string& name : filesNames) {
    if (auto text = Files::Read(folder + name)) {
      loaded.items.push_back({name, std::move(text.value)});
    } else {
      loaded.missing.insert(name);
    }
  }
  return loaded;
}

/// A file that stays is listed and sent again, and the service ignores what it already has.
void DeleteItems(const std::string& folder, const Names& fileNames) {
  for (const std::string& name : fileNames) Files::Delete(folder + name);
}

}  // namespace

// A null value can come from the text "null" or from text that is not JSON, so the log looks at
// the text again to tell them apart. Callers get an object in every case.
Json QueueItem::CreateObject() const {
  Json object = ParseJson(dataString);
  if (object.is_object()) return object;
  if (dataString.empty()) {
    Log::Error("stringData is null or empty filePath[{}]", fileName);
  } else if (!object.is_null()) {
    Log::Error("result type is wrong! stringData[{}] type[{}]", dataString, object.type_name());
  } else if (Text::Trim(dataString) == "null") {
    Log::Error("result is null! stringData[{}]", dataString);
  } else {
    Log::Error("Failed to create object from stringData[{}] exception[not JSON]", dataString);
  }
  return Json::object();
}

// The order matters: LoadState needs the base folder and sets the items folder, the listing reads
// that folder, and SkipWaitingNumbers compares the loaded counter with the listed names.
void EventQueueManager::Init() {
  _baseFolder = AnalyticsFiles::PathOf(Keys::BASE_DIRECTORY);
  CreateDirectoryIfNeeded(_baseFolder);
  LoadState();
  LoadEventFilesNames();
  SkipWaitingNumbers();
}

void EventQueueManager::LoadState() {
  _globalState = AnalyticsFiles::TryLoadRecord<QueueGlobalState>(Keys::GLOBAL_STATE).value_or(QueueGlobalState());
  // A first run has an empty GUID, which fails the check too. The new one is saved at once, so
  // that the next run finds the same items folder.
  if (!IsGuid(_globalState.configGuid)) {
    _globalState.configGuid = Hashes::NewGuid();
    AnalyticsFiles::Save(Keys::GLOBAL_STATE, ToJson(_globalState));
  }
  _itemsFolder = _baseFolder + "Items/" + _globalState.configGuid + "/";
  CreateDirectoryIfNeeded(_itemsFolder);
  const std::optional<std::string> counter = AnalyticsFiles::TryLoad(GetGameStateKey());
  const std::optional<int> nextEventId = EventCounter::Read(counter.value_or(""));
  // Warns only when there is a record that cannot be read. No record at all is normal on a first
  // run, and both cases start from 1 until the waiting files are looked at.
  if (counter && !nextEventId) {
    Log::Warning("Analytics: the event counter cannot be read; it goes on above the waiting events");
  }
  _gameState.nextEventId = nextEventId.value_or(QueueGameState().nextEventId);
}

void EventQueueManager::LoadEventFilesNames() {
  auto listing = Files::List(_itemsFolder);
  if (!listing) Log::Error("LoadFilesNames: Failed! Exception[{}]", listing.error);

  std::vector<std::pair<int, std::string>> numbered;
  // The move is only a cast at this point: NumberOf has read the name before the pair takes it
  // over.
  for (std::string& name : listing.value) numbered.emplace_back(NumberOf(name), std::move(name));
  // Sorts by number, because as text "12_10" would come before "12_9". Equal numbers are ordered
  // by name.
  std::sort(numbered.begin(), numbered.end());
  _eventfilesNames.clear();
  for (auto& [number, name] : numbered) _eventfilesNames.push_back(std::move(name));
}

/// A counter that was lost, or could not be stored, must not give out the name of an event that still waits.
void EventQueueManager::SkipWaitingNumbers() {
  // Searches from the highest number down for a name this game would give itself. Names with
  // another game's id or a different form do not match and are passed over.
  const auto newest = std::find_if(_eventfilesNames.rbegin(), _eventfilesNames.rend(),
                                   [](const std::string& name) { return name == GetEventDataKey(NumberOf(name)); });
  if (newest == _eventfilesNames.rend()) return;
  // For game 12, a stored counter of 5 and a waiting file "12_9" give 10, while a stored 15 stays
  // 15. Reusing 9 would write over the waiting event.
  _gameState.nextEventId = std::max(_gameState.nextEventId, NumberAfter(NumberOf(*newest)));
}

int EventQueueManager::GetNextEventID() {
  const int id = _gameState.nextEventId;
  _gameState.nextEventId = NumberAfter(id);
  // Stored before the number is used, so if the app ends right after this, a number is skipped
  // instead of given out twice.
  SaveGameState();
  return id;
}

void EventQueueManager::SaveGameState() const {
  AnalyticsFiles::Overwrite(GetGameStateKey(), EventCounter::Write(_gameState.nextEventId));
}

void EventQueueManager::AddItemToQueue(const EventDataBase& eventData) {
  // Counts only the listed files, not the events in memory. The time of the last event is not
  // updated for a dropped one either.
  if (_eventfilesNames.size() >= kMostListedFiles) return;
  AddItemImplement(eventData);
  // After a pause the system may end the app before a worker gets its turn.
  UpdateLastEventTime(eventData.timestamp, eventData.type == EventType::GamePause);
}

void EventQueueManager::AddItemImplement(const EventDataBase& eventData) {
  _queueItems.push_back({GetEventDataKey(eventData.id), JsonText(eventData.GetRequestObject())});
  const QueueItem& item = _queueItems.back();
  // The event is already in memory, so after a failed write it can still be sent during this run,
  // but it will not outlast it.
  if (const Files::Outcome written = Files::Write(_itemsFolder + item.fileName, item.dataString); !written) {
    Log::Error("Failed! _itemsFolder[{}] Exception[{}]", _itemsFolder, written.error);
  }
  if (ShouldLogAnalytics()) {
    Log::Info("Analytics: Added event to batch: id[{}] type[{}] data[{}]", eventData.id, EnumName(eventData.type),
              item.dataString);
  }
}

void EventQueueManager::UpdateLastEventTime(std::int64_t eventTime, bool forceMainThread) {
  // Limits the writes to about one a second: of events at 5000, 5400 and 6000, the one at 5400 is
  // not written. A pause is written whatever the gap.
  if (!forceMainThread && eventTime - _lastEventUpdateTime < kMillisecondsBetweenTimeWrites) return;
  _lastEventUpdateTime = eventTime;
  if (forceMainThread) return AnalyticsFiles::Save(Keys::LAST_EVENT_TIME, std::to_string(eventTime));
  AnalyticsFiles::SaveInBackground(Keys::LAST_EVENT_TIME, std::to_string(eventTime));
}

std::int64_t EventQueueManager::GetLastEventTimestamp() const {
  const std::optional<std::string> content = AnalyticsFiles::TryLoad(Keys::LAST_EVENT_TIME);
  if (!content) return 0;
  const std::optional<std::int64_t> time = Text::ToInt64(*content);
  // Text that is not a number is logged and then gives 0, the same as a missing file.
  if (!time) Log::Error("Can't parse content[{}]", *content);
  return time.value_or(0);
}

Routine EventQueueManager::LoadNextBatch(bool shouldLoadEventsOnMainThread, int maxEvents, int applicationPauseCount,
                                         std::function<void(Batch)> useItems) {
  Batch batch;
  if (!_eventfilesNames.empty()) {
    const auto read = [folder = _itemsFolder, names = First(_eventfilesNames, maxEvents)] {
      return LoadEvents(folder, names);
    };
    // Shared with the callbacks, so that they never write to a variable of a routine that has
    // ended. The optional tells "not read yet" from "read, but no events".
    const auto loaded = std::make_shared<std::optional<LoadedEvents>>();
    if (shouldLoadEventsOnMainThread) {
      *loaded = read();
    } else {
      Background::Run(
          Object::Forever(), read, [loaded](LoadedEvents events) { *loaded = std::move(events); },
          [loaded](const std::string& problem) {
            // The empty result below ends the wait, which would otherwise go on at every frame. It
            // names no file as missing, so all of them stay listed for another try.
            Log::Error("Analytics: LoadNextBatch: {}", problem);
            *loaded = LoadedEvents{};
          });
      while (!*loaded) co_await NextFrame();
      // Only this path gives up control, so only here can the count have changed. Leaving before
      // the lists are touched keeps every event waiting.
      if (AppLifecycleListener::ApplicationPauseCounter() != applicationPauseCount) {
        Log::Info("Analytics(Stopping): Queue: ApplicationPause Count is different. stopping process.");
        co_return useItems({});
      }
    }
    // Unreadable files leave the list but not the folder, so the next listing brings them back.
    // With 7, 8 and 9 listed, a limit of 2 and 7 unreadable, the batch is 8 alone, and 8 and 9
    // stay listed.
    std::erase_if(_eventfilesNames, [&](const std::string& name) { return (*loaded)->missing.contains(name); });
    batch = std::move((*loaded)->items);
    if (batch.empty()) Log::Error("Analytics: LoadNextBatch: Failed to get events from files!");
  }

  const bool isFromFiles = !batch.empty();
  // Also reached when files were listed but none could be read, so events in memory are not held
  // up by them.
  if (!isFromFiles) batch = First(_queueItems, maxEvents);
  if (!batch.empty() && ShouldLogAnalytics()) {
    Log::Info("Analytics: LoadNextBatch: Got {} events from {}", batch.size(), isFromFiles ? "Files" : "RAM");
  }
  useItems(std::move(batch));
}

void EventQueueManager::DeleteEventItems(const Batch& items) {
  // Waiting files are what SkipWaitingNumbers restores a lost counter from, so the counter is
  // stored again before they go.
  SaveGameState();
  Names names;
  for (const QueueItem& item : items) names.insert(item.fileName);
  // Both lists are searched, since an event queued in this run is also in the listed files once
  // they have been listed again. Left in one of them, it would be sent twice.
  std::erase_if(_eventfilesNames, [&](const std::string& name) { return names.contains(name); });
  std::erase_if(_queueItems, [&](const QueueItem& item) { return names.contains(item.fileName); });
  // The names are moved out here, so this must stay after both erasures. The items folder is
  // copied, as a later Init may change it.
  Background::Run([folder = _itemsFolder, names = std::move(names)] { DeleteItems(folder, names); });
}

void EventQueueManager::DeleteAllData() {
  FileAccess::Check("DeleteAllData", _baseFolder, Files::DeleteFolder(_baseFolder));
  // Events left in memory would otherwise still be sent, now under the new GUID.
  _queueItems.clear();
  Init();
  // Init only reads the counter, so it is stored here without waiting for the next event.
  SaveGameState();
}

// Reads every listed file on the calling thread. An event that is both listed and in memory
// appears in both sections.
std::string EventQueueManager::GetLog() const {
  std::vector<std::string> lines{AnalyticsFiles::Indented(ToJson(_globalState)),
                                 AnalyticsFiles::Indented(ToJson(_gameState)), "Event In Files - Start"};
  for (const std::string& name : _eventfilesNames) {
    if (const auto text = FileAccess::Read("ReadAllText", _itemsFolder + name)) lines.push_back(*text);
  }
  lines.insert(lines.end(), {"Event In Files - End", "Event In RAM - Start"});
  for (const QueueItem& item : _queueItems) lines.push_back(item.fileName + " ||| " + item.dataString);
  lines.push_back("Event In RAM - End");
  return Text::Join(lines, "\n");
}

}  // namespace zumi
