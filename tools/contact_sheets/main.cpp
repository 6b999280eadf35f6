// Writes two pictures for each theme into a folder: all of its sprites, and twelve cupcakes decorated at random.

#include <fmt/format.h>

#include "driver/driver.h"
#include "game/game_data.h"
#include "platform/core/command_line.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace zumi {
namespace {

// Used both as the driver's screen and as the area that WriteSheet divides into cells, so the two
// must stay equal.
const Vec2 kSheetSize{2400, 2000};
constexpr const char* kScratchPhone = ".contact-sheets-phone";

Ref<Image> AddImage(Ref<Node> parent, const std::string& sprite, Vec2 position = Vec2(0)) {
  const Ref<Image> image = Node::Create(sprite, parent)->AddComponent<Image>();
  image->SetSprite(Sprite::Load(sprite));
  image->SetNativeSize();
  // Each picture starts with its sprite's own pivot, which lets the layers in Decorate share one
  // position. ShowSprite replaces it with the middle.
  image->GetNode().SetPivot(image->GetSprite()->Pivot());
  image->GetNode().SetAnchoredPosition(position);
  return image;
}

/// A page of `count` equal cells, each filled by `fill`.
void WriteSheet(Driver& driver, const Files::Path& file, int count, int columns,
                const std::function<void(Node&, int)>& fill) {
  const Ref<Node> page = Node::Create("Page");
  page->AddComponent<Canvas>();
  page->AddComponent<Image>()->SetColor(Color::FromHex(0xC9F5E6));
  // The number of rows is rounded up, so that a last row that is only partly filled still gets its
  // space. Twelve cells in 4 columns make (12 + 3) / 4 = 3 rows, and each cell is 600 by about
  // 667.
  const Vec2 cell = kSheetSize / Vec2(columns, (count + columns - 1) / columns);
  for (int i = 0; i < count; ++i) {
    const Ref<Node> node = Node::Create("Cell", page);
    node->SetSize(cell);
    // Cells run left to right and then down, while y grows upwards, hence the subtraction. Cell 5
    // of 4 columns is in column 1 and row 1, with its centre at x = 900 and y = 1000.
    node->SetWorldPosition({cell.x * (i % columns + 0.5f), kSheetSize.y - cell.y * (i / columns + 0.5f)});
    fill(*node, i);
  }
  driver.Shot(file);
  fmt::print("{}\n", file.string());
  page->Destroy();
  driver.Frame();
}

void ShowSprite(Node& cell, const std::string& path) {
  const Ref<Image> image = AddImage(cell, path);
  image->SetPreserveAspect(true);
  image->GetNode().SetPivot(Vec2(0.5f));
  // A sprite is shrunk to fit but never enlarged: one that is smaller than the cell less its
  // margin keeps its own size. The height kept back leaves room for the caption.
  image->GetNode().SetSize(glm::min(image->GetSprite()->Size(), cell.Size() - Vec2(12, 44)));

  const Ref<Label> caption = Node::Create("Caption", cell)->AddComponent<Label>();
  caption->GetNode().Stretch();
  caption->SetAlignment(Alignment::LowerCenter);
  caption->SetText(image->GetSprite()->Name());
  caption->SetFontSize(18);
  caption->SetColor(Color::FromHex(0x4B2A4D));
}

void Decorate(Node& cell, const std::string& theme) {
  const Ref<Node> cupcake = Node::Create("Cupcake", cell);
  // A cupcake is laid out in units of which 1000 fill the height of a cell. In a cell 667 high the
  // scale is 0.667, and the sprinkle at 640 ends up 0.64 - 0.35 = 0.29 of the height above the
  // cupcake's anchor.
  cupcake->SetLocalScale(Vec2(cell.Size().y / 1000));
  cupcake->SetAnchoredPosition({0, -cell.Size().y * 0.35f});
  // The layers are added in this order, not in that of their folder numbers.
  for (const char* layer : {"04Plates", "02Cakes", "03Cups", "05Frostings"}) {
    AddImage(cupcake, Random::Pick(Resources::List(theme + "/" + layer, ".png")));
  }
  for (const Vec2 place : {Vec2(-120, 390), Vec2(120, 410)}) {
    // These items have a second number for the variant, as in item_07_2; the item on top has one
    // number only.
    AddImage(cupcake, fmt::format("{}/06Sprinkles/item_{:02}_{}", theme, Random::Range(6, 10), Random::Range(0, 3)),
             place);
  }
  AddImage(cupcake, fmt::format("{}/06Sprinkles/item_{:02}", theme, Random::Range(0, 6)), {0, 640});
}

void WriteSheets(const Files::Path& folder) {
  Files::CreateFolder(folder);
  Driver driver({.screen = kSheetSize, .device = folder / kScratchPhone, .firstScene = ""});
  // The first id without a name ends the loop, so the themes must be numbered from 0 without a
  // gap.
  for (int id = 0; !EnumName(GameTheme{id}).empty(); ++id) {
    const std::string name(EnumName(GameTheme{id})), theme = fmt::format("Themes/{}", id);
    std::vector<std::string> sprites = Resources::List(theme, ".png");
    // This sprite lies outside the theme's folder. Adding it also means that the sheet has at
    // least one cell, so the row count is never zero.
    sprites.push_back("PlayNext/" + name);
    WriteSheet(driver, folder / (name + "_sprites.png"), static_cast<int>(sprites.size()), 11,
               [&](Node& cell, int i) { ShowSprite(cell, sprites[i]); });
    WriteSheet(driver, folder / (name + "_cupcakes.png"), 12, 4, [&](Node& cell, int) { Decorate(cell, theme); });
  }
  // The app shuts down before its device folder is deleted. The driver's destructor calls Quit
  // again, which then does nothing.
  driver.Quit();
  Files::DeleteFolder(folder / kScratchPhone);
}

}  // namespace
}  // namespace zumi

// The try block covers the whole function, so an exception from the arguments or from the drawing
// ends as one line on stderr and exit code 2.
int main(int argc, char** argv) try {
  if (argc != 2) throw std::invalid_argument("give the folder to write into");
  if (std::string wrong = zumi::CommandLine::Folder()(argv[1]); !wrong.empty()) throw std::invalid_argument(wrong);
  zumi::WriteSheets(argv[1]);
} catch (const std::exception& error) {
  fmt::print(stderr, "cupcakes-contact-sheets: {}\n", error.what());
  return 2;
}
