#include "platform/core/resources.h"
#include "service/service_test.h"
#include "support/harness.h"

namespace zumi {
namespace {

using namespace testing;

class ServiceCatalogueTest : public ServiceTest {
 protected:
  ServiceCatalogueTest() { UseFixtures(); }

  std::string GetLibrary(const std::string& language, const Json& version = "") {
    const Json request = {{"language_code", language}, {"date_modified", version}};
    return AsUser(_phone, "get_library", {{"library_data", request}}).at("library_json");
  }

  const Phone _phone = NewPhone();
};

TEST_F(ServiceCatalogueTest, EachLanguageIsAVersionOfItsOwn) {
  const Json english = ParseJson(GetLibrary("en"));
  EXPECT_EQ(GetLibrary("ja", english["dateModified"]), "ALREADY_UP_TO_DATE");
  const Json translations = ParseJson(*Resources::LoadText("Service/Library/translations"));

  for (const std::string language : {"es", "fr", "de", "pt"}) {
    const Json translated = ParseJson(GetLibrary(language, english["dateModified"]));
    EXPECT_EQ(GetLibrary(language, translated["dateModified"]), "ALREADY_UP_TO_DATE");
    for (const Json& text : translated["localizationTexts"]) {
      const std::string key = text["key"];
      if (!key.starts_with("game_")) EXPECT_EQ(text["value"], translations[language]["texts"].value(key, "")) << key;
    }
  }
}

TEST_F(ServiceCatalogueTest, ServesThePrivacyPageAndEachStoresPagesAndNoOtherFiles) {
  EXPECT_THAT(http.Get("/privacy")->body, HasSubstr("<b>What is kept on the device</b><br>"));
  for (const char* path : {"/store/apps/details?id=vev.avudodevo.dinodig", "/gp/mas/dl/android?p=vev.avudodevo.dinodig",
                           "/marketshare/app/C100000102", "/app/id200000102"}) {
    EXPECT_THAT(http.Get(path)->body, AllOf(HasSubstr("Zumi Dino Dig"), HasSubstr("\"/pictures/dino_dig/cover.png\"")));
  }
  for (const char* path :
       {"/store/apps/details", "/app/id5", "/pictures/dino_dig/none.png", "/pictures/../../Home/title.png"}) {
    EXPECT_EQ(http.Get(path)->status, 404) << path;
  }
}

}  // namespace
}  // namespace zumi
