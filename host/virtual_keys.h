// Virtual-key codes as a US keyboard gives them, for the keys a person presses.
#pragma once

#include <optional>
#include <string_view>

#include "host/events.h"

namespace lexivet::host {

// The key that types `c`: letters give their capital's code, digits and space their own, the
// punctuation keys their OEM codes; characters no key of that keyboard types give VK_PACKET.
[[nodiscard]] KeyData keyTyping(char32_t c);

// "Backspace", "Delete", "End", "Home", "Shift", "CapsLock", "Tab", "PrintScreen", "Left",
// "Right", "Up", "Down", "Enter", "Escape", "F1".."F12", or a single character.
[[nodiscard]] std::optional<KeyData> keyNamed(std::string_view name);

}  // namespace lexivet::host
