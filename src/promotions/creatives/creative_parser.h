#pragma once

#include "promotions/creatives/creative_model.h"

namespace zumi {

struct CreativeDataItem {
  std::string type;  ///< The name of a `CreativeType`.
  std::string data;  ///< The JSON text of that type's record.
  DESCRIBE_RECORD(CreativeDataItem, (), type, data)
};

struct CreativeResponseData {
  std::string sceneName;
  std::vector<std::optional<CreativeDataItem>> list;
  CreativeBaseData baseData;
  int maxAutoPopsAmount = 0;
  DESCRIBE_RECORD(CreativeResponseData, (), sceneName, list, baseData, maxAutoPopsAmount)
};

namespace CreativeParser {

/// Reads a reply's creatives, leaving out those that it cannot, and hands the reply's texts and cap to the manager.
/// Gives nothing for a text that is no such reply.
std::optional<CreativeModels> Parse(const std::string& dataString);

}  // namespace CreativeParser

namespace Creative_TEMP_TEST_DATA {

/// A reply for trying the screens: two rate-us creatives and two cross-promotions, with the local service's pictures.
std::string Get();

}  // namespace Creative_TEMP_TEST_DATA

}  // namespace zumi
