// The one way an operation that can fail answers: its value, or a refusal that says why in
// words, in the spirit of C++23's std::expected (which C++20 lacks). A result must be looked
// at; `if (auto r = f())` reads "if it worked".
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace lexivet::host {

// Why an operation did not do what it was asked, in the words a person reads ("the team server
// db:5432/firm cannot be reached: ...").
struct Refusal {
  std::string words;
};

[[nodiscard]] inline Refusal refused(std::string words) {
  return Refusal{std::move(words)};
}

// `Why` is Refusal, or a richer reason with a `words` member of its own (a table's problem,
// whose kind a caller may tell in its own words).
template <typename T, typename Why = Refusal>
class [[nodiscard]] Result {
 public:
  using value_type = T;

  // A value of T (or of anything T is made from) is success; a Why is the refusal.
  template <typename U = T>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, Why> &&
           !std::is_same_v<std::decay_t<U>, Result>) Result(U&& value)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}
  Result(Why why) : state_(std::in_place_index<1>, std::move(why)) {}

  [[nodiscard]] bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; only when ok().
  [[nodiscard]] T& value() & { return std::get<0>(state_); }
  [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
  [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
  [[nodiscard]] T& operator*() & { return value(); }
  [[nodiscard]] const T& operator*() const& { return value(); }
  [[nodiscard]] T&& operator*() && { return std::move(*this).value(); }
  [[nodiscard]] T* operator->() { return &value(); }
  [[nodiscard]] const T* operator->() const { return &value(); }
  // The value, or `fallback` when there is none.
  template <typename U>
  [[nodiscard]] T value_or(U&& fallback) const& {
    return ok() ? value() : static_cast<T>(std::forward<U>(fallback));
  }

  // The refusal; only when !ok().
  [[nodiscard]] const Why& error() const { return std::get<1>(state_); }
  // Why, in words; empty on success.
  [[nodiscard]] const std::string& why() const {
    static const std::string kNone;
    return ok() ? kNone : error().words;
  }

 private:
  std::variant<T, Why> state_;
};

template <typename Why>
class [[nodiscard]] Result<void, Why> {
 public:
  using value_type = void;

  Result() = default;
  Result(Why why) : why_(std::move(why)) {}

  [[nodiscard]] bool ok() const { return !why_.has_value(); }
  explicit operator bool() const { return ok(); }
  [[nodiscard]] const Why& error() const { return *why_; }
  [[nodiscard]] const std::string& why() const {
    static const std::string kNone;
    return ok() ? kNone : why_->words;
  }

 private:
  std::optional<Why> why_;
};

}  // namespace lexivet::host
