#include "localisation/text_tables.h"

#include <regex>
#include <set>

#include "localisation/localization_manager.h"
#include "localisation/screen/flag_cube_controller.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/scene/template.h"
#include "shell/settings/app_settings.h"
#include "support/harness.h"

namespace zumi {
namespace {

namespace fs = std::filesystem;

LocalizationManager& ShippedManager() {
  return *Instantiate<LocalizationManager>(std::string("ZumiCore/Managers/LocalizationManager"));
}

/// The framework's texts and the game's, with nothing taken from another language.
std::map<std::string, std::string> TextsOf(std::string_view table) {
  std::map<std::string, std::string> texts;
  for (const std::string_view folder : {TextTables::kCoreFolder, TextTables::kGameFolder}) {
    for (const auto& [key, value] : TextTables::Load(folder, table).value_or(LocalizationData()).items) {
      texts[key] = value;
    }
  }
  return texts;
}

std::multiset<std::string> Matches(const std::string& text, const std::regex& pattern) {
  return {std::sregex_token_iterator(text.begin(), text.end(), pattern, 1), {}};
}

void CollectLabelKeys(const Data& data, std::set<std::string>& keys) {
  const Data* label = data.Find("LocalizedText");
  if (const Data* key = label ? label->Find("key") : nullptr) keys.insert(key->text);
  for (const Data& item : data.items) CollectLabelKeys(item, keys);
}

TEST(ShippedTexts, EveryLanguageHasEveryKeyAndEveryCharacterAGlyph) {
  RunEngine([](Player&) {
    const LocalizationManager& manager = ShippedManager();
    EXPECT_TRUE(manager.ValidateCoreLanguages());
    EXPECT_TRUE(!TextTables::Load(TextTables::kGameFolder, TextTables::kEnglish) || manager.ValidateGameLanguages());

    const std::regex placeholder(R"((\{\d\}))");
    auto english = TextsOf(TextTables::kEnglish);
    for (const SupportedLanguage& language : manager.GetSupportedLanguages()) {
      for (const auto& [key, text] : TextsOf(language.languageKey)) {
        SCOPED_TRACE(language.languageKey + " " + key);
        EXPECT_NE(text, "");
        EXPECT_EQ(Matches(text, placeholder), Matches(english[key], placeholder));
        for (const char32_t character : Text::DecodeUtf8(text)) {
          EXPECT_TRUE(character == U'\n' || Font::House()->OrFallbackFor(character)) << Text::EncodeUtf8(character);
        }
      }
    }
  });
}

TEST(ShippedTexts, EveryKeyThatATemplateOrTheCodeAsksForExists) {
  RunEngine([](Player&) {
    const fs::path project = ZUMI_PROJECT;
    std::set<std::string> keys;
    for (const fs::path& file : fs::recursive_directory_iterator(project / "resources")) {
      if (file.extension() == ".yaml") CollectLabelKeys(Data::FromYamlFile(file, file.string()), keys);
    }
    EXPECT_THAT(keys, testing::Contains("languages_title"));

    const std::regex lookUp(R"re(\b(?:Localized|SetKey|GetLocalizedSentence)\(\s*"(\w+)"\s*[,)])re");
    for (const fs::path& file : fs::recursive_directory_iterator(project / "src")) {
      if (!fs::is_regular_file(file)) continue;
      const std::string code = *Files::Read(file);
      if (Text::Contains(code, "Localized")) keys.merge(Matches(code, lookUp));
    }
    EXPECT_THAT(keys, testing::Contains("languages"));

    const auto english = TextsOf(TextTables::kEnglish);
    for (const std::string& key : keys) EXPECT_TRUE(key.empty() || english.contains(key)) << key;
  });
}

TEST(ShippedTexts, TheCountriesAreUnambiguousAndHaveTheirPicturesAndFonts) {
  RunEngine([](Player&) {
    const LocalizationManager& manager = ShippedManager();
    EXPECT_TRUE(manager.supportedCountries.front().supportedLanguages.front().isLocalaized);
    std::set<std::string> titles, codes;
    for (const auto& [country, languages] : manager.supportedCountries) {
      SCOPED_TRACE(country.title);
      EXPECT_TRUE(titles.insert(country.title).second);
      EXPECT_TRUE(FlagCubeController::LoadPicture(country.flagAssetName));
      for (const std::string& code : country.CountryCode) EXPECT_TRUE(codes.insert(code).second) << code;
      std::set<SystemLanguage> numbers;
      for (const SupportedLanguage& language : languages) {
        EXPECT_TRUE(numbers.insert(language.systemLanguage).second);
        EXPECT_TRUE(FlagCubeController::LoadPicture(language.textAssetName));
      }
    }

    std::multiset<FontType> fonts;
    const GameLocalizationSettings& settings = AppSettings::Current().extra.localizationSettings;
    for (const LocalizationFont& font : settings.localizationFontsSettings->localizationFonts) fonts.insert(font.key);
    for (const SupportedLanguage& language : manager.GetSupportedLanguages()) {
      EXPECT_EQ(fonts.count(language.fontType), 1u) << language.languageKey;
    }
  });
}

TEST(TextTables, TheCheckNamesWhatIsMissingOrRepeated) {
  RunEngine([](Player& app) {
    EXPECT_FALSE(TextTables::Validate(TextTables::kCoreFolder, {"base", "other", "absent"}, {"base"}));
    EXPECT_THAT(app.TakeErrors(),
                testing::ElementsAre("File other has 3 entries, 1 duplicate keys, missing[only_base] duplicated[core]",
                                     "File absent NOT EXIST !!!"));
  });
}

}  // namespace
}  // namespace zumi
