/*
 * Measures time, memory and frame length when a local server answers with very large, very many or
 * very slow replies. ServePictures puts pictures on a TestCloud along with a catalogue that names
 * them, WithCloud writes that cloud's settings to a file for the launch to read, and
 * StoredPictures counts what arrived. HostileReplies sends each launch through MeasureLaunch, in a
 * process of its own but on one shared device folder, so a launch finds what earlier ones stored.
 * The normal visit has to come first, because its peak is the baseline for the others.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "benchmarks/benchmark.h"
#include "catalogue/data/library_data_manager.h"
#include "catalogue/data/library_response.h"
#include "catalogue/remote_textures/remote_textures_manager.h"
#include "cloud/client/zumi_cloud_manager.h"
#include "platform/core/background.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/media/pixels.h"
#include "platform/net/http.h"
#include "storage/file_manager.h"
#include "support/test_cloud.h"

namespace zumi {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr int kGames = 29;  // Each with two pictures: 58 in all.
constexpr std::size_t kMebibyte = 1 << 20;

/// As large as a downloaded picture may be, and noise, so that its file is as large as its pixels make it.
std::string LargestPicture() {
  Pixels noise = Pixels::Filled({1920, 1080}, Color::White());
  // A fixed seed gives the same picture on each run. The arithmetic wraps at 32 bits, and the top
  // byte is used because the low bits of such a generator repeat quickly: the first state is
  // 1015568748, whose top byte is 60.
  std::uint32_t state = 1;
  for (std::size_t i = 0; i < noise.rgba.size(); ++i) {
    state = state * 1664525 + 1013904223;
    // Each fourth byte is alpha and stays 255, so the picture is opaque.
    noise.rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(state >> 24);
  }
  return noise.EncodePng();
}

std::string PicturePath(int game, const char* kind) { return fmt::format("/hostile/{}/{}.png", game, kind); }

/// The shipped catalogue, with `kGames` games whose pictures are served by `cloud`, and a field as long as `padding`.
Json HostileCatalogue(TestCloud& cloud, std::size_t padding = 0) {
  Resources::AddShippedRoots();
  Json catalogue = ParseJson(Resources::LoadText("ZumiCore/Library/DefaultData/LibraryDefaultJson").value());
  // A copy, not a reference, since the next line empties the array it comes from.
  const Json sample = catalogue["games"][1];
  catalogue["games"] = Json::array();
  Json& row = catalogue["regularStructure"]["sections"][0];
  row["games"] = Json::array();
  // Keeps only the first section. `row` refers into the array replaced here, so the loop below
  // reaches the section by its full path instead.
  catalogue["regularStructure"]["sections"] = Json::array({row});
  for (int i = 0; i < kGames; ++i) {
    Json game = sample;
    game["id"] = 1000 + i;
    // Leaves each game with just its regular and round pictures, which the count of `kGames * 2`
    // relies on.
    for (const char* url : {"coverPhotoUrl", "iconUrl"}) game.erase(url);
    game["regularUrl"] = cloud.Url() + PicturePath(i, "regular");
    game["roundUrl"] = cloud.Url() + PicturePath(i, "round");
    // The id has to be read before `game` is moved from on the next line.
    catalogue["regularStructure"]["sections"][0]["games"].push_back(game["id"]);
    catalogue["games"].push_back(std::move(game));
  }
  catalogue["regularStructure"]["featured"]["games"] = Json::array();
  // The date serves as a mark: HostileReplies reads it back to tell which of the two catalogues
  // the game holds.
  catalogue["dateModified"] = padding ? "padded" : "hostile";
  if (padding) catalogue["padding"] = std::string(padding, ' ');
  return catalogue;
}

TestCloud::Response CatalogueReply(const Json& catalogue) {
  TestCloud::Response reply = TestCloud::Ok(
      {{"library_json", JsonText(catalogue)}, {"is_game_in_review", "0"}, {"should_send_analytics_events", "1"}});
  // The body is replaced by its packed form, so the header has to name the encoding for the client
  // to unpack it.
  reply.body = LoopbackServer::Packed(reply.body);
  reply.headers["Content-Encoding"] = "gzip";
  return reply;
}

// Takes `options` by value, so the caller's copy keeps its settings. The file holds one "name:
// value" line for each setting of the cloud.
Options WithCloud(Options options, const TestCloud& cloud) {
  std::string lines;
  for (const auto& [name, value] : cloud.Settings()) lines += fmt::format("{}: {}\n", name, value);
  options.settings = options.device / "hostile.yaml";
  Files::Write(options.settings, lines);
  return options;
}

// Asks the game's own manager for the name under which each URL is stored, so it is called while a
// Player runs. Gives 58 once both pictures of each game are there.
int StoredPictures(const TestCloud& cloud) {
  int stored = 0;
  for (int i = 0; i < kGames; ++i) {
    for (const char* kind : {"regular", "round"}) {
      const std::string name =
          RemoteTexturesManager::Instance->GetTextureNameForUrl(cloud.Url() + PicturePath(i, kind));
      stored += FileManager::instance->SharedTextureExists(name);
    }
  }
  return stored;
}

double SecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

// A manager that is not ready counts as downloading, so a wait begun right after the launch does
// not end before the download has started.
bool IsDownloading() {
  return !LibraryDataManager::Instance->IsReady() || LibraryDataManager::Instance->IsDownloadEverythingInProgress();
}

/// Serves the 58 pictures; those of `trickling` games bring 9 MiB at once the first time, and then 150 bytes a second.
void ServePictures(TestCloud& cloud, const std::string& picture, std::vector<int> trickling = {}) {
  for (int i = 0; i < kGames; ++i) {
    cloud.Front().Serve(PicturePath(i, "round"), {.body = picture});
    if (std::ranges::count(trickling, i) == 0) {
      cloud.Front().Serve(PicturePath(i, "regular"), {.body = picture});
      continue;
    }
    // Holds `picture` by reference, so with `trickling` games the caller's string must live for as
    // long as requests may come. The flag is shared by copies of the handler, and `exchange` lets
    // just one request see it as true, even if two arrive together.
    cloud.Front().On(PicturePath(i, "regular"), [&picture, isFirst = std::make_shared<std::atomic<bool>>(true)](auto&) {
      if (!isFirst->exchange(false)) return LoopbackServer::Response{.body = picture};
      // The last 1 MiB at 150 bytes a second would take 1048576 / 150, about 6,990 seconds. That
      // is far beyond the 600 the benchmark waits, so the download must be given up for the wait
      // to succeed.
      return LoopbackServer::Response{
          .body = std::string(10 * kMebibyte, 'x'), .bytesPerSecond = 150, .sentBeforeTrickling = 9 * kMebibyte};
    });
  }
  cloud.Script("get_library", CatalogueReply(HostileCatalogue(cloud)));
}

/// Runs `visit` in a launch of its own on the phone in `options`, and reports its longest frame after the first and
/// its peak memory, against `normalPeak` when it is given. Gives the peak.
double MeasureLaunch(const std::string& what, const Options& options, const std::function<void(Player&)>& visit,
                     double normalPeak = 0) {
  // The launch runs in a forked process, whose variables the parent cannot see, so the peak comes
  // back through a file. If the launch fails, InOwnProcess throws before an older file could be
  // read.
  const Files::Path result = options.device / "peak";
  InOwnProcess([&] {
    Player app(options);
    app.TakeFrameTimes();
    app.WaitForScene("Home");
    app.WaitUntil([] { return !IsDownloading(); }, "the catalogue", 120);
    visit(app);
    app.Settle();
    app.Step(1);
    Report(what + ", its longest frame", app.TakeFrameTimes().max, 50, "ms");
    const double peak = PeakMebibytes(getpid());
    // A `normalPeak` of 0 means there is no baseline yet. With a baseline of 300 and a peak of
    // 380, the row shows 80 against 100.
    if (normalPeak > 0) Report(what + ", peak memory above a normal visit", peak - normalPeak, 100, "MiB");
    Files::Write(result, std::to_string(peak));
  });
  return std::stod(Files::Read(result).value);
}

}  // namespace

BENCHMARK(LargestPicturesAtOnce) {
  TestCloud cloud;
  const std::string picture = LargestPicture();
  ServePictures(cloud, picture);
  Player app(WithCloud(options, cloud));
  const auto start = WallClock::now();
  app.WaitUntil([] { return !IsDownloading(); }, "the pictures", 600);
  // Reports the missing pictures rather than the stored ones, because Report takes a budget as an
  // upper bound: 58 stored gives 0, which is within it.
  Report(
      fmt::format("58 pictures of 1920 x 1080 ({:.1f} MB each) at once, missing after one visit", picture.size() / 1e6),
      kGames * 2 - StoredPictures(cloud), 0, "pictures");
  Report("The same, until all are stored", SecondsSince(start), 60, "s");
  Report("The same, most bytes in flight", Http::MostBytesInFlight() / double(kMebibyte), 48, "MiB");
}

BENCHMARK(TricklingReplies) {
  TestCloud cloud;
  const std::string picture = LargestPicture();
  ServePictures(cloud, picture, {4, 9, 14});
  Player app(WithCloud(options, cloud));
  const auto start = WallClock::now();
  // Three of the 58 cannot finish yet, so this waits for 55.
  app.WaitUntil([&] { return StoredPictures(cloud) >= kGames * 2 - 3; }, "the other pictures", 600);
  Report("Three replies trickling after 9 MiB: the other 55 pictures stored", SecondsSince(start), 60, "s");
  app.WaitUntil([] { return !IsDownloading(); }, "the three to be given up", 600);
  Report("The same, the three given up", SecondsSince(start), 120, "s");
  // Has the game fetch what it lacks again. A second request for a trickling picture is answered
  // whole, so by now none should be missing.
  app.Pause();
  app.Resume();
  app.WaitUntil([] { return !IsDownloading(); }, "the pictures again", 600);
  Report("The same, missing after a resume", kGames * 2 - StoredPictures(cloud), 0, "pictures");
}

BENCHMARK(HostileReplies) {
  TestCloud cloud;
  ServePictures(cloud, Pixels::Filled({960, 540}, Color::White()).EncodePng());
  const Options phone = WithCloud(options, cloud);
  const double normal = MeasureLaunch("A normal visit to Home", phone, [](Player&) {});
  Report("The same, peak memory", normal, 1000, "MiB");

  const auto send = [](const std::string& op) {
    return [op](Player& app) {
      // The reply's content is not looked at. The callback writes to this local, which lives on
      // while WaitUntil runs.
      bool isAnswered = false;
      const ZumiCloudManager::Callback<Response> onReply = [&](const Response&) { isAnswered = true; };
      ZumiCloudManager::Instance->SendOperation(op, Json::object(), onReply);
      app.WaitUntil([&] { return isAnswered; }, "the reply");
    };
  };
  const TestCloud::Response padded = [] {
    std::string padding;
    // Many tiny values instead of one long string: at three bytes each, the loop ends after
    // 11,184,811 empty objects.
    for (padding.reserve(32 * kMebibyte); padding.size() < 32 * kMebibyte;) padding += "{},";
    // The last `{}` closes the list without a trailing comma, and `substr(1)` drops the opening
    // brace of an ordinary reply so that its fields follow the padding in the same object.
    return TestCloud::Response{
        .body = LoopbackServer::Packed(R"({"padding":[)" + padding + "{}]," + TestCloud::Ok().body.substr(1)),
        .headers = {{"Content-Encoding", "gzip"}}};
  }();
  for (const char* op : {"get_game_update", "client_event"}) {
    cloud.Script(op, padded);
    MeasureLaunch(fmt::format("A {} reply of 32 MiB ({} KB packed)", op, padded.body.size() / 1000), phone, send(op),
                  normal);
    cloud.ClearScripts();
    // Scripts `get_library` anew after the clearing, so the next launch gets the ordinary
    // catalogue.
    ServePictures(cloud, Pixels::Filled({960, 540}, Color::White()).EncodePng());
  }

  cloud.Script("get_library", CatalogueReply(HostileCatalogue(cloud, 31 * kMebibyte)));
  MeasureLaunch(
      "A catalogue of 31 MiB", phone,
      [](Player& app) {
        // The padded catalogue is dated "padded", so "hostile" here means that the one from the
        // earlier launches is still in use.
        const bool isKept = LibraryDataManager::Instance->CurrentData()->dateModified == "hostile";
        Report("The same, the catalogue before it kept (1 is yes)", isKept ? 1 : 0, 1, "");
        (void)app;
      },
      normal);
  MeasureLaunch(
      "The launch after it", phone, [](Player&) {}, normal);

  // The largest that is taken, and then read at every launch.
  cloud.Script("get_library", CatalogueReply(HostileCatalogue(cloud, LibraryResponse::kMostBytes - 128 * 1024)));
  // The 128 KiB left below `kMostBytes` are room for the catalogue's own text around the padding.
  MeasureLaunch(
      "A catalogue just under its bound", phone,
      [](Player&) {
        const bool isTaken = LibraryDataManager::Instance->CurrentData()->dateModified == "padded";
        Report("The same, taken (1 is yes)", isTaken ? 1 : 0, 1, "");
      },
      normal);
  MeasureLaunch(
      "The launch after it", phone, [](Player&) {}, normal);
}

BENCHMARK(ManyLargeReplies) {
  LoopbackServer server;
  // `sentBeforeTrickling` equals the body's length, so nothing is left to trickle.
  server.Serve("/large", {.body = std::string(32 * kMebibyte, 'x'), .sentBeforeTrickling = 32 * kMebibyte});
  InOwnProcess([&] {
    // This process starts as a copy of one that holds the 32 MiB body, so the peak so far is
    // subtracted below.
    const double before = PeakMebibytes(getpid());
    int replies = 0, whole = 0;
    for (int i = 0; i < 10; ++i) {
      Http::Get(server.Url("/large"), Object::Forever(), [&](const Http::Reply& reply) {
        ++replies;
        whole += reply.IsOk();
      });
    }
    // No Player runs frames here, so the loop delivers the messages itself. It ends once all ten
    // requests are answered, whole or not.
    while (replies < 10) {
      MainThread::DeliverMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Report(fmt::format("10 replies of 32 MiB at once ({} whole), peak memory added", whole),
           PeakMebibytes(getpid()) - before, 100, "MiB");
    Report("The same, most bytes in flight", Http::MostBytesInFlight() / double(kMebibyte), 48, "MiB");
    // InOwnProcess leaves through `_exit`, which runs no static destructors, so the shutdown is
    // done by hand.
    Http::Shutdown();
  });
}

}  // namespace zumi
