/*
 * Builds clips from YAML data, either a resource loaded by path or a map written in place.
 * FromData reads the overall form, ReadTrack finds each track's kind in a table, and
 * ReadLabelledKey turns a label and a value into a key. Texts cut out of labels keep the file and
 * line they came from, so that an error points at the content.
 */
#include "platform/motion/clip.h"

#include <fmt/format.h>

#include "platform/core/resources.h"
#include "platform/media/shared_cache.h"

namespace zumi {
namespace {

using Kind = NodeProperty::Kind;
using Mode = Clip::Track::Mode;

// Brings values of different types into one packed form, so that a track need not know which type
// its keys were written in.
template <class T>
void ReadKey(Clip::Key& key, const Data& data) {
  key.value = NodeProperty::Pack(ReadAs<T>(data));
}

void ReadFlagKey(Clip::Key& key, const Data& data) { key.value = NodeProperty::Pack(ReadAs<bool>(data) ? 1.f : 0.f); }
void ReadSpriteKey(Clip::Key& key, const Data& data) { ReadValue(key.sprite, data); }

struct TrackKind {
  std::string_view name;
  Kind property;
  Mode mode;
  void (*read)(Clip::Key&, const Data&);
};

// The name picks the property, how the keys apply to it and how their values are read. Two names
// may share a property: "position" and "move" differ only in mode.
constexpr TrackKind kTrackKinds[] = {
    {"position", Kind::AnchoredPosition, Mode::Absolute, ReadKey<Vec2>},
    {"move", Kind::AnchoredPosition, Mode::AddedToRest, ReadKey<Vec2>},
    {"rotation", Kind::LocalRotation, Mode::Absolute, ReadKey<float>},
    {"turn", Kind::LocalRotation, Mode::AddedToRest, ReadKey<float>},
    {"scale", Kind::Scale, Mode::Absolute, ReadKey<Vec2>},
    {"grow", Kind::Scale, Mode::TimesRest, ReadKey<Vec2>},
    {"size", Kind::Size, Mode::Absolute, ReadKey<Vec2>},
    {"alpha", Kind::Alpha, Mode::Absolute, ReadKey<float>},
    {"color", Kind::Color, Mode::Absolute, ReadKey<Color>},
    {"active", Kind::Active, Mode::Absolute, ReadFlagKey},
    {"sprite", Kind::None, Mode::Sprite, ReadSpriteKey},
    {"fittedSprite", Kind::None, Mode::FittedSprite, ReadSpriteKey},
};

/// A clip as content writes it.
struct WrittenClip {
  // Optional, so that a length left out can be told from one that is too short.
  std::optional<float> length;
  bool loop = false;
  Ease ease = Ease::InOutSine;
  std::map<std::string, Data> tracks;
  std::map<float, Data> events;

  DESCRIBE_RECORD(WrittenClip, (), length, loop, ease, tracks, events)
};

Data TextAt(const Data& place, std::string text) {
  return {.kind = Data::Kind::Text, .text = std::move(text), .file = place.file, .line = place.line};
}

/// `label` is a time, or a time and an ease: "0.3 OutBack".
Clip::Key ReadLabelledKey(const TrackKind& kind, const std::string& label, const Data& value, Ease ease) {
  // For "0.3 OutBack" the space is at 3, giving the time 0.3 and the ease OutBack. For "0.3" none
  // is found, so the whole label is the time and the default ease stays.
  const std::size_t space = label.find(' ');
  Clip::Key key{.time = ReadAs<float>(TextAt(value, label.substr(0, space))), .ease = ease};
  if (space != std::string::npos) ReadValue(key.ease, TextAt(value, label.substr(space + 1)));
  kind.read(key, value);
  return key;
}

Clip::Track ReadTrack(const std::string& path, const std::string& name, const Data& keys, Ease ease) {
  const auto kind = std::find_if(std::begin(kTrackKinds), std::end(kTrackKinds),
                                 [&](const TrackKind& known) { return known.name == name; });
  // The code below relies on Fail not returning, since it dereferences `kind`.
  if (kind == std::end(kTrackKinds)) keys.Fail(fmt::format("a clip cannot change [{}]", name));

  Clip::Track track{TextAt(keys, path), kind->property, kind->mode};
  // A plain value in place of a map becomes a single key at time 0.
  if (!keys.IsMap()) track.keys.push_back(ReadLabelledKey(*kind, "0", keys, ease));
  for (std::size_t i = 0; i < keys.keys.size(); ++i) {
    Clip::Key key = ReadLabelledKey(*kind, keys.keys[i], keys.items[i], ease);
    // The first key is compared with 0, which rules out negative times; later ones with the key
    // before. Equal times pass.
    if (key.time < (i == 0 ? 0 : track.keys.back().time)) keys.items[i].Fail("the keys are not in order of time");
    track.keys.push_back(std::move(key));
  }
  // FromData takes the last key of each track, so an empty one must not get through.
  if (track.keys.empty()) keys.Fail("a track needs a key");
  return track;
}

}  // namespace

ClipPtr Clip::Load(const std::string& path) {
  static SharedCache<const Clip> cache;
  return cache.Get(path, [&] {
    return Resources::Find(path, ".clip.yaml") ? FromData(Resources::LoadYaml(path + ".clip")) : nullptr;
  });
}

ClipPtr Clip::FromData(const Data& data) {
  const WrittenClip written = ReadAs<WrittenClip>(data);
  Clip clip{.loop = written.loop};
  for (const auto& [path, tracks] : written.tracks) {
    if (!tracks.IsMap()) tracks.Fail("expected a map of tracks such as position or alpha");
    for (std::size_t i = 0; i < tracks.keys.size(); ++i) {
      clip.tracks.push_back(ReadTrack(path, tracks.keys[i], tracks.items[i], written.ease));
      // Keys are in order of time, so the last one tells how long the track goes on.
      clip.length = std::max(clip.length, clip.tracks.back().keys.back().time);
    }
  }
  for (const auto& [time, calls] : written.events) {
    // A time may have one call or a list of them; a single one is treated as a list of one.
    for (const Data& call : calls.IsList() ? calls.items : std::vector{calls}) clip.events.push_back({time, call});
    clip.length = std::max(clip.length, time);
  }
  // The length may extend a clip but not cut it. With a last key at 0.5 and an event at 0.8, the
  // clip lasts 0.8; a written length of 1 makes it 1, and 0.6 is refused.
  if (written.length && *written.length < clip.length) data.Find("length")->Fail("the clip goes on for longer");
  clip.length = written.length.value_or(clip.length);
  return std::make_shared<const Clip>(std::move(clip));
}

// A map is a clip written in place, and other data is taken as a path. Null data may leave the
// clip null, but a path that leads to no clip is rejected.
void Codec<ClipPtr>::Read(ClipPtr& clip, const Data& data, const Reader& reader) {
  clip = data.IsMap() ? Clip::FromData(data) : Clip::Load(data.text);
  if (!clip && !data.IsNull()) reader.Reject(data, "the path of an existing clip");
}

}  // namespace zumi
