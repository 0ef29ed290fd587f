#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// What went wrong, in words a player or a developer can act on. Bad files and bad input come
// back as values of this kind; they never end the game.
struct Error {
  std::string message;
};

// Nothing when an operation succeeded, its error otherwise.
using Status = std::optional<Error>;

// A value, or the error that stopped it from being made.
template <class T>
class Expected {
 public:
  Expected(T value) : content_(std::move(value)) {}
  Expected(Error error) : content_(std::move(error)) {}

  bool HasValue() const { return std::holds_alternative<T>(content_); }
  explicit operator bool() const { return HasValue(); }

  T& Value() {
    assert(HasValue());
    return std::get<T>(content_);
  }
  const T& Value() const {
    assert(HasValue());
    return std::get<T>(content_);
  }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() { return Value(); }
  const T& operator*() const { return Value(); }

  const Error& GetError() const {
    assert(!HasValue());
    return std::get<Error>(content_);
  }

 private:
  std::variant<T, Error> content_;
};

}  // namespace engine
