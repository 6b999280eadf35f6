/*
 * Launches an app on a simulated phone against a cloud whose replies the test scripts, and hands
 * the analytics requests back as readable batches. A test calls Launch, acts in its body, often
 * through Load, and then reads TakeBatches. Phone and cloud live as long as the fixture, so events
 * left by one launch are there for the next.
 */
#pragma once

#include "catalogue/data/library_data_manager.h"
#include "cloud/analytics/analytics_manager.h"
#include "platform/core/text.h"
#include "platform/media/pixels.h"
#include "support/analytics.h"
#include "support/harness.h"
#include "support/test_cloud.h"

namespace zumi {

/// An app with its managers and no screen, whose service the test can script.
class AnalyticsTest : public testing::Test {
 protected:
  using Events = std::vector<std::string>;

  /// Small, so that a launch has only one picture to download.
  static constexpr char kCatalogue[] = R"({
    "dateModified": "1",
    "games": [{"id": 101, "platforms": {"googlePlay": {"bundleId": "vev.avudodevo.cupcakes"}}},
              {"id": 102, "platforms": {"googlePlay": {"bundleId": "vev.avudodevo.second"}}},
              {"id": 103, "platforms": {"googlePlay": {"bundleId": "vev.avudodevo.third"}}}],
    "regularStructure": {
      "featured": {"games": [103]},
      "sections": [{"id": 5, "iconUrl": "CLOUD/icon", "template": "Regular", "games": [101]},
                   {"id": 6, "template": "Regular", "games": [101]},
                   {"id": 7, "template": "Round", "games": [101, 102]},
                   {"id": 8, "template": "RoundBig", "games": [101]}]}})";

  AnalyticsTest() {
    _phone.settings = _cloud.Settings();
    _phone.options.firstScene = "Managers";
    _cloud.Front().Serve("/icon", {.body = Pixels::Filled({8, 8}, Color::White()).EncodePng()});
    // The flag is read for each reply, so a test can change it between launches without scripting
    // the answer again.
    _cloud.Script("get_library", [this](const TestCloud::Request&) {
      return TestCloud::Ok({{"library_json", Text::Replace(kCatalogue, "CLOUD", _cloud.Url())},
                            {"is_game_in_review", "0"},
                            {"should_send_analytics_events", _serviceWantsEvents ? "1" : "0"}});
    });
  }

  /// `body` begins when the first batch, if any, has been answered.
  void Launch(const std::function<void(Player&)>& body = [](Player&) {}) {
    _phone.Launch([&](Player& app) {
      app.WaitUntil([] { return LibraryDataManager::Instance->IsReady(); }, "the catalogue");
      app.Frame();
      app.Settle();
      body(app);
    });
  }

  static void Load(Player& app, const std::string& scene, LoadSceneMode mode = LoadSceneMode::Single) {
    Scenes::Load(scene, mode);
    // The frame and the wait let a batch set off by the new scene be answered before the test goes
    // on.
    app.Frame();
    app.Settle();
  }

  /// The batches that have arrived since the last call.
  std::vector<Events> TakeBatches() {
    std::vector<Events> batches;
    const auto requests = _cloud.Requests("client_event");
    // Requests count whether accepted or not, so events sent again after a refusal appear again.
    // With one of three requests taken, the next call returns the second and third.
    for (; _batchesTaken < requests.size(); ++_batchesTaken) {
      Events& batch = batches.emplace_back();
      for (const Json& event : requests[_batchesTaken].fields["client_event_data"]["data"])
        batch.push_back(Summary(event));
    }
    return batches;
  }

  // Declared before the cloud, so it is destroyed after it and outlives the handler that reads it.
  std::atomic<bool> _serviceWantsEvents = true;
  TestCloud _cloud;
  TestPhone _phone;

 private:
  std::size_t _batchesTaken = 0;
};

}  // namespace zumi
