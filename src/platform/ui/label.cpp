/*
 * Lays out and draws text, keeping the costly results in `Prepared`. A setter that changes a field
 * drops them through `Invalidate`, and `Prepare` builds the layout again when a measurement or
 * `Draw` next asks for it. The picture is made only in `Draw`, so measuring alone never pays for
 * it. A reference from `Prepare` is valid only until the next such change.
 */
#include "platform/ui/label.h"

#include "platform/core/text.h"
#include "platform/media/text_picture.h"

namespace zumi {

REGISTER_COMPONENT(Label)

/// What is worked out from the fields, and kept until one of them changes.
struct Label::Prepared {
  TextLayout layout;
  TextLayout::Box box;
  std::optional<TextPicture> picture;
};

Label::Label() = default;
Label::~Label() = default;

void Label::SetOutline(float width, Color color) {
  Change(_outlineWidth, width);
  // Needs no invalidation, since the picture is built from the width alone and gets the colour
  // with each draw.
  _outlineColor = color;
}

void Label::SetBestFitRange(int minSize, int maxSize) {
  Change(_minSize, minSize);
  Change(_maxSize, maxSize);
}

int Label::ShownFontSize() const {
  if (!_bestFit) return _size;
  const Prepared& prepared = Prepare();
  return prepared.layout.BestFit(_minSize, _maxSize > 0 ? _maxSize : _size, prepared.box);
}

float Label::PreferredWidth() const {
  // A copy, so that the kept box goes on wrapping.
  TextLayout::Box unwrapped = Prepare().box;
  unwrapped.wraps = false;
  // Rounded up, as a node given less than the text's width would wrap it: 100.2 becomes 101.
  return std::ceil(Prepare().layout.Measure(_size, unwrapped).x);
}

float Label::PreferredHeight() const {
  const Prepared& prepared = Prepare();
  return std::ceil(prepared.layout.Measure(_size, prepared.box).y);
}

std::vector<Label::ShownLine> Label::ShownLines() const {
  const Prepared& prepared = Prepare();
  const float left = GetNode().LocalRect().x;
  std::vector<ShownLine> lines;
  for (const TextLayout::ShownLine& line : prepared.layout.Lines(ShownFontSize(), prepared.box)) {
    lines.push_back({zumi::Text::EncodeUtf8(line.text), left + line.left, left + line.right});
  }
  return lines;
}

Rect Label::CaretBefore(std::size_t index) const {
  const Prepared& prepared = Prepare();
  const std::vector<TextLayout::Stop> stops = prepared.layout.Stops(ShownFontSize(), prepared.box);
  // The search leaves out the last stop, which is thus the answer for any index beyond the others.
  // With stops 0, 1 and 2, index 5 gives stop 2. The stops must be in order of index, and there
  // must be at least one.
  const Rect place =
      std::ranges::lower_bound(stops.begin(), stops.end() - 1, index, {}, &TextLayout::Stop::index)->place;
  const Vec2 topLeft = GetNode().LocalRect().At({0, 1});
  return Rect::Between(place.Min() + topLeft, place.Max() + topLeft);
}

std::size_t Label::IndexNearest(Vec2 point) const {
  const Prepared& prepared = Prepare();
  point -= GetNode().LocalRect().At({0, 1});
  const auto byLineThenColumn = [&](const TextLayout::Stop& stop) {
    const Vec2 distance = glm::abs(stop.place.Center() - point);
    // Pairs compare by their first part, so the nearest line wins before the nearest column,
    // however far to the side the point lies.
    return std::pair(distance.y, distance.x);
  };
  return std::ranges::min(prepared.layout.Stops(ShownFontSize(), prepared.box), {}, byLineThenColumn).index;
}

void Label::Draw(DrawList& list, Color color) {
  if (_text.empty() || color.a <= 0) return;
  Prepared& prepared = Prepare();
  if (!prepared.picture)
    prepared.picture.emplace(prepared.layout.Arrange(ShownFontSize(), prepared.box), _outlineWidth);
  const Affine topLeft = Affine::From(GetNode().LocalRect().At({0, 1}), 0, {1, 1});
  prepared.picture->Draw(list, GetNode().LocalToWorld() * topLeft, color, _outlineColor);
}

void Label::Invalidate() {
  _prepared.reset();
  // Lets the layout controllers notice that the preferred size may differ.
  GetNode().MarkShapeChanged();
}

Label::Prepared& Label::Prepare() const {
  if (!_prepared) {
    const std::vector<TextSpan> spans =
        _richText ? ParseRichText(_text, _style) : std::vector<TextSpan>{{zumi::Text::DecodeUtf8(_text), _style}};
    // Row and column run from 0 to 2 and are halved into fractions of the box: 5 is column 2, row
    // 1, and so (1, 0.5).
    const int column = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    _prepared.reset(new Prepared{TextLayout(spans, *GetFont(), _size),
                                 {.wraps = _wrap,
                                  .lineSpacing = _lineSpacing,
                                  .alignment = Vec2(column, row) / 2.f,
                                  .reordersRightToLeft = _reordersRightToLeft}});
  }
  // A stretched rectangle's size wavers in its last digits while its parent moves.
  if (const Vec2 size = GetNode().Size(); glm::distance(size, _prepared->box.size) > 0.01f) {
    // The layout does not depend on the box and survives a resize; only the picture has to go. A
    // newly built box also gets its size here.
    _prepared->box.size = size;
    _prepared->picture.reset();
  }
  return *_prepared;
}

}  // namespace zumi
