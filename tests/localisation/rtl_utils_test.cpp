/*
 * Checks the conversion of text from logical order, as it is typed, to the order in which a label
 * draws it from left to right. GetRTLText is tried first on plain strings and then with a label,
 * whose width decides the line breaks. The later tests go through an input field and SetRTLText to
 * check the side that the text is aligned to. InHebrew encodes both the input and the expected
 * result, so the tables can be read in Latin letters.
 */
#include "localisation/rtl_utils.h"

#include "localisation/localization_manager.h"
#include "platform/core/text.h"
#include "platform/scene/template.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "support/harness.h"

namespace zumi {
namespace {

using RTLUtils::GetRTLText;
using RTLUtils::RTLData;

/// Editors reorder Hebrew on screen, so here a capital stands for a Hebrew letter and a small letter for itself.
std::string InHebrew(std::string_view text) {
  // Decoding comes first because the shift works on whole characters: C is two places after A and
  // becomes U+05D2. The 26 capitals stay within the Hebrew letters, as Z lands on U+05E9. Tags are
  // written in small letters, so they pass through unchanged.
  std::u32string characters = Text::DecodeUtf8(text);
  for (char32_t& c : characters) c = c >= 'A' && c <= 'Z' ? U'\u05D0' + (c - 'A') : c;
  return Text::EncodeUtf8(characters);
}

TEST(RightToLeft, PutsTextIntoDisplayOrder) {
  // The first letter sets the direction of a line and digits do not count, so 12:30 ABC runs from
  // the right. Numbers keep their own order within reversed words. If both directions are forced,
  // right to left wins. A tag is recognised between tildes; a pair that spans a line break is
  // closed and opened again on each line, while an unfinished marker stays as plain text.
  const struct {
    std::string_view logical, shown;
    RTLData settings;
  } cases[] = {
      {"", ""},
      {"2 cakes (big), 1 pie!", "2 cakes (big), 1 pie!"},
      {"ABC", "CBA"},
      {"ABC 2020", "2020 CBA"},
      {"12:30 ABC", "CBA 12:30"},
      {"AB zumi cupcakes 2, CD?", "?DC ,zumi cupcakes 2 BA"},
      {"AB игра é CD", "DC игра é BA"},
      {"AB m² CD", "DC m² BA"},
      {"see AB, CD! now", "see DC ,BA! now"},
      {"see AB 12 CD.", "see DC 12 BA."},
      {"AB\nCD ef\n\nG", "BA\nef DC\n\nG"},
      {"AB 🧁 𐐀𐐁 CD", "DC 𐐀𐐁 🧁 BA"},
      {"ab CD", "DC ab", {.forceRTL = true, .forceLTR = true}},
      {"AB cd!", "BA cd!", {.forceLTR = true}},
      // Brackets
      {"AB (CD) [ef 1] {G}", "{G} [ef 1] (DC) BA"},
      {"see (AB CD)", "see (DC BA)"},
      // Tags
      {"a ~<b>~big~</b>~ cake", "a <b>big</b> cake"},
      {"~<b>~ABC~</b>~", "<b>CBA</b>"},
      {"~<b>~AB~</b>~ CD", "DC <b>BA</b>"},
      {"~<b>~AB 12~</b>~", "<b>12 BA</b>"},
      {"A ~<b>~B ~<i>~C~</i>~~</b>~ D", "D <b><i>C</i> B</b> A"},
      {"~<color=red>~A~</color>~ ~<color=blue>~B~</color>~", "<color=blue>B</color> <color=red>A</color>"},
      {"A x ~<b>~y~</b>~ z", "x <b>y</b> z A"},
      {"A ~<b>~B\nC~</b>~ D", "<b>B</b> A\nD <b>C</b>"},
      {"AB ~<b>~CD", "DC<b> BA"},
      {"~<b>~a~</i>~", "<b>a</i>"},
      {"~<b>~a ~<i", "<b>a ~<i"},
      {"a ~<~ ~<b>~", "a ~<~ ~<b>~"},
  };
  for (const auto& [logical, shown, settings] : cases) {
    EXPECT_EQ(GetRTLText(InHebrew(logical), settings), InHebrew(shown)) << logical;
  }
}

TEST(RightToLeft, WrapsBeforeReversing) {
  RunEngine([](Player&) {
    const Ref<Label> label = Build("Label: {size: 40}")->GetComponent<Label>();
    // Rounding up makes sure that six letters really fit; a width rounded down could break one
    // letter early.
    const int sixLetters = std::ceil(6 * label->Advance(U'\u05D0', 40));
    label->GetNode().SetSize({sixLetters, 300});
    const struct {
      std::string_view logical, shown;
      RTLData settings;
    } cases[] = {
        {"AA AB AC AD", " BA AA\nDA CA"},
        {"AAAAAAAB AC", " BAAAAAAA\nCA"},
        {"AA AB\nAC AD AA", "BA AA\n DA CA\nAA"},
        {"AA ~<b>~AB AC~</b>~", "<b> BA</b> AA\n<b>CA</b>"},
        {"AA AB AC", "CA BA AA", {.fixedLineSize = 0}},
        {"AA AB AC", "CA BA AA", {.fixedLineSize = 2 * sixLetters}},
        {"AA AB AC", " AA\n BA\nCA", {.fixedLineSize = -sixLetters / 2}},
        {"AA AB AC", "CA BA AA", {.fixedFontSize = 20.9f}},
        {"AA AB\nAC", "CA BA AA", {.lines = false, .removeLines = true}},
        {"aaaa bbbb", "aaaa \nbbbb", {.fixedLineSize = sixLetters}},
    };
    // The widths in the table replace the label's own: 0 turns wrapping off, and minus half the
    // width leaves room for about three letters, one word a line. At size 20.9 instead of 40 the
    // same label holds about 11 letters, so the eight characters stay on one line.
    for (const auto& [logical, shown, settings] : cases) {
      EXPECT_EQ(GetRTLText(InHebrew(logical), settings, label.Get()), InHebrew(shown)) << logical;
    }

    // With best fit on, the direction of the current language decides: the text stays on one line
    // until isRTL is set, and then wraps at the label's width.
    label->SetBestFit(true);
    const auto manager = Instantiate<LocalizationManager>(std::string("ZumiCore/Managers/LocalizationManager"));
    EXPECT_EQ(GetRTLText(InHebrew("AA AB AC"), {}, label.Get()), InHebrew("CA BA AA"));
    manager->currentLanguage.isRTL = true;
    EXPECT_EQ(GetRTLText(InHebrew("AA AB AC"), {}, label.Get()), InHebrew(" BA AA\nCA"));
  });
}

TEST(RightToLeft, TypedTextShowsInsideTheFieldOnItsOwnSideAndInTheOrderALabelGives) {
  RunEngine([](Player& app) {
    const Ref<Node> form = Build(R"(
      Canvas: {}
      children:
        - {use: ZumiCore/Kit/InputField, name: Line, rect: {size: [2000, 120]}}
        - {use: ZumiCore/Kit/TextArea, name: Area}
    )");
    const auto shown = [&](std::string_view field, std::string_view text) {
      app.Get(field).GetComponent<InputField>()->SetText(InHebrew(text));
      return app.Get(std::string(field) + "/Viewport/Text").GetComponent<Label>()->ShownLines();
    };
    const Rect line = app.Get("Line/Viewport/Text").LocalRect();
    const auto side = [&](const Label::ShownLine& shown) {
      // Gives 1 for the right edge, -1 for the left and 0 for neither, with one unit of tolerance.
      return std::abs(shown.right - line.Max().x) < 1 ? 1 : std::abs(shown.left - line.x) < 1 ? -1 : 0;
    };
    const struct {
      std::string_view typed;
      // The first letter decides the side, as in the conversion: 12:30 AB goes right, and 123,
      // which has no letter, stays left.
      int side;
    } cases[] = {{"AMA", 1},
                 {"ab AB 12 C cd", -1},
                 {"AB CD when I press EFG 123.", 1},
                 {"12:30 AB", 1},
                 {"see (AB CD) now", -1},
                 {"A, b c. D e!", 1},
                 {"", -1},
                 {"123", -1}};
    for (const auto& [typed, expected] : cases) {
      const std::vector<Label::ShownLine> lines = shown("Line", typed);
      ASSERT_EQ(lines.size(), 1u) << typed;
      EXPECT_EQ(lines[0].text, GetRTLText(InHebrew(typed))) << typed;
      if (!typed.empty()) EXPECT_EQ(side(lines[0]), expected) << typed;
    }

    const std::string_view message = "ABCD EFG HIJKL MN OPQ RS TUVW XY ABCD EFG when I press HIJ 123 KLMNOP QRS TUV.";
    const Rect view = app.Get("Area/Viewport/Text").LocalRect();
    const std::vector<Label::ShownLine> lines = shown("Area", message);
    // With a single line the loop below would say nothing about wrapped text, so the message has
    // to be long enough for two.
    EXPECT_GE(lines.size(), 2u);
    for (const Label::ShownLine& line : lines) {
      EXPECT_GE(line.left, view.x);
      EXPECT_NEAR(line.right, view.Max().x, 1) << "aligned right, and not past the edge";
    }
  });
}

TEST(RightToLeft, AlignsToWhereTheParagraphBegins) {
  RunEngine([](Player&) {
    using enum Alignment;
    const Ref<Label> label = Build("Label:")->GetComponent<Label>();
    const auto aligned = [&](Alignment alignment, std::string_view text, bool align = true) {
      // SetRTLText rewrites the label's alignment, so each case sets its own starting value again.
      label->SetAlignment(alignment);
      RTLUtils::SetRTLText(InHebrew(text), {.align = align}, *label);
      return label->GetAlignment();
    };
    EXPECT_EQ(aligned(UpperLeft, "AB"), UpperRight);
    // Only the horizontal half changes: a lower alignment stays low, and a centred one does not
    // move at all.
    EXPECT_EQ(aligned(LowerRight, "ab"), LowerLeft);
    EXPECT_EQ(aligned(MiddleCenter, "AB"), MiddleCenter);
    EXPECT_EQ(aligned(UpperLeft, "AB", false), UpperLeft);
  });
}

}  // namespace
}  // namespace zumi
