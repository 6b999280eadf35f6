/*
 * Gathers the resource paths, scene and window names, preference keys and screen thresholds that
 * code refers to by constant. As `inline constexpr` variables they can be included in many sources
 * and still be one object each.
 */
#pragma once

namespace zumi::Constants {

namespace Resources {
inline constexpr char ROOT[] = "ZumiCore";
inline constexpr char LOCALIZATION[] = "Localization";
inline constexpr char TEXT[] = "Text";
// Spells out the root folder itself, as do the paths below, so a change to `ROOT` alone moves none
// of them.
inline constexpr char LIBRARY[] = "ZumiCore/Library";
inline constexpr char CREATIVE[] = "ZumiCore/Creative";
inline constexpr char PREFABS[] = "ZumiCore/Prefabs";
inline constexpr char FOR_PARENTS[] = "ZumiCore/ForParents";
inline constexpr char PARENTAL_GATE_PORTRAIT[] = "ZumiCore/Windows/ParentalGateDate_Portrait";
inline constexpr char PARENTAL_GATE_LANDSCAPE[] = "ZumiCore/Windows/ParentalGateDate_Landscape";
inline constexpr char ENDSESSION[] = "ZumiCore/EndSession";
}  // namespace Resources

namespace ScenesNames {
inline constexpr char Start[] = "Start";
inline constexpr char CompanySplash[] = "CompanySplash";
inline constexpr char Home[] = "Home";
inline constexpr char Languages[] = "Languages";
inline constexpr char Library[] = "Library";
inline constexpr char ForParents[] = "ForParents";
}  // namespace ScenesNames

/// The templates under "ZumiCore/Windows/".
namespace WindowsNames {
// Names without a folder: the template of this one lies at `ZumiCore/Windows/SignIn`.
inline constexpr char SignIn[] = "SignIn";
inline constexpr char PrivacyPolicy[] = "PrivacyPolicy";
inline constexpr char TermsOfUse[] = "TermsOfUse";
inline constexpr char Message[] = "Message";
inline constexpr char SignUp[] = "SignUp";
inline constexpr char ForgotPassword[] = "ForgotPassword";
inline constexpr char ConnectDevices[] = "ConnectDevices";
inline constexpr char Feedback[] = "Feedback";
inline constexpr char ContactUs[] = "ContactUs";
inline constexpr char ManageDevices[] = "ManageDevices";
}  // namespace WindowsNames

namespace PreferenceKeys {
// Saved values are found by these strings, so changing one makes a value stored under the old key
// look absent.
inline constexpr char HIDE_RATE_US_FOREVER[] = "zumicore_hide_rate_us_forever";
// `Loader` raises this count in `OnStart`, and only when the boot scene is the active one.
inline constexpr char APP_LAUNCH[] = "zumicore_app_launch";
inline constexpr char APP_SENT_ATTRIBUTION_TOKEN[] = "zumicore_app_sent_attribution_token";
inline constexpr char FINISH_GAME[] = "zumicore_finish_game";
inline constexpr char COUNTRY[] = "zumicore_country";
inline constexpr char LANGUAGE[] = "zumicore_language";

namespace ZumiCloud {
inline constexpr char DID_CHECK_FOR_GAME_DATA[] = "zumicore_zumicloud_did_check_for_game_data";
inline constexpr char SHOULD_GET_GAME_DATA[] = "zumicore_zumicloud_should_get_game_data";
inline constexpr char SHOULD_SEND_GAME_DATA[] = "zumicore_zumicloud_should_send_game_data";
}  // namespace ZumiCloud

/// Overrides that only the editor obeys.
namespace Editor {
// `StandaloneTestingBuildManager` writes these three when it is created, skipping those whose
// value is empty.
inline constexpr char LANGUAGE_CODE[] = "Editor_ZumiCore_Localization_LanguageCode";
inline constexpr char COUNTRY_CODE[] = "Editor_ZumiCore_Localization_CountryCode";
inline constexpr char CLOUD_ENVIRONMENT[] = "ZumiCore_Editor_ZumiCloudEnv";
}  // namespace Editor
}  // namespace PreferenceKeys

/// Width divided by height.
namespace AspectRatios {
// The tall limits are the reciprocals of the wide ones, 1 / 0.5 = 2 and 1 / 0.625 = 1.6, so a
// screen turned on its side meets the matching limit: 1200 by 1920 gives 0.625, and 1920 by 1200
// gives 1.6.
inline constexpr float VERY_TALL_SCREEN = 0.5f;
inline constexpr float TALL_SCREEN = 0.625f;
inline constexpr float VERY_WIDE_SCREEN = 2.0f;
inline constexpr float WIDE_SCREEN = 1.6f;
}  // namespace AspectRatios

namespace StoreSpecific {
inline constexpr char HUAWEI_PACKAGE_NANE_ADD[] = ".huawei";
}  // namespace StoreSpecific

}  // namespace zumi::Constants
