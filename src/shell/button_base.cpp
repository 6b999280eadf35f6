/*
 * Routes clicks on the node's `Button` to the handler that subclasses supply.
 */
#include "shell/button_base.h"

#include "platform/ui/selectable.h"

namespace zumi {

REGISTER_COMPONENT(ButtonBase)

void ButtonBase::OnCreate() { GetComponent<Button>()->OnClick.Subscribe(this, &ButtonBase::OnClick); }

}  // namespace zumi
