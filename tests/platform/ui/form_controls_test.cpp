/*
 * Uses text fields and a dropdown as a person would, with taps, typed keys, pastes and composed
 * text, and compares what a field stores with what it shows. The two differ for a password, which
 * shows dots, and during composition, when unfinished text is shown but not yet stored. Keys and
 * pastes handed straight to the input are followed by a step, since the field takes them up in a
 * frame.
 */
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;

// Cover comes after Covered at the same place and so lies on top of it, which the Tab test relies
// on. The order of the fields is also the order in which Tab visits them.
Ref<Node> BuildForm() {
  return Build(R"(
    Canvas: {}
    children:
      - {use: ZumiCore/Kit/InputField, name: Mail, rect: {at: [0, 600]}}
      - {use: ZumiCore/Kit/InputField, name: Password, rect: {at: [0, 400]}, InputField: {password: true, characterLimit: 8}}
      - {use: ZumiCore/Kit/InputField, name: Covered, rect: {at: [0, 200]}}
      - {name: Cover, rect: {at: [0, 200]}, Image: {}}
      - {use: ZumiCore/Kit/TextArea, name: Message, rect: {at: [0, -100]}}
      - {use: ZumiCore/Kit/Dropdown, name: Topic, rect: {at: [0, -800]}, Dropdown: {options: [Praise, Problem, Other]}}
  )");
}

// The name must be that of a node with an input field.
InputField& Field(Player& app, std::string_view name) { return *app.Get(name).GetComponent<InputField>(); }

TEST(InputField, EditsByCharacterAtTheCaret) {
  RunEngine([](Player& app) {
    BuildForm();
    // No field has the focus yet, so this text must go nowhere.
    app.Type("lost");
    app.Tap("Mail");
    EXPECT_EQ(Field(app, "Mail").Text(), "");

    namespace Key = Input::Key;
    // Pairs the keys pressed with the text they should leave. In the second case "ac" becomes
    // "abc" after one step left, the second step right has nowhere to go, and d lands at the end.
    // In the third, Backspace at the start and Delete at the end do nothing, and only the Delete
    // after Home removes a letter. Invisible characters are dropped, except where they hold an
    // emoji together.
    const std::vector<std::pair<std::u32string, std::string>> cases{
        {U"aé日\b", "aé"},
        {{'a', 'c', Key::kLeft, 'b', Key::kRight, Key::kRight, 'd'}, "abcd"},
        {{'a', 'b', Key::kHome, Key::kBackspace, Key::kDelete, Key::kEnd, Key::kDelete, 'c'}, "bc"},
        {U"\u200Ba\u200Bb\u00AD\u200E\u202E\u2060", "ab"},
        {U"\uFE0F🧁\u200D👩\u200D🍳❤\uFE0F", "🧁\u200D👩\u200D🍳❤\uFE0F"},
        {U"🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F",
         "🏴\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"},
        // An emoji of several characters, and a letter with its mark, go as one.
        {U"a👩\u200D🍳\b", "a"},
        {U"a❤\uFE0Fb\b\b", "a"},
        {{'a', U'👩', 0x200D, U'🍳', 'b', Key::kLeft, Key::kLeft, 'c', Key::kRight, Key::kBackspace}, "acb"},
        {{'e', 0x301, 'f', Key::kHome, Key::kRight, 'x', Key::kDelete}, "e\u0301x"},
        {U"<b>x</b>", "<b>x</b>"},
    };
    for (const auto& [keys, expected] : cases) {
      // Clearing the text leaves the focus where it is, so the field is tapped only once for all
      // cases.
      Field(app, "Mail").SetText("");
      for (char32_t key : keys) Input::PressKey(key);
      app.Step(0.1);
      EXPECT_EQ(Field(app, "Mail").Text(), expected);
      EXPECT_EQ(app.TextOf("Mail/Text"), expected);
    }

    // A tap at the left edge puts the caret before the first character of the text left by the
    // last case.
    app.TapAt(app.Get("Mail/Text").WorldBounds().At({0, 0.5f}));
    app.Type("!");
    EXPECT_EQ(Field(app, "Mail").Text(), "!<b>x</b>");
  });
}

TEST(InputField, TabSkipsCoveredFieldsAndAPasswordIsNeverShown) {
  RunEngine([](Player& app) {
    BuildForm();
    std::vector<std::string> changes;
    Field(app, "Password").OnValueChanged.Subscribe(Object::Forever(), [&](auto& text) { changes.push_back(text); });
    app.Tap("Mail");
    // The first Tab leads to the password and the second passes over the covered field to the
    // message, where a line break is text. The third leads round to the first field again, where x
    // is added at the end.
    app.Type("a@b.c\tsecret-too-long\tone\ntwo\tx");
    app.Step(0.1);

    EXPECT_EQ(Field(app, "Mail").Text(), "a@b.cx");
    // The limit of eight cuts the word short, and the whole burst is reported as a single change.
    EXPECT_THAT(changes, ElementsAre("secret-t"));
    EXPECT_EQ(app.TextOf("Password/Text"), "••••••••");
    EXPECT_EQ(Field(app, "Message").Text(), "one\ntwo");
    EXPECT_TRUE(app.Get("Covered/Placeholder").GetComponent<Label>()->IsEnabled());
    EXPECT_FALSE(app.Get("Mail/Placeholder").GetComponent<Label>()->IsEnabled());

    // A tap beside all fields gives up the focus, and with it the caret and the request for text
    // input.
    app.TapAt({5, 5});
    EXPECT_FALSE(app.Find("Caret"));
    EXPECT_FALSE(Input::TextRequest());
  });
}

TEST(InputField, TakesPastedAndComposedTextAndKeepsTheCaretInView) {
  RunEngine([](Player& app) {
    BuildForm();
    // Long enough to push the caret past the edge of either field, unless the text slides or
    // scrolls.
    const std::string tail(400, 'w');
    // The same paste is cleaned to suit each field: both drop the tab, the single line drops the
    // break as well, and the text area keeps it as a plain "\n".
    for (const auto& [name, expected] : {std::pair("Mail", "ab"), std::pair("Message", "a\nb")}) {
      app.Tap(name);
      Input::Paste("a\t\r\nb" + tail);
      Input::Compose("に");
      app.Step(0.1);
      EXPECT_EQ(Field(app, name).Text(), expected + tail);
      EXPECT_EQ(app.TextOf(name + std::string("/Text")), expected + tail + "に");

      // The finished character takes the place of the one being composed.
      app.Type("日");
      EXPECT_EQ(app.TextOf(name + std::string("/Text")), expected + tail + "日");
      EXPECT_TRUE(app.Get(name).WorldBounds().Contains(Input::TextRequest().value().Center()));
    }

    // A paste that would pass the limit is refused whole, also where some of it would still fit.
    app.Tap("Password");
    // Nine characters are refused, four fit, five more would make nine and are refused, and the
    // last four make exactly eight.
    for (const char* paste : {"abcdefghi", "1234", "56789", "5678"}) Input::Paste(paste);
    app.Step(0.1);
    EXPECT_EQ(Field(app, "Password").Text(), "12345678");

    // A paste keeps what typing the same characters keeps, and the limit counts only that.
    Field(app, "Password").SetText("");
    // Twelve characters, of which the four invisible ones are dropped before the limit of eight is
    // applied.
    Input::Paste("\u200B\u200D1234\u00AD5678\u2060");
    app.Step(0.1);
    EXPECT_EQ(Field(app, "Password").Text(), "12345678");
    app.Tap("Mail");
    for (const std::string text :
         {"\u200D\u200Ba\u200Bb\u00AD\u200E\u202E\u2060", "\uFE0F🧁\u200D👩\u200D🍳❤\uFE0F\x01"}) {
      std::vector<std::string> kept;
      // Types the text first and then pastes it into the emptied field, so that the first result
      // is the measure for the second.
      for (const auto give : {Input::Type, Input::Paste}) {
        Field(app, "Mail").SetText("");
        give(text);
        app.Step(0.1);
        kept.push_back(Field(app, "Mail").Text());
      }
      EXPECT_EQ(kept.at(1), kept.at(0)) << text;
    }
  });
}

TEST(InputField, HebrewGrowsToTheLeftAndItsNumbersToTheRight) {
  RunEngine([](Player& app) {
    BuildForm();
    Field(app, "Mail").SetText("ab אב 12 ג cd");
    const Label& label = *app.Get("Mail/Text").GetComponent<Label>();
    // Positions of the letters and digits in the text as typed, without the spaces.
    std::vector<int> letters{0, 1, 3, 4, 6, 7, 9, 11, 12};
    std::ranges::stable_sort(letters, {}, [&](int index) { return label.CaretBefore(index).x; });
    // From left to right: the Hebrew part runs backwards, from ג at 9 to א at 3, but the digits at
    // 6 and 7 within it keep their order.
    EXPECT_THAT(letters, ElementsAre(0, 1, 9, 6, 7, 4, 3, 11, 12));

    // Typed to the end of a field too narrow for it, the last word shows beside the caret, on whichever side it stands.
    for (const auto& [typed, endsOnTheLeft] :
         {std::pair("אבגדה הוזח טיכל מנסע פצקר שת 12", true), std::pair("abcde fghij klmno pqrst uvw אב", false)}) {
      Field(app, "Mail").SetText("");
      app.Tap("Mail");
      app.Type(typed);
      const Node& text = app.Get("Mail/Text");
      const Rect view = text.LocalRect();
      const std::vector<Label::ShownLine> lines = label.ShownLines();
      ASSERT_EQ(lines.size(), 1u);
      // If the line fitted into the field, the checks below would hold without any sliding.
      ASSERT_GT(lines[0].right - lines[0].left, view.width) << typed;
      // The line is measured within the text node, so the distance by which the field has moved
      // that node has to be added.
      const float slide = text.AnchoredPosition().x;
      if (endsOnTheLeft) EXPECT_GE(lines[0].left + slide, view.x - 1) << typed;
      if (!endsOnTheLeft) EXPECT_LE(lines[0].right + slide, view.Max().x + 1) << typed;
    }
  });
}

TEST(Dropdown, OpensOnScreenAndReportsOnlyChanges) {
  RunEngine([](Player& app) {
    BuildForm();
    Dropdown& dropdown = app.Get<Dropdown>();
    std::vector<int> changes;
    dropdown.OnValueChanged.Subscribe(Object::Forever(), [&](int value) { changes.push_back(value); });

    app.Tap("Topic");
    app.TapAt(CenterOf(app.Get("Option1")));  // As the second tap of a double tap, before the list was all there.
    EXPECT_TRUE(dropdown.IsOpen());
    app.Step(0.3);
    // A tap outside only closes the list. It is used up by that and does not reach the field below
    // it, and the value stays at -1, with nothing chosen.
    app.TapAt(CenterOf(app.Get("Mail")));
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_FALSE(Field(app, "Mail").IsFocused());
    EXPECT_EQ(dropdown.Value(), -1);

    // The third round picks the option that is already chosen, so it is not reported, and only 0
    // and 2 arrive.
    for (const char* option : {"Option0", "Option2", "Option2"}) {
      app.Tap("Topic");
      app.Tap(option);
    }
    EXPECT_THAT(changes, ElementsAre(0, 2));
    EXPECT_EQ(dropdown.Caption()->Text(), "Other");
    EXPECT_FALSE(app.Find("Option0"));
  });
}

}  // namespace
}  // namespace zumi
