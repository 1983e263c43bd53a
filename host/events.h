// The event object that every handler receives.
#pragma once

#include <functional>
#include <string_view>

#include "host/text.h"

namespace lexivet::host {

class UiObject;

enum class EventKind {
  open,
  arrive,
  setFocus,
  removeFocus,
  close,
  mouseDown,
  mouseRightDown,
  mouseRightUp,
  keyPhysical,
};

[[nodiscard]] std::string_view eventName(EventKind kind);

// What a physical key carries: its virtual-key code, the character it types (0 for none) and
// whether Alt is held.
struct KeyData {
  int vCharCode = 0;
  char32_t character = 0;
  bool alt = false;
};

// Virtual-key codes the engine itself acts on.
namespace vk {
inline constexpr int kLButton = 1, kRButton = 2, kBack = 8, kTab = 9, kReturn = 13, kShift = 16,
                     kCapital = 20, kEscape = 27, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38,
                     kRight = 39, kDown = 40, kSnapshot = 44, kDelete = 46, kF1 = 112;
}

enum class DefaultHandling { Pending, Done, Disabled };

class Event {
 public:
  Event(EventKind kind, UiObject* target) : kind_(kind), target_(target) {}

  [[nodiscard]] EventKind kind() const { return kind_; }
  // True while a form sees an event on its way to one of its objects.
  [[nodiscard]] bool isPreFilter() const { return preFilter_; }
  // The object the event is bound for; nullptr for an event addressed to the form.
  [[nodiscard]] UiObject* target() const { return target_; }

  [[nodiscard]] int vCharCode() const { return key_.vCharCode; }
  // The character as a one-character text; empty for a key that types none.
  [[nodiscard]] Text character() const {
    return key_.character == 0 ? Text{} : Text(1, key_.character);
  }
  [[nodiscard]] bool isAltKeyDown() const { return key_.alt; }
  [[nodiscard]] std::size_t position() const { return position_; }
  [[nodiscard]] bool hasPosition() const { return hasPosition_; }

  // Runs the host's default handling now (once); afterwards it does not run again.
  void dodefault();
  // Drops the default handling.
  void disabledefault();
  [[nodiscard]] DefaultHandling defaultHandling() const { return default_; }

  // Set by the engine when it delivers the event.
  void setKey(const KeyData& key) { key_ = key; }
  [[nodiscard]] const KeyData& key() const { return key_; }
  void setPosition(std::size_t position) {
    position_ = position;
    hasPosition_ = true;
  }
  void setPreFilter(bool preFilter) { preFilter_ = preFilter; }
  void setDefaultAction(std::function<void()> action) { defaultAction_ = std::move(action); }

 private:
  EventKind kind_;
  UiObject* target_;
  bool preFilter_ = false;
  KeyData key_;
  std::size_t position_ = 0;
  bool hasPosition_ = false;
  DefaultHandling default_ = DefaultHandling::Pending;
  std::function<void()> defaultAction_;
};

// `arrive` carries a MoveEvent; it needs nothing beyond the plain event here.
using MoveEvent = Event;

using Handler = std::function<void(Event&)>;

}  // namespace lexivet::host
