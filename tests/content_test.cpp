/*
 * Loads the content found in the resources through the loaders of the engine, so that a broken
 * file fails here with its path instead of when a player reaches it.
 */
#include "platform/core/resources.h"
#include "platform/media/audio.h"
#include "platform/media/sprite.h"
#include "platform/motion/clip.h"
#include "platform/scene/tree_builder.h"
#include "support/harness.h"

namespace zumi {
namespace {

TEST(Content, EveryTemplateSceneAndClipLoads) {
  RunEngine([](Player&) {
    const std::vector<std::string> paths = Resources::List("", ".yaml");
    // Guards against an empty listing, with which the loop would pass without loading anything.
    ASSERT_THAT(paths, testing::Contains("Scenes/Sample"));
    for (const std::string& path : paths) {
      try {
        if (path.ends_with(".clip")) {
          // Drops the ending ".clip" from the name before loading.
          EXPECT_TRUE(Clip::Load(path.substr(0, path.rfind('.')))) << path;
        } else if (path.ends_with(".data") || path.find("Settings/") != path.npos) {
          Resources::LoadYaml(path);
        } else {
          TreeBuilder::Build(Template::Load(path)->Expanded());
        }
      } catch (const ContentError& error) {
        // Caught per file, so one broken file does not hide the others.
        ADD_FAILURE() << path << ": " << error.what();
      }
    }
  });
}

TEST(Content, EverySoundAndPictureOpens) {
  RunEngine([](Player&) {
    for (const std::string& path : Resources::List("", ".ogg")) EXPECT_TRUE(AudioClip::Load(path)) << path;
    for (const std::string& path : Resources::List("", ".png")) EXPECT_TRUE(Texture::Load(path)) << path;
  });
}

}  // namespace
}  // namespace zumi
