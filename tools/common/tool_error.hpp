#pragma once

#include <stdexcept>
#include <string>

namespace torvund::tools {

// A source file the content tools cannot turn into an asset. One line: the file, the line
// (when there is one) and what is wrong, like the engine's content errors.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace torvund::tools
