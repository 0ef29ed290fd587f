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

// What came of an operation that gives nothing back: it succeeded (as a Status made with
// nothing in it does), or it failed with its error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}

  bool Succeeded() const { return !error_; }
  bool Failed() const { return error_.has_value(); }
  const Error& GetError() const {
    assert(Failed());
    return *error_;
  }

 private:
  std::optional<Error> error_;
};

// A value, or the error that stopped it from being made (an Error unless the operation has
// more to say of why, as a lock does).
template <class T, class E = Error>
class Expected {
 public:
  Expected(T value) : content_(std::move(value)) {}
  Expected(E error) : content_(std::move(error)) {}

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

  const E& GetError() const {
    assert(!HasValue());
    return std::get<E>(content_);
  }

 private:
  std::variant<T, E> content_;
};

}  // namespace engine
