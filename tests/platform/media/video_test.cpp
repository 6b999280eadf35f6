/*
 * Plays real and tampered clips through the video player inside a running engine, and judges it by
 * its events, its picture and the loudness of the sound. Downloads come from a loopback server, so
 * bad responses go through the same path as good ones. A small watcher counts the events of one
 * player, which lets a test demand that something happened exactly once. Time moves on when the
 * tests step the app, so the expected clip times are sums of those steps.
 */
#include "driver/hostile_media.h"
#include "platform/core/files.h"
#include "platform/media/audio.h"
#include "platform/media/video_player.h"
#include "support/harness.h"
#include "support/loopback_server.h"

namespace zumi {
namespace {

constexpr char kClip[] = "Service/Videos/rocket_ride";

// Counts events instead of setting flags, so a second report of the same failure or preparation
// shows. The player is created by its member initialiser, before the constructor subscribes to it.
struct WatchedPlayer : Object {
  WatchedPlayer() {
    player->OnPrepared.Subscribe(this, [this] { ++prepared; });
    player->OnFailed.Subscribe(this, [this](const std::string& why) {
      ++failed;
      problem = why;
    });
    player->OnLoopPointReached.Subscribe(this, [this] { ++ended; });
  }

  std::vector<std::uint8_t> Picture() const { return player->GetTexture()->ReadPixels()->rgba; }

  Ref<VideoPlayer> player = Node::Create("Video")->AddComponent<VideoPlayer>();
  int prepared = 0, failed = 0, ended = 0;
  std::string problem;
};

// The peak of the first 0.1 s is thrown away, so sound from before a change such as muting does
// not count. Each call moves the clip on by 0.6 s if it is playing.
float Loudness(Player& app) {
  app.Step(0.1);
  Audio::TakePeak();
  app.Step(0.5);
  return Audio::TakePeak();
}

TEST(VideoPlayer, PlaysADownloadWithSoundAndPausesMutesAndRewinds) {
  RunEngine([](Player& app) {
    LoopbackServer server;
    server.Serve("/video.mp4", {.body = *Files::Read(VideoClip::Load(kClip)->file)});
    WatchedPlayer video;
    video.player->SetUrl(server.Url("/video.mp4"));
    video.player->Prepare();
    // A second call while the first is still under way must not prepare twice; the count below
    // stays 1.
    video.player->Prepare();
    app.Settle();
    ASSERT_EQ(video.prepared, 1);
    EXPECT_EQ(video.player->GetTexture()->Size(), Vec2i(768, 432));
    const auto first = video.Picture();

    video.player->Play();
    EXPECT_GT(Loudness(app), 0.01);
    video.player->SetMuted(true);
    EXPECT_LT(Loudness(app), 0.001);
    video.player->SetMuted(false);
    EXPECT_GT(Loudness(app), 0.01);

    video.player->Pause();
    app.Settle();
    EXPECT_LT(Loudness(app), 0.001);
    // Three loudness measurements of 0.6 s were made while playing. The fourth came after the
    // pause and must not add to the time.
    EXPECT_NEAR(video.player->Time(), 1.8, 0.05);
    EXPECT_FALSE(video.Picture() == first);

    // Seeking while paused has to bring the picture up to date as well, here back to the very
    // bytes of the first one.
    video.player->SetTime(0);
    app.Settle();
    EXPECT_TRUE(video.Picture() == first);
  });
}

TEST(VideoPlayer, EndsOrLoopsAndStopsWithItsNode) {
  RunEngine([](Player& app) {
    for (const bool loops : {false, true}) {
      WatchedPlayer video;
      video.player->SetClip(VideoClip::Load(kClip));
      video.player->SetLooping(loops);
      video.player->Play();
      app.WaitUntil([&] { return video.player->IsPlaying(); });
      // From 0.2 s before the end, a step of 0.6 s passes it by 0.4 s. The event is thus due once
      // whether the clip stops there or starts again.
      video.player->SetTime(video.player->Length() - 0.2);
      app.Step(0.6);
      EXPECT_EQ(video.ended, 1);
      EXPECT_EQ(video.player->IsPlaying(), loops);

      // In the looping round the clip is still playing here, so the silence below must come from
      // switching off its node.
      video.player->GetNode().SetActive(false);
      EXPECT_FALSE(video.player->IsPrepared());
      EXPECT_LT(Loudness(app), 0.001);
    }
  });
}

TEST(VideoPlayer, FailsOnceOnWhatIsNoVideoAndNeverOpensWhatAFileNames) {
  RunEngine([](Player& app) {
    const std::string file = VideoClip::Load(kClip)->file.string();
    LoopbackServer server;
    server.Serve("/cut", {.body = Files::Read(file)->substr(0, 600)});
    server.Serve("/empty", {});
    // A playlist that names a clip which does play. If it were followed, the video would be
    // prepared, so a failure shows that the name was not opened. The file URL below points to the
    // same clip for the same reason.
    server.Serve("/list", {.body = "ffconcat version 1.0\nfile '" + file + "'\n"});
    for (const std::string& url :
         {server.Url("/missing"), server.Url("/cut"), server.Url("/empty"), server.Url("/list"), "file://" + file}) {
      WatchedPlayer video;
      video.player->SetUrl(url);
      video.player->Play();
      app.Settle();
      EXPECT_EQ(video.failed, 1) << url;
      EXPECT_EQ(video.prepared, 0) << url;
    }
  });
}

TEST(VideoPlayer, RefusesFromItsHeaderAVideoThatWouldCostMoreThanItsPlayer) {
  RunEngine([](Player& app) {
    const std::string clip = *Files::Read(VideoClip::Load(kClip)->file);
    // An empty reason marks a file that must be accepted. Four streams pass and five fail, which
    // pins the limit from both sides.
    const std::pair<std::string, const char*> cases[] = {
        // A single picture of that size would take 650 MiB to probe.
        {HostileMedia::DeclaringSize(clip, {15872, 15872}), "the video is 15872x15872, and may have at most"},
        // Each stream probed has decoders and pictures of its own.
        {HostileMedia::WithStreams(clip, 999), "the video has 999 streams, and may have at most 4"},
        {HostileMedia::WithStreams(clip, 5), "the video has 5 streams, and may have at most 4"},
        {HostileMedia::WithStreams(clip, 4), ""},
        // One picture of 4112 x 2320, a little more than the player plays, in a file whose header says 320 x 240:
        // ffmpeg -f lavfi -i color=s=4112x2320 -frames:v 1 -c:v libx264 -preset veryslow -crf 51 -pix_fmt yuv420p
        {HostileMedia::DeclaringSize(*Files::Read(ZUMI_FIXTURES "/Media/sharper_than_its_header.mp4"), {320, 240}),
         "the video is 4112x2320, and may have at most"},
    };
    LoopbackServer server;
    for (const auto& [file, reason] : cases) {
      server.Serve("/video.mp4", {.body = file});
      WatchedPlayer video;
      video.player->SetUrl(server.Url("/video.mp4"));
      video.player->Prepare();
      app.Settle();
      // The first character decides: it is the terminating zero for an empty reason, so no failure
      // and one preparation are expected. The check of the message then passes by itself, as every
      // string contains the empty one.
      EXPECT_EQ(video.failed, *reason ? 1 : 0) << reason;
      EXPECT_EQ(video.prepared, *reason ? 0 : 1) << reason;
      EXPECT_THAT(video.problem, testing::HasSubstr(reason));
    }
  });
}

}  // namespace
}  // namespace zumi
