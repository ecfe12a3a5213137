// What lies behind the heads-up display and the title's scores never shows through them: a
// drifting sky behind the status bar, stars behind "HI-" and "SCORE-". Drawn with the game's
// own scenes and rasterised as a screenshot would be.
#include <gtest/gtest.h>

#include "platform/backend/headless_backend.hpp"
#include "platform/ui/text.hpp"
#include "tests/support/stage.hpp"

namespace torvund::testing {
namespace {

// The status bar's band at the top of the screen, y from the top in pixels.
constexpr int kBarTop = 5;
constexpr int kBarBottom = 25;

class Drawn {
 public:
  Drawn() { stage.engine().set_backend(&backend); }
  ~Drawn() { stage.engine().set_backend(nullptr); }
  Drawn(const Drawn&) = delete;
  Drawn& operator=(const Drawn&) = delete;

  Stage stage{TORVUND_CONTENT_DIR};
  HeadlessBackend backend;
};

TEST(Readability, TheSkyDriftingBehindTheStatusBarNeverShowsThroughIt) {
  Drawn d;
  d.stage.load("stage_1");
  d.stage.frames(200);
  const PixelImage before = d.backend.rasterise();
  d.stage.frames(600);  // the sky has drifted; the hero stood still and nothing was scored
  const PixelImage after = d.backend.rasterise();
  int differ = 0;
  for (int y = kBarTop; y <= kBarBottom; ++y)
    for (int x = 4; x < 560; ++x) differ += before.at(x, y) == after.at(x, y) ? 0 : 1;
  EXPECT_EQ(differ, 0) << "pixels of the status bar that changed with the sky behind it";
}

TEST(Readability, NoStarShinesBehindTheTitlesScores) {
  Drawn d;
  d.stage.load("open_title_01");
  d.stage.frames(200);  // the overlay has cleared
  // Without their texts, the scores' boxes show only what is behind them: one plain colour.
  for (const char* name : {"HiScore", "LastScore"}) d.stage.on<Text>(name).set_enabled(false);
  d.stage.frames(1);
  const PixelImage img = d.backend.rasterise();
  for (const auto& [from, to] : {std::pair{8, 110}, std::pair{520, 632}}) {
    const PixelImage::Pixel sky = img.at(from, 8);
    int stars = 0;
    for (int y = 6; y <= 28; ++y)
      for (int x = from; x < to; ++x) stars += img.at(x, y) == sky ? 0 : 1;
    EXPECT_EQ(stars, 0) << "pixels unlike the sky around the score at x " << from;
  }
}

}  // namespace
}  // namespace torvund::testing
