#pragma once

#include <string>
#include <vector>

#include "catalogue/data/library_game.h"
#include "platform/scene/component.h"

// What the catalogue's pages share with those of the promotions.

namespace zumi {

class Image;
class Label;

/// Labels a button, and widens it if the label needs that.
void SetCallToAction(Image& button, Label& label, std::string text);

/// A chip with the picture and the name of a skill that a game trains.
class LibrarySkillItem : public Component {
 public:
  void SetSkillType(GameSkillType skillType);

 private:
  Ref<Image> _image;
  Ref<Label> _text;

  DESCRIBE(LibrarySkillItem, Component, _image, _text)
};

/// Where the icons go in a bundle of `amount` games.
struct IconsLayout {
  int amount = 0;
  std::vector<Vec2> positions;
  std::vector<float> scales;
  std::vector<float> rotations;
  float sectionYAnchoredPosition = 0;
  Vec2 parentPosition{0};
  float parentScale = 1;

  DESCRIBE_RECORD(IconsLayout, (), amount, positions, scales, rotations, sectionYAnchoredPosition, parentPosition,
                  parentScale)
};

/// Arranges the children of `gamesParent` by the first whole layout for their number.
void ApplyIconsLayout(const std::vector<IconsLayout>& layouts, Node& gamesParent, Node& gamesSection);

}  // namespace zumi
