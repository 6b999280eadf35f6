/*
 * Tests how a language is chosen at the start, how a sentence is looked up, and how a label takes
 * on its text, font and direction. Most tests of sentences and labels build a small manager with
 * StartWithTestTables, whose current language is Hebrew with English as the fallback. The choice
 * of language is tested on the real manager prefab instead, with the locale and the stored choice
 * set before it is created. The last test covers the device's own codes, which are remembered
 * until the app resumes.
 */
#include "localisation/localization_manager.h"

#include "desktop/simulated_phone.h"
#include "localisation/localization_info.h"
#include "localisation/localized_text.h"
#include "platform/device/preferences.h"
#include "platform/scene/template.h"
#include "platform/ui/label.h"
#include "support/harness.h"

namespace zumi {
namespace {

/// A manager with tables of the tests' own, in its second language.
LocalizationManager& StartWithTestTables(Player& app) {
  const auto manager = Build(R"(
    LocalizationManager:
      supportedCountries:
        - country: {title: Somewhere}
          supportedLanguages:
            - {systemLanguage: English, languageKey: base}
            - {systemLanguage: Hebrew, languageKey: other, fontType: Hebrew, isRTL: true}
  )")
                           ->GetComponent<LocalizationManager>();
  // The two languages differ in font and in style, so a test can tell from a label which entry was
  // applied.
  manager->InitSettings({GameLocalizationFontsSettings{
      {{FontType::English, Font::House()}, {FontType::Hebrew, Font::Load("Hebrew"), FontStyle::Italic}}}});
  // The language is set before the first step, so the manager's first frames already run with
  // Hebrew. at(0) throws if the template above stops listing it.
  manager->currentLanguage = manager->FindLaungaugesBySystem(SystemLanguage::Hebrew).at(0);
  app.Step(0.1);
  return *manager;
}

TEST(LocalizationManager, ChoosesTheStoredLanguageOrElseTheDevices) {
  using enum SystemLanguage;
  // A stored choice counts if its country offers that language: French stays for Switzerland, but
  // for Japan or an unknown Atlantis the device's locale decides, here Israel. The Emirates row
  // differs: its language is listed but not translated, so it ends at the United States and
  // English, not at the device's Hebrew.
  const struct {
    std::string locale, storedCountry;
    SystemLanguage storedLanguage;
    std::string country;
    SystemLanguage language;
  } cases[] = {
      {"he_IL", "", Unknown, "Israel", Hebrew},
      {"ru_RU", "", Unknown, "Russia", Russian},
      {"ja_JP", "", Unknown, "Japan", Japanese},
      {"zh_CN", "", Unknown, "China", ChineseSimplified},
      {"zh_TW", "", Unknown, "Taiwan", ChineseTraditional},
      {"th_TH", "", Unknown, "Thailand", Thai},
      {"fr_CA", "", Unknown, "Canada", French},
      {"fr_DE", "", Unknown, "United States", English},  // not offered in that country
      {"fr_ZZ", "", Unknown, "United States", English},  // a country that is not listed
      {"ar_AE", "", Unknown, "United States", English},  // not translated
      {"he_IL", "Switzerland", French, "Switzerland", French},
      {"he_IL", "Atlantis", French, "Israel", Hebrew},
      {"he_IL", "Japan", French, "Israel", Hebrew},
      {"he_IL", "Emirates", Arabic, "United States", English},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.locale + " " + test.storedCountry);
    RunEngine([&](Player& app) {
      app.Phone().SetLocale(test.locale);
      Preferences::SetString("zumicore_country", test.storedCountry);
      Preferences::SetInt("zumicore_language", static_cast<int>(test.storedLanguage));
      // The manager makes its choice as it starts, so the locale and preferences have to come
      // first. What it chose is read from the same two preferences, because it writes back a
      // choice taken from the device too.
      Instantiate(std::string("ZumiCore/Managers/LocalizationManager"));
      app.Step(0.1);
      EXPECT_EQ(Preferences::GetString("zumicore_country"), test.country);
      EXPECT_EQ(Preferences::GetInt("zumicore_language"), static_cast<int>(test.language));
    });
  }
}

TEST(LocalizationManager, LaysTheGamesTableOverTheFrameworksAndBothOverTheDefaultLanguage) {
  RunEngine([](Player& app) {
    LocalizationManager& manager = StartWithTestTables(app);
    // A table that cannot be loaded is reported and leaves the earlier ones in use, as the lookups
    // below still find their sentences.
    manager.LoadLocalizedText({.languageKey = "broken"});
    EXPECT_THAT(app.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Localization/broken")));

    using testing::FieldsAre;
    EXPECT_THAT(manager.GetLocalizedSentence("core"), FieldsAre("other core", FontType::Hebrew));
    EXPECT_THAT(manager.GetLocalizedSentence("game"), FieldsAre("other game", FontType::Hebrew));
    // A sentence missing from the current language comes from the default one and brings that
    // language's font type along, so English words are not set in the Hebrew font. A key found in
    // neither is returned as its own text.
    EXPECT_THAT(manager.GetLocalizedSentence("only_base"), FieldsAre("{1} of {0}", FontType::English));
    EXPECT_THAT(manager.GetLocalizedSentence("nowhere"), FieldsAre("nowhere", FontType::English));
    // Arguments are put in once and not searched again: {1} becomes 2 and {0} becomes the text
    // {1}, which stays as it is.
    EXPECT_EQ(Localized("only_base", "{1}", 2), "2 of {1}");
  });
}

TEST(LocalizedText, TakesTheFontOfItsSentence) {
  RunEngine([](Player& app) {
    StartWithTestTables(app);
    const auto build = [](const std::string& rest) {
      // Thai and Bold match neither entry of the test settings, so a label that still has them was
      // left untouched.
      return Build("{Label: {font: Thai, style: Bold}, " + rest + "}")->GetComponent<Label>();
    };
    const auto look = [](Ref<Label> label) {
      return std::tuple(label->Text(), label->GetFont()->Name(), label->Style());
    };
    using testing::FieldsAre;

    EXPECT_THAT(look(build("LocalizedText: {key: nowhere}")), FieldsAre("nowhere", "Thai", FontStyle::Bold));

    const Ref<Label> label = build("LocalizedText: {key: core}");
    EXPECT_THAT(look(label), FieldsAre("other core", "Hebrew", FontStyle::Italic));
    // The tildes mark a tag for the right-to-left conversion and are gone from the shown text. The
    // font type passed here overrides that of the current language.
    label->GetComponent<LocalizedText>()->ChangeText("~<i>~a~</i>~", FontType::English);
    EXPECT_THAT(look(label), FieldsAre("<i>a</i>", "House", FontStyle::Normal));

    const Ref<Label> hidden = build("active: false, LocalizedText: {key: core}");
    // The text arrives before the object was ever active. Waking up must not replace it with the
    // sentence of its key; the font becomes Hebrew, while the label's own Bold stays.
    hidden->GetComponent<LocalizedText>()->ChangeText("early");
    hidden->GetNode().SetActive(true);
    EXPECT_THAT(look(hidden), FieldsAre("early", "Hebrew", FontStyle::Bold));
  });
}

TEST(LocalizedText, WrapsAtTheWidthThatALayoutGivesItUnlessItSkipsTheConversion) {
  RunEngine([](Player& app) {
    StartWithTestTables(app);
    const Ref<Node> column = Build(R"(
      rect: {size: 800}
      VerticalLayoutGroup: {controlWidth: true, expandWidth: true}
      children:
        - {Label: {}, LocalizedText: {}}
        - {Label: {alignment: UpperLeft}, LocalizedText: {ignoreRTL: true, rtlData: {align: true}}}
        - {Label: {size: 300, bestFit: true}, LocalizedText: {}}
    )");
    // The texts are set before the layout has given the labels their width. The short step lets it
    // run, and the lines must then be right for 800 units.
    for (const auto& text : column->GetComponentsInChildren<LocalizedText>()) text->ChangeText("שלום עולם");
    app.Step(0.02);
    const auto labels = column->GetComponentsInChildren<Label>();
    EXPECT_EQ(labels[0]->Text(), "םלוע םולש");
    EXPECT_EQ(labels[1]->Text(), "שלום עולם");
    // ignoreRTL leaves the letters in logical order, yet the alignment still follows the Hebrew
    // text to the right.
    EXPECT_EQ(labels[1]->GetAlignment(), Alignment::UpperRight);
    EXPECT_EQ(labels[2]->Text(), labels[0]->Text()) << "it fits on one line at the size that it is shown in";
  });
}

TEST(LocalizationInfo, ReportsTheDevicesCodesAndAsksAgainAfterAResume) {
  const struct {
    Platform platform;
    std::string locale, language, country;
  } cases[] = {
      {Platform::Android, "iw_IL", "he", "IL"}, {Platform::Android, "zh_TW", "zh", "TW"},
      {Platform::Android, "fr", "fr", "US"},    {Platform::Android, "zh", "en", "US"},
      {Platform::IOS, "pt_BR", "pt", "BR"},     {Platform::Editor, "de_AT", "de", "US"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.locale);
    TestPhone phone;
    phone.options.platform = test.platform;
    phone.Launch([&](Player& app) {
      using LocalizationInfo::GetLanguageCodeAndCountryCode;
      app.WaitForScene("Home");
      // This first call makes the codes be remembered. The changed locale must therefore stay
      // unseen in the next check and appear only after the pause and resume.
      GetLanguageCodeAndCountryCode();
      app.Phone().SetLocale(test.locale);
      Preferences::SetString("Editor_ZumiCore_Localization_CountryCode", "JP");
      EXPECT_THAT(GetLanguageCodeAndCountryCode(), testing::FieldsAre("en", "US"));
      app.Pause();
      app.Resume();
      EXPECT_THAT(GetLanguageCodeAndCountryCode(), testing::FieldsAre(test.language, test.country));
    });
  }
}

}  // namespace
}  // namespace zumi
