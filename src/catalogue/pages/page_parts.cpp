/*
 * Fits a button to its label, fills a skill chip, and places the icons of a bundle according to
 * how many there are.
 */
#include "catalogue/pages/page_parts.h"

#include <algorithm>

#include "catalogue/data/library_data_manager.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/utils/layout.h"
#include "shell/utils/text.h"

namespace zumi {

REGISTER_COMPONENT(LibrarySkillItem)

void SetCallToAction(Image& button, Label& label, std::string text) {
  // The text goes in first, because the button's width is then fitted to it.
  label.SetText(std::move(text));
  Utils::FitRectTransfromWidthToText(button.GetNode(), label, 100, 650, false);
}

// The enum's name gives both the sprite's path and, converted and prefixed, the key of the text.
// Without a sprite the chip keeps its former picture and text.
void LibrarySkillItem::SetSkillType(GameSkillType skillType) {
  const std::string name(EnumName(skillType));
  const SpritePtr sprite = Sprite::Load("ZumiCore/Library/Skills/" + name);
  if (!sprite) return;
  _image->SetSprite(sprite);
  _image->SetNativeSize();
  const std::string key = "skill_" + Utils::ConvertCamelCaseToUnderscoreCase(name);
  _text->SetText(LibraryDataManager::Instance->CurrentData()->GetLocalizationText(key));
}

void ApplyIconsLayout(const std::vector<IconsLayout>& layouts, Node& gamesParent, Node& gamesSection) {
  const int count = gamesParent.ChildCount();
  const auto layout = std::ranges::find_if(layouts, [&](const IconsLayout& one) {
    // A layout must have an entry in every list for each icon, since the loop below indexes all
    // three. For 3 icons, a layout with 3 positions, 3 scales and 2 rotations is passed over, as
    // its shortest list has 2. Surplus entries are ignored.
    return one.amount == count &&
           std::min({std::ssize(one.positions), std::ssize(one.scales), std::ssize(one.rotations)}) >= count;
  });
  if (layout == layouts.end()) return Log::Error("layout is null! amount[{}]", count);

  for (int i = 0; i < count; ++i) {
    Node& icon = *gamesParent.Child(i);
    icon.SetLocalPosition(layout->positions[i]);
    icon.SetLocalScale(Vec2(layout->scales[i]));
    icon.SetLocalRotation(layout->rotations[i]);
  }
  gamesSection.SetAnchoredPosition({0, layout->sectionYAnchoredPosition});
  gamesParent.SetLocalPosition(layout->parentPosition);
  gamesParent.SetLocalScale(Vec2(layout->parentScale));
}

}  // namespace zumi
