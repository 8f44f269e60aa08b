// The outcome of reading text: either the value or a message naming what is
// wrong with the text. Readers return this instead of a partly filled value.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace m_shougi_ai {

struct ParseError {
  std::string message;
};

template <typename T>
class Parsed {
 public:
  Parsed(T value) : value_(std::move(value)) {}
  Parsed(ParseError error) : error_(std::move(error.message)) {}

  bool ok() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace m_shougi_ai
