// Rebinding an action to a new key or pad button, and the player's file that keeps it.
#include "platform/input/rebinding.hpp"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/input/device_codes.hpp"
#include "platform/input/input_devices.hpp"
#include "platform/input/player_bindings.hpp"
#include "tests/platform/input/input_test_support.hpp"
#include "tests/support/temp_content.hpp"

namespace torvund {
namespace {

// Controls travel as plain integers for both devices, so a number has a meaning only together with
// its BindDevice.
constexpr int pad_code(GamepadButton b) { return static_cast<int>(b); }
namespace fs = std::filesystem;
using testing::TempContent;

Bindings game_bindings() { return Bindings::read(fs::path(TORVUND_CONTENT_DIR) / "input" / "bindings.json"); }

// A few of the controls screen's rows, on the game's own bindings.
constexpr BindSlot kUp[] = {{"Vertical", 1}, {"XboxLeftStickVertical", 1}};
// The number picks the direction of an axis: 1 is its positive side, -1 its negative side. Button
// slots leave it out.
constexpr BindSlot kDown[] = {{"Vertical", -1}, {"XboxLeftStickVertical", -1}};
constexpr BindSlot kJump[] = {{"XboxA"}, {"Jump"}};
constexpr BindSlot kMagic[] = {{"XboxX"}, {"Fire1"}};
// The order must match Row, whose values index this array and are compared with the row number
// that rebind returns.
const std::array<BindAction, 4> kRows{BindAction(kUp), BindAction(kDown), BindAction(kJump), BindAction(kMagic)};
enum Row { up, down, jump, magic };

int key(Key k) { return static_cast<int>(k); }

// One rebinding and its result. The control is a key or pad button code depending on the device,
// and the expected lists are compared in order.
struct RebindCase {
  const char* name;
  Row row;
  BindDevice device;
  int control;
  std::vector<int> row_after;
  int swapped;  // the row that had the control, or -1
  std::vector<int> swapped_after;
};

class Rebind : public ::testing::TestWithParam<RebindCase> {};

TEST_P(Rebind, TheRowTakesTheControlAndARowThatHadItSwaps) {
  const RebindCase& c = GetParam();
  Bindings b = game_bindings();
  // A copy from before the change, against which everything that should stay the same is compared.
  const Bindings before = b;
  EXPECT_EQ(rebind(b, kRows, c.row, c.device, c.control), c.swapped);
  EXPECT_EQ(controls_of(b, kRows[c.row], c.device), c.row_after);
  if (c.swapped >= 0) {
    EXPECT_EQ(controls_of(b, kRows[static_cast<std::size_t>(c.swapped)], c.device), c.swapped_after);
  }
  // Only the row itself and the one it swapped with may change. This loop holds the remaining rows
  // to their old controls.
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    if (static_cast<int>(r) == c.row || static_cast<int>(r) == c.swapped) continue;
    EXPECT_EQ(controls_of(b, kRows[r], c.device), controls_of(before, kRows[r], c.device)) << "row " << r;
  }
  // Every slot of the row agrees, and the other device is untouched.
  for (const BindSlot& slot : kRows[c.row])
    EXPECT_EQ(controls_of(b, BindAction(&slot, 1), c.device), c.row_after) << slot.input;
  const BindDevice other = c.device == BindDevice::keyboard ? BindDevice::pad : BindDevice::keyboard;
  EXPECT_EQ(controls_of(b, kRows[c.row], other), controls_of(before, kRows[c.row], other));
}

// In a swap the other row receives what the first one gave up. Jump has Z and asks for X, which
// magic holds: jump ends with X and magic with Z. When up takes S from down, down keeps DownArrow
// and gains UpArrow, although both rows are directions of the same axis. A control that no row
// holds gives -1 and moves nothing else.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rebind,
    ::testing::Values(
        RebindCase{"JumpOnAFreeKey", jump, BindDevice::keyboard, key(Key::k), {key(Key::k)}, -1, {}},
        RebindCase{
            "JumpOnMagicsKeySwaps", jump, BindDevice::keyboard, key(Key::x), {key(Key::x)}, magic, {key(Key::z)}},
        RebindCase{"UpOnDownsKeySwapsWithinOneAxis",
                   up,
                   BindDevice::keyboard,
                   key(Key::s),
                   {key(Key::s)},
                   down,
                   {key(Key::down_arrow), key(Key::up_arrow)}},
        RebindCase{"JumpOnThePadsXSwaps",
                   jump,
                   BindDevice::pad,
                   pad_code(GamepadButton::x),
                   {pad_code(GamepadButton::x)},
                   magic,
                   {pad_code(GamepadButton::a)}},
        RebindCase{"UpOnAShoulder",
                   up,
                   BindDevice::pad,
                   pad_code(GamepadButton::left_shoulder),
                   {pad_code(GamepadButton::left_shoulder)},
                   -1,
                   {}}),
    [](const ::testing::TestParamInfo<RebindCase>& p) { return std::string(p.param.name); });

// The d-pad binding is a pair of buttons for the two directions. Rebinding up replaces only the
// positive half, so DpadDown stays as the negative one and the stick's own entry is kept.
TEST(RebindAxis, TheOtherDirectionAndTheSticksStay) {
  Bindings b = game_bindings();
  rebind(b, kRows, up, BindDevice::pad, pad_code(GamepadButton::y));
  const AxisBinding* v = b.axis("Vertical");
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->pad_axes.size(), 1u) << "the left stick still moves it";
  ASSERT_EQ(v->pad_buttons.size(), 1u);
  EXPECT_EQ(v->pad_buttons[0].negative, pad_code(GamepadButton::dpad_down));
  EXPECT_EQ(v->pad_buttons[0].positive, pad_code(GamepadButton::y));
}

// ---- the player's file ------------------------------------------------------------------

class PlayerFile : public ::testing::Test {
 protected:
  fs::path file() const { return folder_.path("bindings.json"); }
  // Builds a new object from the game's bindings and the file, as a start of the game would.
  // Whatever a second call returns must therefore have come from disk.
  PlayerBindings open() const { return PlayerBindings(game_bindings(), file(), true); }
  TempContent folder_;
};

TEST_F(PlayerFile, KeepsOnlyTheChangesAndAStartReadsThemBack) {
  PlayerBindings player = open();
  Bindings wanted = player.bindings();
  rebind(wanted, kRows, jump, BindDevice::keyboard, key(Key::k));
  std::string error;
  ASSERT_TRUE(player.store(wanted, error)) << error;
  EXPECT_EQ(player.bindings().button("XboxA")->keys, std::vector<KeyChord>{KeyChord{Key::k}});

  const nlohmann::json doc = nlohmann::json::parse(folder_.read("bindings.json"));
  EXPECT_EQ(doc["buttons"]["XboxA"], nlohmann::json({{"keys", {"K"}}})) << doc.dump();
  // The jump row has two slots, so one rebinding changes two buttons.
  EXPECT_EQ(doc["buttons"].size(), 2u) << "XboxA and Jump, nothing else: " << doc.dump();
  EXPECT_FALSE(doc.contains("axes"));

  const PlayerBindings restarted = open();
  EXPECT_EQ(restarted.bindings().button("Jump")->keys, std::vector<KeyChord>{KeyChord{Key::k}});
  // The file says nothing about the pad, so that part still comes from the game's bindings.
  EXPECT_EQ(restarted.bindings().button("XboxA")->pad, game_bindings().button("XboxA")->pad);
}

// Cancel is a deliberate button, and a bare Escape is refused for it. The refusal has to leave no
// trace: store returns false with a reason, no file appears and the bindings in memory stay as
// they were.
TEST_F(PlayerFile, CancelKeepsItsGuard) {
  PlayerBindings player = open();
  Bindings wanted = player.bindings();
  constexpr BindSlot kCancel[] = {{"Cancel"}};
  set_controls(wanted, BindAction(kCancel), BindDevice::keyboard, {key(Key::escape)});
  std::string error;
  EXPECT_FALSE(player.store(wanted, error));
  EXPECT_NE(error.find("deliberate"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(file())) << "nothing written";
  EXPECT_EQ(player.bindings().button("Cancel")->keys, game_bindings().button("Cancel")->keys);
}

TEST_F(PlayerFile, ANewKeyActsAtOnce) {
  PlayerBindings player = open();
  // Starts with no bindings at all, so whatever the rig reacts to was handed over by set_bindings.
  testing::DeviceRig rig("{}");
  rig.devices.set_bindings(player.bindings());
  Bindings wanted = player.bindings();
  rebind(wanted, kRows, jump, BindDevice::keyboard, key(Key::k));
  std::string error;
  ASSERT_TRUE(player.store(wanted, error)) << error;
  rig.devices.set_bindings(player.bindings());
  rig.send(testing::key_event(SDL_SCANCODE_K, true)).frame();
  EXPECT_TRUE(rig.input.button_down("XboxA"));
  // K goes up and Z goes down in the same frame. Were Z still bound, the button would read as
  // held.
  rig.send(testing::key_event(SDL_SCANCODE_K, false)).send(testing::key_event(SDL_SCANCODE_Z, true)).frame();
  EXPECT_FALSE(rig.input.button("XboxA")) << "the old key no longer jumps";
}

// A writer killed at any moment leaves the player's file whole: the last version or the one
// before, each a file the game reads without a warning.
TEST_F(PlayerFile, NeverBrokenAfterAKill) {
  // The counter lives in shared memory because fork gives the child its own copy of ordinary
  // memory, and the parent would never see it count.
  auto* written = static_cast<std::atomic<int>*>(
      ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(written, MAP_FAILED);
  new (written) std::atomic<int>(0);
  const std::array<Key, 2> keys{Key::k, Key::l};
  for (int round = 0; round < 40; ++round) {
    // Read before the fork, so that even a very quick first write by the child shows up as a
    // change.
    const int before = written->load();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // From the second round on, this opens the file that the previous kill left behind, so
      // starting from it is tested as well.
      PlayerBindings player = open();
      for (int i = 0;; ++i) {
        Bindings wanted = player.bindings();
        // Alternates between K and L so that each store has a real change to write.
        rebind(wanted, kRows, jump, BindDevice::keyboard, key(keys[static_cast<std::size_t>(i % 2)]));
        std::string error;
        // Leaves without running the parent's cleanup in the child, which holds copies of the
        // fixture and the test runner.
        if (!player.store(wanted, error)) ::_exit(2);
        // Counts only after store has returned, so a higher count means that a complete file has
        // been written.
        written->fetch_add(1);
      }
    }
    // Killed once it has written at least once in this round, at a different moment each time.
    while (written->load() == before) std::this_thread::yield();
    // The wait grows from no yields in round 0 to 1950 in round 39, which spreads the kills over
    // different points of the writing loop.
    for (int spin = 0; spin < round * 50; ++spin) std::this_thread::yield();
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing writes to the file while it is read below.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
    // A half-written file would make the parser throw and fail the test.
    const nlohmann::json doc = nlohmann::json::parse(folder_.read("bindings.json"));
    const std::string k = doc["buttons"]["XboxA"]["keys"][0];
    EXPECT_TRUE(k == "K" || k == "L") << doc.dump();
    // Valid JSON is not enough: the saved changes must also still apply on top of the game's
    // bindings.
    EXPECT_NO_THROW(game_bindings().overridden(doc, "after a kill"));
  }
  ::munmap(written, sizeof(std::atomic<int>));
}

}  // namespace
}  // namespace torvund
