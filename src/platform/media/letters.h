#pragma once

namespace zumi {

/// Whether Unicode classes the character as a letter, in any script.
bool IsLetter(char32_t character);

}  // namespace zumi
