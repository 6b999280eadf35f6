/*
 * Follows a choice on the languages screen through to what it changes: the flag on Home, the
 * texts, the order of the tiles and what is remembered after a relaunch. OpenLanguages goes in
 * from Home and also serves after a reload, since it waits for Home first. MarkedTile and
 * ButtonFlag then read which language the app believes is chosen. Held references to the Home
 * scene tell whether it was reloaded or left alone.
 */
#include "localisation/localized_text.h"
#include "localisation/screen/flag_cube_controller.h"
#include "platform/device/screen.h"
#include "platform/ui/image.h"
#include "shell/windows/window_manager.h"
#include "support/harness.h"

namespace zumi {
namespace {

void OpenLanguages(Player& app) {
  app.WaitForScene("Home");
  app.Tap("LanguagesButton");
  app.WaitForTouchable("LanguagesCanvas/Close");
}

std::string ButtonFlag(Player& app) {
  return app.WaitForTouchable("LanguagesButton").GetComponent<Image>()->GetSprite()->Name();
}

/// The name of the picture on the one tile that is marked, or of its country when it shows none.
std::string MarkedTile(Player& app) {
  // No mark and several marks both give an empty name, so a comparison with a tile's name also
  // proves that the mark is unique.
  const auto marks = app.FindAll("Flags/Selected");
  if (marks.size() != 1) return "";
  const SpritePtr name = marks[0]->Parent()->Find("Name")->GetComponent<Image>()->GetSprite();
  return name ? name->Name() : marks[0]->Parent()->Name();
}

TEST(LanguagesScreen, ChoosingHebrewReloadsHomeAndLastsThroughARelaunch) {
  TestPhone phone;
  phone.Launch([](Player& app) {
    OpenLanguages(app);
    EXPECT_EQ(app.TextOf("LanguagesCanvas/Title"), "Choose a language");
    EXPECT_LT(CenterOf(app.Get("United States")).x, CenterOf(app.Get("Canada")).x);
    // The reference does not keep the scene alive. It turns false once the scene is destroyed,
    // which tells a reloaded Home from one that merely changed its flag.
    const Ref<Scene> oldHome = Scenes::Active();
    app.Tap("Israel");
    EXPECT_EQ(ButtonFlag(app), "flag_israel");
    EXPECT_FALSE(oldHome);
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
    // The app ends here without leaving Home first, so the choice must already be stored for the
    // second launch on the same phone to find it.
    TestPhone::Kill(app);
  });
  phone.Launch([](Player& app) {
    OpenLanguages(app);
    EXPECT_EQ(MarkedTile(app), "lang_he_text");
    // The label holds its text in display order, so the expected Hebrew is written back to front.
    EXPECT_EQ(app.TextOf("LanguagesCanvas/Title"), "הפש תריחב");
    EXPECT_GT(CenterOf(app.Get("United States")).x, CenterOf(app.Get("Canada")).x);
  });
}

TEST(LanguagesScreen, WhatOutlivesTheReloadFollowsTheChoice) {
  TestPhone().Launch([](Player& app) {
    const auto gateTitle = [&](bool useDate) {
      WindowManager::instance->OpenPerentalControlWithAction(&app, {}, {}, useDate);
      app.Step(1);
      const std::string title = app.TextOf("Panel/Title");
      app.Back();
      app.Step(1);
      return title;
    };
    app.WaitForScene("Home");
    // Both forms of the gate are opened once before the change, so a window kept from then would
    // still show its English title below.
    for (const bool useDate : {true, false}) EXPECT_EQ(gateTitle(useDate), "Ask a grown-up");

    OpenLanguages(app);
    app.Tap("Germany");
    for (const bool useDate : {true, false}) EXPECT_EQ(gateTitle(useDate), "Frag einen Erwachsenen");
    app.Back();
    EXPECT_THAT(app.TakeOpened(), testing::ElementsAre(testing::HasSubstr("Möchtest du Zumi Cupcakes beenden?")));
  });
}

TEST(LanguagesScreen, ACountryWithSeveralLanguagesOpensALevelOfItsOwn) {
  TestPhone().Launch([](Player& app) {
    OpenLanguages(app);
    EXPECT_EQ(app.TextOf("Canada/Count"), "2 languages");
    EXPECT_FALSE(app.Find("LanguagesCanvas/Back"));
    app.Tap("Canada");
    EXPECT_EQ(app.Get("Flags").ChildCount(), 2);
    // The mark belongs to a country together with a language: English is in use, but as the choice
    // of the United States, so neither Canadian tile has it.
    EXPECT_EQ(MarkedTile(app), "");
    app.Tap("LanguagesCanvas/Back");
    EXPECT_EQ(MarkedTile(app), "lang_en_text");
    EXPECT_FALSE(app.Find("LanguagesCanvas/Back"));

    app.Tap("Canada");
    app.TapAt(CenterOf(*app.Get("Flags").Child(1)));
    OpenLanguages(app);
    EXPECT_EQ(app.TextOf("Canada/Count"), "2 langues");
    // Canada's tile has no picture of a language name, so MarkedTile falls back to the name of the
    // node.
    EXPECT_EQ(MarkedTile(app), "Canada");
    app.Tap("Canada");
    EXPECT_EQ(MarkedTile(app), "lang_fr_text");
  });
}

TEST(LanguagesScreen, LeavesHomeAloneUnlessAnotherLanguageIsChosen) {
  TestPhone().Launch([](Player& app) {
    OpenLanguages(app);
    const Ref<Scene> home = Scenes::Active();
    EXPECT_EQ(app.FindAll("Flags/Soon").size(), 1u);
    app.TapAt(CenterOf(app.Get("Emirates/Soon")));
    EXPECT_TRUE(Scenes::FindLoaded("Languages"));

    // The first way out taps the language already in use, which must close the screen like the
    // other two without reloading Home.
    const std::function<void()> waysOut[] = {[&] { app.Tap("United States"); },
                                             [&] { app.Tap("LanguagesCanvas/Close"); }, [&] { app.Back(); }};
    for (const auto& leave : waysOut) {
      leave();
      app.Step(0.1);
      EXPECT_FALSE(Scenes::FindLoaded("Languages"));
      OpenLanguages(app);
    }
    EXPECT_TRUE(home);
    // Back must have closed the languages screen only, without also raising the question about
    // quitting.
    EXPECT_THAT(app.TakeOpened(), testing::IsEmpty());
  });
}

TEST(LanguagesScreen, EveryTileFitsEveryScreen) {
  for (const Vec2i screen : kSixScreens) {
    SCOPED_TRACE(testing::PrintToString(screen));
    TestPhone phone;
    phone.options.screen = screen;
    phone.Launch([](Player& app) {
      OpenLanguages(app);
      for (const Ref<Node>& tile : app.Get("Flags").Children()) {
        const Rect bounds = tile->WorldBounds();
        // Both rectangles are upright, so two opposite corners inside the screen put the whole
        // tile inside.
        EXPECT_TRUE(Screen::Bounds().Contains(bounds.At({0, 0})) && Screen::Bounds().Contains(bounds.At({1, 1})));
        EXPECT_FALSE(bounds.Overlaps(app.Get("LanguagesCanvas/Title").WorldBounds())) << tile->Name();
      }
    });
  }
}

}  // namespace
}  // namespace zumi
