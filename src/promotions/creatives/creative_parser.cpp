/*
 * Turns the JSON text of a service reply into creative models. The outer reply is read first, and
 * its base data and pop-up cap go straight to `CreativeManager::Instance`, which therefore has to
 * exist by then. Each item's type name then picks the record that its own nested JSON text is read
 * as. An item that gives no record is left out without failing the others. In the editor, a
 * preference adds a log of the outcome.
 */
#include "promotions/creatives/creative_parser.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "cloud/client/zumi_cloud_manager.h"
#include "platform/core/log.h"
#include "platform/device/application.h"
#include "promotions/creatives/creative_manager.h"
#include "promotions/creatives/cross_promotion_data.h"
#include "shell/utils/text.h"

namespace zumi {
namespace {

using namespace Creative;
using RecordPtr = std::shared_ptr<CreativeDataSimpleBase>;

template <class Record>
RecordPtr Read(const std::string& json) {
  std::optional<Record> record = Utils::TryLoadSerializableClassFromString<Record>(json);
  // The concrete record stays behind the base pointer, which is what lets `CreativeModel::DataAs`
  // find its kind again.
  return record ? std::make_shared<Record>(std::move(*record)) : nullptr;
}

RecordPtr ReadRecord(CreativeType type, const std::string& json) {
  switch (type) {
    case CreativeType::CrossPromotion:
      return Read<CrossPromotionData>(json);
    case CreativeType::RateUs:
      return Read<RateUsData>(json);
    case CreativeType::LibraryScene:
      return Read<LibrarySceneData>(json);
    case CreativeType::BundleCrossPromotion:
      return Read<BundleCrossPromotionData>(json);
    case CreativeType::CustomUrl:
      return Read<CustomUrlData>(json);
    case CreativeType::None:
      Log::Error("Bad CreativeType!");
      return nullptr;
    default:
      Log::Error("No case found for creativeType[{}]", EnumName(type));
      return nullptr;
  }
}

std::string LocalDate(std::time_t unixSeconds) {
  std::tm date{};
  char text[40] = "";
  // If the time cannot be converted, the text stays empty.
  if (localtime_r(&unixSeconds, &date)) std::strftime(text, sizeof text, "%d/%m/%Y %I:%M:%S", &date);
  return text;
}

void LogSummary(const CreativeModels& models, int maxAutoPopsAmount, const std::string& records) {
  std::string ids;
  // With no models this stays 0, and the log shows the start of the Unix epoch in local time.
  std::int64_t newest = 0;
  for (const CreativeModelPtr& model : models) {
    ids += fmt::format("{}{}", ids.empty() ? "" : ", ", model->id);
    newest = std::max(newest, model->timestamp);
  }
  Log::Info("Creatives ids[{}] newest[{}] maxAutoPopsAmount[{}]{}", ids, LocalDate(newest), maxAutoPopsAmount, records);
}

}  // namespace

std::optional<CreativeModels> CreativeParser::Parse(const std::string& dataString) {
  const auto reply = Utils::TryLoadSerializableClassFromString<CreativeResponseData>(dataString);
  if (!reply) return std::nullopt;
  // A reply with an empty `dateModified` leaves the manager's present base data alone. The cap
  // below is replaced by every reply that can be read, and a cap of 0 makes `CanAutoPop` false.
  if (!reply->baseData.dateModified.empty()) CreativeManager::Instance->SetBaseData(reply->baseData);
  CreativeManager::Instance->MaxAutoPopsAmount = reply->maxAutoPopsAmount;

  const bool shouldLog =
      Application::IsEditor() && Preferences::GetInt("ZumiCore_Editor_Analytics_ShouldLogCreativeInfo") == 1;
  std::string records;
  CreativeModels models;
  for (const std::optional<CreativeDataItem>& item : reply->list) {
    if (!item) {
      Log::Error("creativeDataItem is null!");
      continue;
    }
    // A name that matches no type becomes None, for which `ReadRecord` logs an error and gives
    // null, so the item is skipped below.
    const CreativeType type = Utils::GetEnumFromString(item->type, CreativeType::None);
    RecordPtr record = ReadRecord(type, item->data);
    if (!record) continue;
    models.push_back(std::make_shared<CreativeModel>(reply->sceneName, type, std::move(record)));
    if (shouldLog) records += fmt::format("\n{}: {}", EnumName(type), ParseJson(item->data).dump(2));
  }
  if (shouldLog) LogSummary(models, reply->maxAutoPopsAmount, records);
  // May be empty: a reply that was read but had no usable item is told apart from unreadable text,
  // which gives nullopt.
  return models;
}

std::string Creative_TEMP_TEST_DATA::Get() {
  const std::string sample = Resources::LoadText("ZumiCore/Creative/SampleReply").value();
  Json reply = Json::parse(Text::Replace(sample, "{host}", ZumiCloudManager::Instance->GetHost()));
  // `CreativeDataItem::data` is JSON text held inside JSON, so each item's data is made a string
  // before the whole reply is.
  for (Json& item : reply["list"]) item["data"] = JsonText(item["data"]);
  return JsonText(reply);
}

}  // namespace zumi
