#pragma once

#include "platform/core/describe.h"

namespace zumi {

/// Which of the maker's cloud services the app talks to. Only the editor can choose another than `Prod`.
enum class EnvType { LocalHost, Dev, Prod, Staging };
DESCRIBE_ENUM(EnvType, LocalHost, Dev, Prod, Staging)

}  // namespace zumi
