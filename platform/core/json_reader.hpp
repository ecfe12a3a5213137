#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace torvund {

// Reading JSON from outside the game (content, input scripts, settings, bindings) in time and
// memory that grow with the text and no faster. nlohmann's callback parser, the library's way
// to cap nesting, looks through the parent container again after every value it keeps, which
// makes a long list quadratic; this reader builds the value from the parser's events itself
// and stops at the first event past a limit, before the rest is even read.
struct JsonLimits {
  int max_depth = 64;                               // objects and lists open at once
  std::size_t max_memory = std::size_t{256} << 20;  // what the read value may take, about
};

// Text that is not JSON, or JSON past a limit. One line, without the file's name (the caller
// puts that first): "bad JSON at line 3, column 7: ...", "nested deeper than 64 levels".
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key or name from a file as a message shows it: its first 64 bytes with control
// characters, quotes and bytes that are not UTF-8 escaped as in JSON, so the message stays
// one line whatever the file holds.
std::string shown_name(std::string_view name);

namespace json_detail {

// The library's error at byte `position` of `text` as our one line.
std::string syntax_message(std::string_view text, std::size_t position, std::string_view library_message);
std::string depth_message(int max_depth);
std::string memory_message(std::size_t max_memory);

// Rough heap cost of the values nlohmann builds (measured on libstdc++: a map node, a string
// outside its small buffer, a list's spare room), so the limit holds for any shape of text.
inline constexpr std::size_t kValueCost = 16;
inline constexpr std::size_t kElementCost = 8;
inline constexpr std::size_t kContainerCost = 64;
inline constexpr std::size_t kMemberCost = 80;
inline constexpr std::size_t kStringCost = 48;
inline constexpr std::size_t kShortString = 15;

template <class BasicJson>
class Builder {
 public:
  using number_integer_t = typename BasicJson::number_integer_t;
  using number_unsigned_t = typename BasicJson::number_unsigned_t;
  using number_float_t = typename BasicJson::number_float_t;
  using string_t = typename BasicJson::string_t;
  using binary_t = typename BasicJson::binary_t;
  // key of the top-level list, index in it, the element
  using Element = std::function<void(const std::string&, std::size_t, BasicJson&&)>;

  Builder(std::string_view text, const JsonLimits& limits, std::vector<std::string> streamed, Element element)
      : text_(text), limits_(limits), streamed_(std::move(streamed)), on_element_(std::move(element)) {}

  bool null() { return value(BasicJson(nullptr)); }
  bool boolean(bool v) { return value(BasicJson(v)); }
  bool number_integer(number_integer_t v) { return value(BasicJson(v)); }
  bool number_unsigned(number_unsigned_t v) { return value(BasicJson(v)); }
  bool number_float(number_float_t v, const string_t&) { return value(BasicJson(v)); }
  bool string(string_t& s) {
    if (!charge(kStringCost + text_cost(s.size()))) return false;
    return value(BasicJson(std::move(s)));
  }
  bool binary(binary_t& b) {
    if (!charge(kStringCost + b.size())) return false;
    return value(BasicJson::binary(std::move(b)));
  }
  bool key(string_t& k) {
    if (!charge(kMemberCost + text_cost(k.size()))) return false;
    key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) { return open(BasicJson::object()); }
  bool start_array(std::size_t) { return open(BasicJson::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    error_ = syntax_message(text_, position, e.what());
    return false;
  }

  const std::string& error() const { return error_; }
  BasicJson& result() { return root_; }

 private:
  struct Level {
    BasicJson* container;
    bool streamed = false;  // a top-level list whose elements go to element_ one by one
    std::string key;
    std::size_t next_index = 0;
  };

  static std::size_t text_cost(std::size_t size) { return size > kShortString ? size + 1 + 16 : 0; }

  bool charge(std::size_t bytes) {
    used_ += bytes;
    if (used_ <= limits_.max_memory) return true;
    error_ = memory_message(limits_.max_memory);
    return false;
  }

  bool in_streamed_list() const { return !stack_.empty() && stack_.back().streamed; }

  // Where a new value goes: the root, a member, the end of a list or a streamed element.
  BasicJson* place(BasicJson&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Level& top = stack_.back();
    if (top.streamed) {
      element_ = std::move(v);
      return &element_;
    }
    if (top.container->is_object()) {
      BasicJson& slot = (*top.container)[key_];
      slot = std::move(v);
      return &slot;
    }
    top.container->push_back(std::move(v));
    return &top.container->back();
  }

  bool value(BasicJson&& v) {
    if (in_streamed_list()) element_start_ = used_;
    const bool in_list = !stack_.empty() && stack_.back().container->is_array();
    if (!charge(kValueCost + (in_list ? kElementCost : 0))) return false;
    if (in_streamed_list()) {
      element_ = std::move(v);
      hand_over();
    } else {
      place(std::move(v));
    }
    return true;
  }

  bool open(BasicJson&& container) {
    if (static_cast<int>(stack_.size()) >= limits_.max_depth) {
      error_ = depth_message(limits_.max_depth);
      return false;
    }
    if (in_streamed_list()) element_start_ = used_;
    if (!charge(kValueCost + kContainerCost)) return false;
    const bool streams = container.is_array() && stack_.size() == 1 && stack_.front().container->is_object() &&
                         std::find(streamed_.begin(), streamed_.end(), key_) != streamed_.end();
    Level level{nullptr, streams, streams ? std::string(key_) : std::string()};
    level.container = place(std::move(container));
    stack_.push_back(std::move(level));
    return true;
  }

  bool close() {
    stack_.pop_back();
    // An element of a streamed list is complete: hand it over and forget it.
    if (in_streamed_list()) hand_over();
    return true;
  }

  void hand_over() {
    Level& list = stack_.back();
    const std::size_t index = list.next_index++;
    on_element_(list.key, index, std::move(element_));
    element_ = BasicJson();
    used_ = element_start_;
  }

  std::string_view text_;
  JsonLimits limits_;
  std::vector<std::string> streamed_;
  Element on_element_;
  BasicJson root_;
  BasicJson element_;
  std::vector<Level> stack_;
  string_t key_;
  std::size_t used_ = 0;
  std::size_t element_start_ = 0;
  std::string error_;
};

}  // namespace json_detail

// Reads a whole JSON text; throws JsonError.
template <class BasicJson = nlohmann::json>
BasicJson read_json_text(std::string_view text, const JsonLimits& limits) {
  json_detail::Builder<BasicJson> b(text, limits, {}, {});
  BasicJson::sax_parse(text.begin(), text.end(), &b);
  if (!b.error().empty()) throw JsonError(b.error());
  return std::move(b.result());
}

// The same for a top-level object whose lists under `streamed` keys are handed over element by
// element, element(key, index, value), instead of being kept (they are empty in the result): a
// long list then costs one element at a time. Whatever `element` throws ends the reading.
template <class BasicJson = nlohmann::json, class Fn>
BasicJson read_json_text(std::string_view text, const JsonLimits& limits, std::vector<std::string> streamed,
                         Fn&& element) {
  json_detail::Builder<BasicJson> b(text, limits, std::move(streamed), std::forward<Fn>(element));
  BasicJson::sax_parse(text.begin(), text.end(), &b);
  if (!b.error().empty()) throw JsonError(b.error());
  return std::move(b.result());
}

}  // namespace torvund
