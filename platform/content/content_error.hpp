#pragma once

#include <stdexcept>
#include <string>

namespace torvund {

// Content that cannot be loaded. The message is one line naming the file and the place in it
// (object, component, field) and what is wrong.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace torvund
