/*
 * Runs keyDataOf() over a table of key presses and compares the key code, the character and the
 * Alt flag it gives with the expected ones. Each row becomes a test of its own, so one wrong
 * translation does not hide the others.
 */
#include "gui/key_translation.h"

#include <gtest/gtest.h>

namespace lexivet::gui {
namespace {

struct KeyCase {
  const char* what;
  int qtKey;
  // What the press typed, empty when it typed nothing; it is passed on beside the key because
  // neither settles the other.
  QString text;
  Qt::KeyboardModifiers modifiers;
  // Braced in the order vCharCode, character, alt.
  host::KeyData expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KeyCase's namespace; it
// makes a failure show the row's name.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.what;
}

class KeyTranslation : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesTheEngineTheWindowsKey) {
  const KeyCase& c = GetParam();
  const host::KeyData key = keyDataOf(c.qtKey, c.text, c.modifiers);
  EXPECT_EQ(key.vCharCode, c.expected.vCharCode);
  // Compared as numbers, so a failure prints code points.
  EXPECT_EQ(static_cast<std::uint32_t>(key.character),
            static_cast<std::uint32_t>(c.expected.character));
  EXPECT_EQ(key.alt, c.expected.alt);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// The key code follows the key and the character follows the text. Shift+1 arrives as Key_Exclam
// with "!" and must give 49, the code of 1, with '!' kept as the character. Digits differ by
// place: 7 on the main row gives 55, while 4 on the keypad gives 100, which is 96 + 4. Characters
// that no US key types give 231, and U+1D11E, two UTF-16 units in the QString, must come out as
// one character. Backspace keeps its control character but Delete gives 0, although Qt supplies
// text for both. Alt+Period without text still gives 190 from the key alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    ::testing::Values(
        KeyCase{"lower-case letter", Qt::Key_A, "a", kNone, {65, U'a', false}},
        KeyCase{"capital letter", Qt::Key_A, "A", Qt::ShiftModifier, {65, U'A', false}},
        KeyCase{"digit", Qt::Key_7, "7", kNone, {55, U'7', false}},
        KeyCase{"shifted digit is the digit's key",
                Qt::Key_Exclam,
                "!",
                Qt::ShiftModifier,
                {49, U'!', false}},
        KeyCase{"apostrophe", Qt::Key_Apostrophe, "'", kNone, {222, U'\'', false}},
        KeyCase{"comma", Qt::Key_Comma, ",", kNone, {188, U',', false}},
        KeyCase{"space", Qt::Key_Space, " ", kNone, {32, U' ', false}},
        KeyCase{"accented letter no US key types",
                Qt::Key_Eacute,
                "\u00e9",
                kNone,
                {231, U'\u00e9', false}},
        KeyCase{"letter beyond the BMP",
                0,
                QString::fromUcs4(U"\U0001D11E", 1),
                kNone,
                {231, U'\U0001D11E', false}},
        KeyCase{"backspace", Qt::Key_Backspace, "\b", kNone, {8, U'\b', false}},
        KeyCase{"delete types nothing", Qt::Key_Delete, "\x7f", kNone, {46, 0, false}},
        KeyCase{"tab", Qt::Key_Tab, "\t", kNone, {9, U'\t', false}},
        KeyCase{"enter", Qt::Key_Return, "\r", kNone, {13, U'\r', false}},
        KeyCase{"keypad enter", Qt::Key_Enter, "\r", Qt::KeypadModifier, {13, U'\r', false}},
        KeyCase{"escape", Qt::Key_Escape, "\x1b", kNone, {27, 0x1B, false}},
        KeyCase{"shift alone", Qt::Key_Shift, "", Qt::ShiftModifier, {16, 0, false}},
        KeyCase{"caps lock", Qt::Key_CapsLock, "", kNone, {20, 0, false}},
        KeyCase{"print screen", Qt::Key_Print, "", kNone, {44, 0, false}},
        KeyCase{"home", Qt::Key_Home, "", kNone, {36, 0, false}},
        KeyCase{"end", Qt::Key_End, "", kNone, {35, 0, false}},
        KeyCase{"left", Qt::Key_Left, "", kNone, {37, 0, false}},
        KeyCase{"up", Qt::Key_Up, "", kNone, {38, 0, false}},
        KeyCase{"right", Qt::Key_Right, "", kNone, {39, 0, false}},
        KeyCase{"down", Qt::Key_Down, "", kNone, {40, 0, false}},
        KeyCase{"F1", Qt::Key_F1, "", kNone, {112, 0, false}},
        KeyCase{"F12", Qt::Key_F12, "", kNone, {123, 0, false}},
        KeyCase{"page down", Qt::Key_PageDown, "", kNone, {34, 0, false}},
        KeyCase{"keypad digit", Qt::Key_4, "4", Qt::KeypadModifier, {100, U'4', false}},
        KeyCase{"alt with a letter", Qt::Key_S, "s", Qt::AltModifier, {83, U's', true}},
        KeyCase{
            "alt with a letter that types nothing", Qt::Key_S, "", Qt::AltModifier, {83, 0, true}},
        KeyCase{"control letter types a control character",
                Qt::Key_C,
                "\x03",
                Qt::ControlModifier,
                {67, 3, false}},
        KeyCase{"punctuation that types nothing",
                Qt::Key_Period,
                "",
                Qt::AltModifier,
                {190, 0, true}}));

}  // namespace
}  // namespace lexivet::gui
