#include <fcntl.h>
#include <unistd.h>

#include <sstream>

#include <gmock/gmock.h>

#include "driver/disk.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/media/audio_source.h"

namespace zumi {
namespace {

// The fixture is one second of a steady tone.
constexpr float kToneLevel = 0.4f;

class Sound : public testing::Test {
 protected:
  Sound() {
    Resources::AddRoot(ZUMI_FIXTURES);
    Audio::Open(Audio::Output::Loopback);
  }
  ~Sound() override { Audio::Close(); }

  static AudioClipPtr Tone() { return AudioClip::Load("Media/tone"); }

  static void Step(float seconds) {
    for (int frame = 0; frame < std::lround(seconds * 60); ++frame) Audio::Advance(1 / 60.f);
  }

  /// The loudness once a change has settled.
  static float Level() {
    Step(0.05f);
    Audio::TakePeak();
    Step(0.05f);
    return Audio::TakePeak();
  }
};

TEST_F(Sound, EndsOnTimeWithOrWithoutAMixer) {
  for (const bool hasMixer : {true, false}) {
    if (!hasMixer) Audio::Close();
    for (const float pitch : {1.f, 2.f, 0.5f}) {
      SCOPED_TRACE(fmt::format("mixer {}, pitch {}", hasMixer, pitch));
      const auto voice = Voice::Start(Tone(), {.pitch = pitch});
      Audio::SetPaused(true);
      Step(3);
      Audio::SetPaused(false);
      Step(1 / pitch - 0.05f);
      EXPECT_TRUE(voice->IsPlaying());
      Step(0.1f);
      EXPECT_FALSE(voice->IsPlaying());
    }
  }
}

TEST_F(Sound, LoopsWithoutAGapAndIsRecorded) {
  const ScratchFolder folder;
  ASSERT_TRUE(Audio::RecordTo(folder / "mix.wav"));
  const auto voice = Voice::Start(Tone(), {.loop = true});
  for (int slice = 0; slice < 500; ++slice) {
    Audio::Advance(0.005f);
    ASSERT_GT(Audio::TakePeak(), kToneLevel / 2) << "slice " << slice;
  }
  Audio::Close();
  EXPECT_NEAR(Files::Read(folder / "mix.wav")->size(), 2.5 * 44100 * 4, 100);
  EXPECT_FALSE(Audio::RecordTo(folder / "no/such/folder.wav"));
}

TEST_F(Sound, ComesFromOggOrMp3BytesOnly) {
  const AudioClipPtr mp3 = AudioClip::FromBytes(*Files::Read(*Resources::Find("Media/tone", ".mp3")), "download");
  ASSERT_TRUE(mp3);
  EXPECT_NEAR(mp3->Length(), 1, 0.1f);
  const auto voice = Voice::Start(mp3, {});
  EXPECT_GT(Level(), kToneLevel / 2);

  for (const std::string& bytes : {std::string(), std::string("<html>"), Tone()->Bytes().substr(0, 100)}) {
    std::string problem;
    EXPECT_FALSE(AudioClip::FromBytes(bytes, "broken", &problem));
    EXPECT_NE(problem, "");
  }
  EXPECT_FALSE(AudioClip::Load("Media/missing"));
}

TEST_F(Sound, SourceControlsItsOneShotsToo) {
  const Ref<Node> node = Node::Create("Speaker");
  const Ref<AudioSource> source = node->AddComponent<AudioSource>();
  std::vector<std::string> started;
  Object listener;
  Audio::OnClipStarted.Subscribe(&listener, [&](const std::string& name) { started.push_back(name); });

  source->SetVolume(0.5f);
  source->PlayOneShot(Tone(), 0.5f);
  source->PlayOneShot(Tone(), 1);
  EXPECT_NEAR(Level(), kToneLevel * 0.75f, 0.02f);
  source->SetMute(true);
  EXPECT_LT(Level(), 0.001f);
  EXPECT_TRUE(source->IsPlaying());
  source->SetMute(false);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_LT(Level(), 0.001f);

  source->SetClip(Tone());
  source->SetLoop(true);
  source->Play();
  Step(1.5f);
  EXPECT_NEAR(Level(), kToneLevel * 0.5f, 0.02f);
  node->SetActive(false);
  source->Play();
  EXPECT_LT(Level(), 0.001f);
  EXPECT_THAT(started, testing::ElementsAre("tone", "tone", "tone"));
  node->Destroy();
}

/// Takes over standard error while it lives, and gives what was written to it.
class CapturedErrors {
 public:
  CapturedErrors() : _saved(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int file = open((_folder / "stderr").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
  }
  CapturedErrors(const CapturedErrors&) = delete;
  ~CapturedErrors() { Restore(); }

  std::vector<std::string> Lines() {
    Restore();
    std::vector<std::string> lines;
    std::istringstream text(Files::Read(_folder / "stderr").value);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

 private:
  void Restore() {
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
    _saved = -1;
  }

  ScratchFolder _folder;
  int _saved;
};

TEST(SoundCard, MissingOneCostsOneLineOfOurs) {
  // An ALSA that knows of no card, and an OpenAL that tries only ALSA while this is the first test of the process. A
  // sound card that opens all the same must say nothing.
  const ScratchFolder folder;
  ASSERT_TRUE(Files::Write(folder / "asound.conf", ""));
  setenv("ALSA_CONFIG_PATH", (folder / "asound.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "alsa", 1);
  std::vector<std::string> debugLines;
  bool hasWarned = false;
  Log::SetListener([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Debug) debugLines.emplace_back(line);
    hasWarned |= level == Log::Level::Warning && line == "No sound card could be opened: playing in silence";
  });

  CapturedErrors errors;
  Audio::Open(Audio::Output::Device);
  Audio::Close();
  const std::vector<std::string> lines = errors.Lines();
  Log::SetListener(nullptr);
  unsetenv("ALSOFT_DRIVERS");
  unsetenv("ALSA_CONFIG_PATH");

  if (hasWarned) {
    EXPECT_THAT(lines,
                testing::ElementsAre(testing::EndsWith("warning: No sound card could be opened: playing in silence")));
    EXPECT_THAT(debugLines, testing::Contains(testing::StartsWith("ALSA ")));
    EXPECT_THAT(debugLines, testing::Contains(testing::HasSubstr("(EE)")));
  } else {
    EXPECT_THAT(lines, testing::IsEmpty());
  }
}

}  // namespace
}  // namespace zumi
