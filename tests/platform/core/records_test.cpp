#include <gmock/gmock.h>

#include "platform/core/json.h"

namespace zumi {
namespace {

enum class Size { Small, Large = 4 };
DESCRIBE_ENUM(Size, Small, Large)

struct Named {
  std::string name = "plain";
  DESCRIBE_RECORD(Named, (), name)
};

struct Order : Named {
  Size size = Size::Small;
  std::vector<int> counts;
  float price = 0.1f;
  std::optional<Named> gift;
  DESCRIBE_RECORD(Order, (Named), size, counts, price, gift)
};

TEST(Records, WriteTheirFieldsInOrderWithTheBaseFirst) {
  Order order;
  order.size = Size::Large;
  order.counts = {1, 2};
  EXPECT_EQ(ToJson(order), R"({"name":"plain","size":4,"counts":[1,2],"price":0.1,"gift":null})");
}

TEST(Records, SkipWhatDoesNotFitInJsonFromOutside) {
  const auto order = FromJson<Order>(R"({"name":[1],"size":"Large","counts":["7",2.9,1e40],"x":1,"gift":{"name":5}})");
  ASSERT_TRUE(order);
  EXPECT_EQ(ToJson(*order), R"({"name":"plain","size":4,"counts":[7,2,0],"price":0.1,"gift":{"name":"5"}})");

  for (const std::string& text : {std::string("{"), std::string("[1]"), "{\"gift\":" + std::string(100000, '[')}) {
    EXPECT_FALSE(FromJson<Order>(text));
  }
}

TEST(Records, NameTheFileAndLineOfAMistakeInContent) {
  const std::pair<const char*, const char*> kCases[] = {
      {"name: a\ncolour: red", "order.yaml:2: there is no field [colour]"},
      {"size: Huge", "order.yaml:1: [Huge] is not one of Small, Large"},
      {"counts:\n  - 1\n  - two", "order.yaml:3: [two] is not a whole number"},
      {"name: a\nname: b", "order.yaml:2: [name] is given twice"},
      {"name: a\ncounts: [1", "order.yaml:"},
  };
  for (const auto& mistake : kCases) {
    EXPECT_THAT([&] { ReadAs<Order>(Data::FromYaml(mistake.first, "order.yaml")); },
                testing::ThrowsMessage<ContentError>(testing::StartsWith(mistake.second)));
  }
}

}  // namespace
}  // namespace zumi
