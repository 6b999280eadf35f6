/*
 * Changes an input at random for the fuzzer. Objects and arrays are parsed, changed value by value
 * and written out again, while other input is changed as raw bytes. A string inside a document may
 * go back through the same entry point, so JSON stored as text within JSON is changed as JSON too.
 */
#include "fuzz/mutate.h"

#include <nlohmann/json.hpp>

#include "platform/core/json.h"

namespace zumi::fuzz {
namespace {

const Json kAwkwardValues = Json::parse(R"([
  null, true, [], {}, [null], [[]], [{}], 0, 1, -1, 2, 0.5, 1e38, -1e300, 101, 65536, 2147483647, -2147483648,
  9223372036854775807, -9223372036854775808, 18446744073709551615,
  "", " ", "0", "1", "-1", "nan", "2147483647", "9223372036854775807", "{}", "{0}{1}", "\u0000", "../../x", "#",
  "file:///etc/passwd", "http://", "http://cloud.localhost/privacy", "<size=99999>x", "<color=#", "~<b>~שלום"])");

constexpr std::string_view kAwkwardTexts[] = {"~",      "<",      ">",  "</b>", "<color=",  "\n", " ", ".",
                                              "?",      "=",      "%",  "(",    "\"",       "{",  "א", "لا",
                                              "\u05B8", "\u200F", "🧁", "\xFF", "\xE2\x80", "12"};

// Lists the value itself and then all below it: `{"a":[1,2]}` gives four. The pointers hold just
// until the tree changes, so each change collects anew.
void Collect(Json& value, std::vector<Json*>& all) {
  all.push_back(&value);
  if (!value.is_structured()) return;
  for (Json& child : value) Collect(child, all);
}

std::string MutateText(std::string text, Dice& dice) {
  // The position may be the end of the text, where an insertion or a replacement appends.
  const std::size_t at = dice.Below(text.size() + 1);
  switch (dice.Below(4)) {
    case 0:
      return text.insert(at, dice.Pick(kAwkwardTexts));
    case 1:
      return text.erase(at, 1 + dice.Below(dice.Chance(0.2f) ? text.size() : 4));
    case 2:
      return text.insert(at, text.substr(dice.Below(text.size()), 1 + dice.Below(200)));
    default:
      return text.replace(at, 1, 1, static_cast<char>(dice.Below(256)));
  }
}

void MutateValue(Json& root, Dice& dice) {
  std::vector<Json*> all;
  Collect(root, all);
  Json& value = *dice.Pick(all);
  if (value.is_string() && dice.Chance(0.6f)) {
    value = Mutate(value, dice);
  } else if (value.is_structured() && !value.empty() && dice.Chance(0.7f)) {
    const auto member = std::next(value.begin(), dice.Below(value.size()));
    // The member is copied before `push_back`, which may move the array's storage. Objects always
    // lose a member here, arrays lose or repeat one.
    value.is_array() && dice.Chance(0.5f) ? value.push_back(Json(*member)) : void(value.erase(member));
  } else {
    value = Json(dice.Chance(0.8f) ? dice.Pick(kAwkwardValues) : *dice.Pick(all));
  }
}

}  // namespace

// A document of 2500 bytes takes one to three changes, one below 1000 bytes exactly one. About 3
// in 100 documents are changed as text, so the parser also gets JSON that may be broken.
std::string Mutate(const std::string& input, Dice& dice) {
  Json json = ParseJson(input);
  if (!json.is_structured() || dice.Chance(0.03f)) return MutateText(input, dice);
  // A large document takes several changes, or most runs would touch nothing that matters.
  for (int changes = 1 + dice.Below(1 + input.size() / 1000); changes > 0; --changes) MutateValue(json, dice);
  return JsonText(json);
}

}  // namespace zumi::fuzz
