/*
 * Plays sounds through the SoundManager and judges them by the peak of the mixed audio or by the
 * names of the clips started. The fixture holds the phone, so a test can put its own audio
 * settings in place before Launch starts the app. TakePeak and TakeSounds both start afresh after
 * each call, so every reading covers just the time since the one before.
 */
#include <set>

#include "platform/engine.h"
#include "shell/sound/sound_manager.h"
#include "shell/utils/session.h"
#include "support/harness.h"

namespace zumi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Sounds : public testing::Test {
 protected:
  // Starts in the scene that makes the managers and runs one frame, so the SoundManager is ready
  // when the body gets it.
  void Launch(const std::function<void(Player&, SoundManager&)>& body) {
    phone.options.firstScene = "Managers";
    phone.Launch([&](Player& app) {
      app.Frame();
      body(app, *SoundManager::instance);
    });
  }

  /// The loudest sample of the next moments, once what was changed has died away.
  static float Listen(Player& app) {
    app.Step(0.1);
    // Throws away the peak of the 0.1 seconds in which the old sound fades, so the half second
    // that follows is measured alone.
    Audio::TakePeak();
    app.Step(0.5);
    return Audio::TakePeak();
  }

  // The limit between sound and silence; a mixed signal need not be exactly zero.
  static constexpr float kSilence = 0.001f;
  TestPhone phone;
};

TEST_F(Sounds, ChannelsAreStoppedAndMutedApart) {
  Launch([](Player& app, SoundManager& sounds) {
    // The fourth argument is the channel, here 1, and the last makes the clip loop. The next call
    // leaves the channel out and gets 0.
    sounds.Play("MixingLoopable", 1, 1, 1, true);
    sounds.Play("OvenReady");
    sounds.Stop(0);
    EXPECT_FALSE(sounds.IsPlaying(0));
    // Steps over the whole length of the clip, after which it can be heard only if it loops.
    app.Step(sounds.GetSoundLength("MixingLoopable"));
    EXPECT_GT(Listen(app), kSilence) << "the loop goes on";

    // The list names channels to spare: with 1 in it the loop is still heard, and without a list
    // channel 1 falls silent too.
    Utils::SetGameSoundMute(true, {1});
    EXPECT_GT(Listen(app), kSilence);
    Utils::SetGameSoundMute(true);
    sounds.Play("OvenReady");
    EXPECT_LT(Listen(app), kSilence);
    sounds.Play("OvenReady", 1, 1, 7);
    EXPECT_GT(Listen(app), kSilence) << "a channel made after the muting";

    sounds.Stop(8);
    sounds.Play("Kazoo");
    // Asking about a channel that does not exist gives false without an error, unlike stopping
    // one.
    EXPECT_FALSE(sounds.IsPlaying(9));
    EXPECT_THAT(app.TakeErrors(),
                ElementsAre("The channel [8] does not exist!", "No AudioClip path found for clipName[Kazoo]"));

    // Muting did not stop the loop, which has been running unheard; quitting does stop it.
    EXPECT_TRUE(sounds.IsPlaying(1));
    Engine::OnQuit.Raise();
    EXPECT_FALSE(sounds.IsPlaying(1));
  });
}

TEST_F(Sounds, AOneShotSoundsAtItsVolumeSquaredAndADelayedOneOutlivesTheScene) {
  Launch([](Player& app, SoundManager& sounds) {
    const auto peakAt = [&](float volume) {
      sounds.PlayDelayed("ButtonClick", 0.5f, volume);
      // Changes the scene while the sound is still waiting. It is due after 0.5 seconds, so the
      // first 0.4 must be silent and the next second must contain it.
      Scenes::Load("Blank");
      app.Step(0.4);
      EXPECT_LT(Audio::TakePeak(), kSilence);
      app.Step(1);
      return Audio::TakePeak();
    };
    // Half the volume gives 0.5 * 0.5 = 0.25 of the peak.
    EXPECT_NEAR(peakAt(0.5f) / peakAt(1), 0.25, 0.02);
  });
}

TEST_F(Sounds, EachVoiceOfAnEventRotatesThroughItsSteps) {
  phone.settings["audioEvents"] = R"({Duet: {simultaneousConfigs: [
      {stepConfigs: [{audioClipId: CupUse}, {audioClipId: PlateUse}]},
      {stepConfigs: [{audioClipId: BalloonPop1}, {audioClipId: BalloonPop2}, {audioClipId: BalloonPop3}]}]}})";
  Launch([](Player& app, SoundManager& sounds) {
    for (const bool randomSteps : {false, true}) {
      for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(sounds.PlayEvent("Duet", 0, 0, 0, randomSteps).size(), 2u);
        sounds.Stop();
      }
      const std::vector<std::string> heard = app.TakeSounds();
      ASSERT_EQ(heard.size(), 60u);
      std::set<std::string> changes;
      for (std::size_t i = 2; i < heard.size(); ++i) {
        // Two voices start at each play, so the entry two places back is the same voice one play
        // earlier; it must not repeat its clip, even with random steps.
        EXPECT_NE(heard[i], heard[i - 2]);
        changes.insert(heard[i - 2] + heard[i]);
      }
      // In order, two clips give 2 changes and three clips give 3. At random, three clips allow
      // every ordered pair, 3 * 2 = 6, while two clips can still only alternate.
      EXPECT_EQ(changes.size(), randomSteps ? 2 + 6u : 2 + 3u);
    }
    EXPECT_THAT(sounds.PlayEvent("Solo"), IsEmpty());
    EXPECT_THAT(app.TakeErrors(), ElementsAre("The eventName [Solo] was not found!"));
  });
}

TEST_F(Sounds, MusicRunsOnUntilASceneAsksForAnotherTune) {
  phone.settings["backgroundMusics"] =
      "{FirstScreen: {audioClip: Music/Menus}, SecondScreen: {audioClip: Music/Menus}, Sample: {audioClip: "
      "Music/Baking}}";
  Launch([](Player& app, SoundManager&) {
    for (const char* scene : {"FirstScreen", "SecondScreen", "Blank", "Sample"}) {
      Scenes::Load(scene);
      EXPECT_GT(Listen(app), kSilence) << scene;
    }
    // Two names for four scenes: SecondScreen wants the tune already playing and does not restart
    // it, and Blank, which names none, lets it run on.
    EXPECT_THAT(app.TakeSounds(), ElementsAre("Menus", "Baking"));
    Utils::SetGameSoundMute(true);
    EXPECT_LT(Listen(app), kSilence);
  });
}

}  // namespace
}  // namespace zumi
