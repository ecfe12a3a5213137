#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/content/content_error.hpp"

namespace torvund {

// Where in a Tiled map (or tileset) reading has got to, so that an error is one line naming
// the file and the place: "stage.tmj: layer 'Ground' > tile at column 3, row 7: ...".
class MapPlace {
 public:
  explicit MapPlace(std::string file) : file_(std::move(file)) {}

  // Holds one step of the place for as long as it lives.
  class Step {
   public:
    Step(MapPlace& place, std::string what) : place_(place) { place_.at_.push_back(std::move(what)); }
    ~Step() { place_.at_.pop_back(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    MapPlace& place_;
  };

  const std::string& file() const { return file_; }

  [[noreturn]] void fail(const std::string& what) const {
    std::string where;
    for (const auto& a : at_) {
      if (!where.empty()) where += " > ";
      where += a;
    }
    throw ContentError(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

 private:
  std::string file_;
  std::vector<std::string> at_;
};

}  // namespace torvund
