/*
 * Moves the shine sideways every frame and puts it back at the start once it has crossed the
 * panel.
 */
#include "catalogue/slots/texture_loading.h"

#include "platform/core/clock.h"

namespace zumi {

REGISTER_COMPONENT(TextureLoading)

void TextureLoading::OnUpdate() {
  // With a shine 40 wide on a panel 200 wide, x runs from -120 to 120 at 240 units a second.
  const float sweep = _shine->Size().x + GetNode().Size().x;
  const float x = _shine->AnchoredPosition().x + sweep * Time::Delta();
  _shine->SetAnchoredPosition({x >= sweep / 2 ? -sweep / 2 : x, 0});
}

}  // namespace zumi
