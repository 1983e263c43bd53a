#include "gui/key_translation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/virtual_keys.h"

namespace lexivet::gui {

namespace {

// Keys the engine knows by name; their character is the one the engine expects, not Qt's.
constexpr std::array<std::pair<int, const char*>, 16> kNamedKeys = {{
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_End, "End"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_Shift, "Shift"},
    {Qt::Key_CapsLock, "CapsLock"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backtab, "Tab"},
    {Qt::Key_Print, "PrintScreen"},
    {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Return, "Enter"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Escape, "Escape"},
}};

// Keys that type nothing and that the engine has no name for.
constexpr std::array<std::pair<int, int>, 10> kSilentKeys = {{
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_Insert, 45},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
}};

constexpr int kNumpad0 = 96;

char32_t firstCodePoint(const QString& text) {
  const std::u32string ucs4 = text.toStdU32String();
  return ucs4.empty() ? 0 : ucs4.front();
}

bool isLetterOrDigitKey(int qtKey) {
  return (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9);
}

}  // namespace

host::KeyData keyDataOf(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
  host::KeyData key;
  const char32_t typed = firstCodePoint(text);
  if (const auto named = std::find_if(kNamedKeys.begin(), kNamedKeys.end(),
                                      [&](const auto& k) { return k.first == qtKey; });
      named != kNamedKeys.end()) {
    key = *host::keyNamed(named->second);
  } else if (const auto silent = std::find_if(kSilentKeys.begin(), kSilentKeys.end(),
                                              [&](const auto& k) { return k.first == qtKey; });
             silent != kSilentKeys.end()) {
    key.vCharCode = silent->second;
  } else if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
    key.vCharCode = host::vk::kF1 + (qtKey - Qt::Key_F1);
  } else if ((modifiers & Qt::KeypadModifier) && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    key.vCharCode = kNumpad0 + (qtKey - Qt::Key_0);
    key.character = typed;
  } else if (typed >= 0x20 && typed != 0x7F) {
    // The character decides the key, as a US keyboard types it: '!' is Shift+1.
    key = host::keyTyping(typed);
    if (isLetterOrDigitKey(qtKey)) key.vCharCode = qtKey;
  } else if (isLetterOrDigitKey(qtKey)) {
    // Ctrl+letter types a control character or nothing; the key is still the letter's.
    key.vCharCode = qtKey;
    key.character = typed;
  } else if (qtKey > 0x20 && qtKey < 0x7F) {
    key.vCharCode = host::keyTyping(static_cast<char32_t>(qtKey)).vCharCode;
  }
  key.alt = modifiers.testFlag(Qt::AltModifier);
  return key;
}

}  // namespace lexivet::gui
