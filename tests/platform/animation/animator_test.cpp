// Playing a controller: which transition is taken when, what triggers do, exit times, events
// on exact frames, and the frozen clock. Frames are 1/60 s; a state entered before frame 1
// fires its first-frame events in frame 1 and is (f - 1) / 60 s in at the end of frame f.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/state_dump.hpp"
#include "tests/platform/animation/animation_support.hpp"

namespace torvund::testing {
namespace {

using ::testing::ElementsAre;

// Two states on one looping clip and one transition A -> B under `condition`.
std::string one_transition(const std::string& parameter, const std::string& condition) {
  // Both arguments are spliced in as raw JSON objects, so each must be a complete object. The
  // transition has no exit time, so the condition alone decides when it is taken, and B has no way
  // out, so a transition once taken stays visible.
  return R"({
    "parameters": [)" +
         parameter + R"(],
    "clips": [{"name": "c", "frames": ["c0", "c1"], "fps": 12}],
    "states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "c"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [)" +
         condition + R"(]}]
  })";
}

TEST(AnimatorTransitions, EachConditionKindTakesItsTransitionOnlyWhenItHolds) {
  const std::string b = R"({"name": "p", "type": "bool"})";
  const std::string f = R"({"name": "p", "type": "float", "default": 0.5})";
  const std::string i = R"({"name": "p", "type": "int", "default": 2})";
  const std::string t = R"({"name": "p", "type": "trigger"})";
  using Set = std::function<void(Animator&)>;
  // Each helper returns a setter that holds its own copy of the value, so the setter can be kept
  // in the table and called later on that case's animator.
  const auto boolean = [](bool v) -> Set { return [v](Animator& a) { a.set_bool("p", v); }; };
  const auto real = [](float v) -> Set { return [v](Animator& a) { a.set_float("p", v); }; };
  const auto whole = [](int v) -> Set { return [v](Animator& a) { a.set_int("p", v); }; };
  // Leaves the parameter at its default, which is 0.5 for the float and 2 for the int. This is how
  // the table tests values exactly on a limit.
  const Set nothing = [](Animator&) {};
  struct Case {
    std::string parameter;
    std::string condition;
    Set set;
    bool taken;
  };
  // Each comparison is tried on both sides of its outcome. "greater" and "less" are strict: the
  // default 0.5 satisfies neither "greater 0.5" nor "less 0.5", while 0.51 and 0.49 do. The float
  // equality cases use 0.5 and 0.25, which binary floats hold exactly, so no rounding can blur
  // them.
  const Case cases[] = {
      {b, R"({"param": "p", "is": true})", boolean(true), true},
      {b, R"({"param": "p", "is": true})", boolean(false), false},
      {b, R"({"param": "p", "is": false})", boolean(false), true},
      {b, R"({"param": "p", "is": false})", boolean(true), false},
      {f, R"({"param": "p", "greater": 0.5})", real(0.51f), true},
      {f, R"({"param": "p", "greater": 0.5})", nothing, false},
      {f, R"({"param": "p", "less": 0.5})", real(0.49f), true},
      {f, R"({"param": "p", "less": 0.5})", nothing, false},
      {f, R"({"param": "p", "equals": 0.5})", nothing, true},
      {f, R"({"param": "p", "equals": 0.5})", real(0.25f), false},
      {f, R"({"param": "p", "notEquals": 0.5})", real(0.25f), true},
      {f, R"({"param": "p", "notEquals": 0.5})", nothing, false},
      {i, R"({"param": "p", "greater": 2})", whole(3), true},
      {i, R"({"param": "p", "greater": 2})", nothing, false},
      {i, R"({"param": "p", "less": 2})", whole(1), true},
      {i, R"({"param": "p", "less": 2})", nothing, false},
      {i, R"({"param": "p", "equals": 2})", nothing, true},
      {i, R"({"param": "p", "equals": 2})", whole(-2), false},
      {i, R"({"param": "p", "notEquals": 2})", whole(-2), true},
      {i, R"({"param": "p", "notEquals": 2})", nothing, false},
      {t, R"({"param": "p"})", [](Animator& a) { a.set_trigger("p"); }, true},
      {t, R"({"param": "p"})", nothing, false},
      // A setter of the wrong type leaves the parameter alone.
      {b, R"({"param": "p", "is": true})", real(1.0f), false},
      {i, R"({"param": "p", "greater": 2})", real(9.0f), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter + " " + c.condition);
    AnimatedStage s(one_transition(c.parameter, c.condition));
    // The value is set before the first frame, so a condition that holds is already true when
    // transitions are first tested.
    c.set(*s.animator);
    s.frames(3);
    EXPECT_EQ(s.animator->state(), c.taken ? "B" : "A");
  }
}

TEST(AnimatorTransitions, TheFirstMatchInFileOrderWinsAndAnyStateNeverRestartsItsTarget) {
  const std::string clips = R"("clips": [{"name": "c", "frames": ["c0"], "fps": 12}],
    "states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "c"}, {"name": "C", "clip": "c"}])";
  {
    SCOPED_TRACE("a state's own transition listed first");
    AnimatedStage s(R"({"parameters": [{"name": "t", "type": "trigger"}, {"name": "hold", "type": "bool"}], )" + clips +
                    R"(, "transitions": [
          {"from": "A", "to": "B", "conditions": [{"param": "t"}]},
          {"from": "*", "to": "C", "conditions": [{"param": "t"}]},
          {"from": "*", "to": "C", "conditions": [{"param": "hold", "is": true}]}]})");
    // From A, both the A -> B and the first any-state transition match this trigger. Only their
    // order in the file decides, and A -> B is listed first.
    s.animator->set_trigger("t");
    s.frames(1);
    EXPECT_EQ(s.animator->state(), "B");
    // The trigger has to be set again because A -> B consumed it. From B, only the any-state
    // transition can use it.
    s.animator->set_trigger("t");
    s.frames(1);
    EXPECT_EQ(s.animator->state(), "C");  // from B, by the any-state transition

    // Unlike a trigger, a bool is not used up, so this any-state condition holds in every frame
    // from here on. If C could be its own target, it would start over each frame.
    s.animator->set_bool("hold", true);
    s.frames(1);
    const float before = s.animator->normalized_time();
    // One frame at 12 fps makes a pass of 5 game frames, so 10 frames are two whole passes. The
    // comparison below therefore relies on normalized_time counting on past 1; a value that
    // wrapped at each pass would come back to where it was.
    s.frames(10);
    EXPECT_EQ(s.animator->state(), "C");
    EXPECT_GT(s.animator->normalized_time(), before);  // still the same pass, never re-entered
  }
  {
    SCOPED_TRACE("an any-state transition listed first");
    AnimatedStage s(R"({"parameters": [{"name": "t", "type": "trigger"}], )" + clips + R"(, "transitions": [
          {"from": "*", "to": "C", "conditions": [{"param": "t"}]},
          {"from": "A", "to": "B", "conditions": [{"param": "t"}]}]})");
    // The same trigger with the order reversed: the any-state transition now wins, so a state's
    // own transitions get no priority for being more specific.
    s.animator->set_trigger("t");
    s.frames(1);
    EXPECT_EQ(s.animator->state(), "C");
  }
}

// Neither transition has a condition or an exit time, so both are open at once. Without the limit
// of one per frame, the first frame would run through B and end in C.
TEST(AnimatorTransitions, OneTransitionPerFrame) {
  AnimatedStage s(R"({"clips": [{"name": "c", "frames": ["c0"]}],
    "states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "c"}, {"name": "C", "clip": "c"}],
    "transitions": [{"from": "A", "to": "B"}, {"from": "B", "to": "C"}]})");
  s.frames(1);
  EXPECT_EQ(s.animator->state(), "B");
  s.frames(1);
  EXPECT_EQ(s.animator->state(), "C");
}

// --- triggers --------------------------------------------------------------------------------

class AnimatorTriggers : public ::testing::Test {
 protected:
  // A -> B needs both "jump" and "ready", but B -> A needs only "jump", so a trigger that outlives
  // its transition sends the animator back. No transition tests "spare". GoogleTest builds a new
  // fixture for each test, so no parameter carries over.
  AnimatedStage s{R"({
    "parameters": [{"name": "jump", "type": "trigger"}, {"name": "ready", "type": "bool"},
                   {"name": "spare", "type": "trigger"}],
    "clips": [{"name": "c", "frames": ["c0"]}],
    "states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "c"}],
    "transitions": [
      {"from": "A", "to": "B", "conditions": [{"param": "jump"}, {"param": "ready", "is": true}]},
      {"from": "B", "to": "A", "conditions": [{"param": "jump"}]}]})"};
};

TEST_F(AnimatorTriggers, TheTransitionThatUsesATriggerConsumesIt) {
  s.animator->set_bool("ready", true);
  s.animator->set_trigger("jump");
  s.frames(1);
  EXPECT_EQ(s.animator->state(), "B");
  EXPECT_FALSE(s.animator->get_trigger("jump"));
  // The odd count matters. With "ready" still true, a trigger that was never consumed would swap
  // the states every frame: B in frame 1, A in frame 2, and A again in frame 6, where the check
  // looks. An even count would end on B and hide it.
  s.frames(5);
  EXPECT_EQ(s.animator->state(), "B");  // B -> A would have fired on a trigger left set
}

TEST_F(AnimatorTriggers, ATriggerStaysSetUntilATransitionTakesIt) {
  s.animator->set_trigger("jump");
  s.animator->set_trigger("spare");
  // A transition whose conditions hold only in part must not consume the trigger it tested, or
  // "jump" would be lost before "ready" comes true.
  s.frames(10);  // "ready" is false: nothing can take "jump" yet
  EXPECT_EQ(s.animator->state(), "A");
  EXPECT_TRUE(s.animator->get_trigger("jump"));

  s.animator->set_bool("ready", true);
  s.frames(1);
  EXPECT_EQ(s.animator->state(), "B");
  EXPECT_FALSE(s.animator->get_trigger("jump"));
  EXPECT_TRUE(s.animator->get_trigger("spare"));  // no transition tested it

  s.animator->set_trigger("jump");
  // B -> A needs nothing but "jump", so without the reset the next frame would leave B.
  s.animator->reset_trigger("jump");
  s.frames(1);
  EXPECT_EQ(s.animator->state(), "B");
}

// --- exit time -------------------------------------------------------------------------------

TEST(AnimatorExitTime, ATransitionWaitsForItsExitTime) {
  // The clip is 4 frames at 12 fps: 1/3 s, 20 frames of game time.
  struct Case {
    const char* name;
    bool loop;
    const char* exit_time;
    // When false, the transition has no conditions at all, and setting "go" has no effect on the
    // case.
    bool with_condition;
    int condition_from_frame;  // set before this frame runs
    std::uint64_t switch_frame;
  };
  // Exit time is counted in passes of the clip, 20 game frames each, and frame f ends (f - 1) / 60
  // s into the state. So 1 gives frame 21, 0.5 gives frame 11 and 1.5 gives frame 31. A condition
  // that comes true after the exit time has passed is taken in its own frame, as with 15.
  const Case cases[] = {
      {"end of a clip that does not loop", false, "1", false, 1, 21},
      {"halfway, condition already true", false, "0.5", true, 1, 11},
      {"halfway, condition true later", false, "0.5", true, 15, 15},
      {"halfway into the second pass of a loop", true, "1.5", false, 1, 31},
      {"exit time 0 is any time", false, "0", true, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The text begins with a comma because it is placed directly after the exit time's value; when
    // empty, the object closes there.
    const std::string conditions = c.with_condition ? R"(, "conditions": [{"param": "go", "is": true}])" : "";
    AnimatedStage s(std::string(R"({"parameters": [{"name": "go", "type": "bool"}],
      "clips": [{"name": "c", "frames": ["c0", "c1", "c2", "c3"], "fps": 12, "loop": )") +
                    (c.loop ? "true" : "false") + R"(}],
      "states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "c"}],
      "transitions": [{"from": "A", "to": "B", "exitTime": )" +
                    c.exit_time + conditions + "}]}");
    // Frame counting starts at 1, so 0 is free to mean "not switched yet". A transition that is
    // never taken ends the loop after 60 frames and shows up as 0 in the comparison.
    std::uint64_t switched = 0;
    for (int f = 1; f <= 60 && switched == 0; ++f) {
      // The bool is set before the frame runs, so frame f itself already sees it. The loop counter
      // matches the engine's frame count because the engine is new.
      if (f == c.condition_from_frame) s.animator->set_bool("go", true);
      s.frames(1);
      if (s.animator->state() == "B") switched = s.frame();
    }
    EXPECT_EQ(switched, c.switch_frame);
  }
}

TEST(AnimatorExitTime, AClipThatDoesNotLoopHoldsItsLastFrame) {
  AnimatedStage s(R"({"clips": [{"name": "c", "frames": ["c0", "c1", "c2"], "fps": 12, "loop": false}],
    "states": [{"name": "A", "clip": "c"}]})");
  // The clip lasts 15 game frames, so this runs far past its end. A time that went on growing
  // would give 99 / 15 = 6.6 passes instead of 1, and a looping clip would have moved off its last
  // frame.
  s.frames(100);
  EXPECT_EQ(s.animator->frame(), 2u);
  EXPECT_EQ(s.renderer->sprite.str(), "c2");
  EXPECT_FLOAT_EQ(s.animator->normalized_time(), 1.0f);
}

// --- events ----------------------------------------------------------------------------------

TEST(AnimatorEvents, EventsCallTheirOperationOnTheirFrameOncePerPass) {
  struct Case {
    const char* name;
    const char* clip;
    int frames;
    std::vector<std::string> expected;
  };
  // Entries read "FRAME:OPERATION". The first clip lists its events as 5, 0, 2, yet they fire in
  // order of clip frame: Five lands on 1 + 5 x 5 = 26, and the next pass starts at 31. Running 61
  // frames stops on the first frame of the third pass. The other two run well past their end, so a
  // second firing would show up in the log.
  const Case cases[] = {
      // 12 fps at 60: clip frame k starts 5k frames after the state was entered (frame 1);
      // a pass is 30 frames.
      {"a looping clip fires again each pass",
       R"({"name": "c", "frames": ["w0", "w1", "w2", "w3", "w4", "w5"], "fps": 12,
           "events": [{"frame": 5, "call": "Five"}, {"frame": 0, "call": "Zero"}, {"frame": 2, "call": "Two"}]})",
       61,
       {"1:Zero", "11:Two", "26:Five", "31:Zero", "41:Two", "56:Five", "61:Zero"}},
      // Frame 3 of a 3-frame clip is its end: 0.25 s in.
      {"a clip that does not loop fires at its end once",
       R"({"name": "c", "frames": ["a0", "a1", "a2"], "fps": 12, "loop": false,
           "events": [{"frame": 3, "call": "Desaparecer"}, {"frame": 1, "call": "Flash"}]})",
       90,
       {"6:Flash", "16:Desaparecer"}},
      {"two events on one frame keep file order",
       R"({"name": "c", "frames": ["a0", "a1"], "fps": 12, "loop": false,
           "events": [{"frame": 1, "call": "Two"}, {"frame": 1, "call": "Five"}]})",
       30,
       {"6:Two", "6:Five"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case defines all five operations, so an event that fires when it should not is logged
    // rather than lost for want of a receiver.
    AnimatedStage s(std::string(R"({"clips": [)") + c.clip + R"(], "states": [{"name": "A", "clip": "c"}]})",
                    {"Zero", "Two", "Five", "Flash", "Desaparecer"});
    s.frames(c.frames);
    EXPECT_EQ(s.log, c.expected);
  }
}

TEST(AnimatorEvents, ALongFrameFiresEveryEventItCrossesInOrder) {
  AnimatedStage s(R"({"clips": [{"name": "c", "frames": ["c0", "c1", "c2", "c3"], "fps": 12,
      "events": [{"frame": 0, "call": "Zero"}, {"frame": 1, "call": "One"}, {"frame": 2, "call": "Two"},
                 {"frame": 3, "call": "Three"}]}],
    "states": [{"name": "A", "clip": "c"}]})",
                  {"Zero", "One", "Two", "Three"});
  s.frames(1);
  s.engine().run_frame(0.25);  // 0 -> 0.25 s: frames 1, 2 and 3
  s.engine().run_frame(0.25);  // 0.25 -> 0.5 s: the pass ends at 1/3, then frames 0, 1, 2
  // At 12 fps, 0.25 s is exactly the start of clip frame 3, so an event at the very moment the
  // step reaches belongs to that step. Three is then absent from the next step, which shows that
  // the starting moment is not counted twice.
  EXPECT_THAT(s.log, ElementsAre("1:Zero", "2:One", "2:Two", "2:Three", "3:Zero", "3:One", "3:Two"));
  // The second step ends at 0.5 s, which is 1/6 s into the second pass and so on clip frame 2.
  EXPECT_EQ(s.animator->frame(), 2u);
}

TEST(AnimatorEvents, EveryComponentWithTheOperationGetsItInComponentOrder) {
  AnimatedStage s(R"({"clips": [{"name": "c", "frames": ["c0"], "events": [{"frame": 0, "call": "Hit"}]}],
    "states": [{"name": "A", "clip": "c"}]})");
  s.hero->add<EventLog>(s.log, std::vector<std::string>{"Other"}, "without");
  s.hero->add<EventLog>(s.log, std::vector<std::string>{"Hit"}, "second");
  // Component 1 is the stage's own EventLog, created with no operations, so this defines its only
  // one. The handler logs a plain "first" with no frame number, which tells it apart from the
  // labelled logs. The "without" component does not define "Hit" and is passed over.
  s.hero->components()[1]->define_operation("Hit", [&] { s.log.push_back("first"); });
  s.frames(1);
  EXPECT_THAT(s.log, ElementsAre("first", "1:second.Hit"));
}

TEST(AnimatorEvents, AStateEnteredByATransitionFiresItsFirstFrameInThatFrame) {
  // A's 2 frames end at 1/6 s (frame 11); B, entered there, fires frame 0 at once, frame 1
  // 5 frames later, and starts over 10 frames later.
  AnimatedStage s(R"({"clips": [
      {"name": "a", "frames": ["a0", "a1"], "fps": 12, "loop": false, "events": [{"frame": 2, "call": "End"}]},
      {"name": "b", "frames": ["b0", "b1"], "fps": 12,
       "events": [{"frame": 0, "call": "Zero"}, {"frame": 1, "call": "One"}]}],
    "states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "b"}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
                  {"End", "Zero", "One"});
  s.frames(21);
  // In frame 11, the old state's end event comes before the new state's first one, although the
  // exit time and the event fall on the same moment.
  EXPECT_THAT(s.log, ElementsAre("11:End", "11:Zero", "16:One", "21:Zero"));
}

TEST(AnimatorEvents, AnEventThatSwitchesStateEndsTheOldPassAndTheFrame) {
  AnimatedStage s(R"({"clips": [
      {"name": "c", "frames": ["c0", "c1", "c2"], "fps": 12,
       "events": [{"frame": 1, "call": "One"}, {"frame": 2, "call": "Two"}]},
      {"name": "d", "frames": ["d0"], "events": [{"frame": 0, "call": "Zero"}]}],
    "states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "d"}, {"name": "C", "clip": "c"}],
    "transitions": [{"from": "B", "to": "C"}]})",
                  {"Zero", "One", "Two"});
  // The reaction runs inside the event call, so the state changes while the animator is still
  // working through A's pass.
  s.events->reactions["One"] = [&] { s.animator->play("B"); };
  s.frames(1);
  // 0.25 s would cross clip frame 1 at 1/12 s and clip frame 2 at 1/6 s. The switch happens at the
  // first, so "Two" must not be logged: the rest of A's pass is dropped.
  s.engine().run_frame(0.25);
  EXPECT_EQ(s.animator->state(), "B");  // no transition after the switch in the same frame
  EXPECT_EQ(s.renderer->sprite.str(), "d0");
  // B's first event fires and then its unconditional transition leads to C. C plays A's clip,
  // whose first event is at frame 1, so nothing more is logged and the reaction does not send it
  // back to B.
  s.frames(1);
  EXPECT_THAT(s.log, ElementsAre("2:One", "3:Zero"));  // B's first frame fires in the next frame
  EXPECT_EQ(s.animator->state(), "C");
}

// --- clock and sprite ------------------------------------------------------------------------

TEST(AnimatorClock, TheSpriteFollowsClipTimeScaledByTheStateSpeed) {
  // Half speed: a 12 fps frame lasts 10 frames of game time.
  AnimatedStage s(R"({"clips": [{"name": "c", "frames": ["s0", "s1", "s2"], "fps": 12}],
    "states": [{"name": "A", "clip": "c", "speed": 0.5}]})");
  // No frame has run yet: setting the controller is enough to show the first sprite.
  EXPECT_EQ(s.renderer->sprite.str(), "s0");  // shown from the start
  // Pairs of absolute frame and sprite, taken at the first and last frame of each picture: s1
  // begins 10 frames in, at frame 11, and the clip wraps after 30, at frame 31.
  const std::vector<std::pair<int, std::string>> expected = {{1, "s0"},  {10, "s0"}, {11, "s1"}, {20, "s1"},
                                                             {21, "s2"}, {30, "s2"}, {31, "s0"}};
  int at = 0;
  for (const auto& [frame, sprite] : expected) {
    // The table holds absolute frames, so only the difference is run; its entries must stay in
    // ascending order.
    s.frames(frame - at);
    at = frame;
    EXPECT_EQ(s.renderer->sprite.str(), sprite) << "frame " << frame;
  }
}

TEST(AnimatorClock, TimeScaleZeroFreezesTimeEventsAndTransitions) {
  AnimatedStage s(R"({"parameters": [{"name": "t", "type": "trigger"}],
    "clips": [{"name": "c", "frames": ["c0", "c1", "c2", "c3"], "fps": 60,
               "events": [{"frame": 1, "call": "Tick"}, {"frame": 3, "call": "Tick"}]}],
    "states": [{"name": "A", "clip": "c"}, {"name": "B", "clip": "c"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "t"}]}]})",
                  {"Tick"});
  // At 60 fps, one game frame is one clip frame, so frame 2 is the start of clip frame 1 and fires
  // the first Tick.
  s.frames(2);  // clip frame 1
  ASSERT_THAT(s.log, ElementsAre("2:Tick"));
  const float time = s.animator->normalized_time();

  s.engine().time().set_time_scale(0.0f);
  s.animator->set_trigger("t");
  // At normal speed, 30 frames would be more than seven passes of this 4-frame clip, so any leak
  // of time would add Ticks to the log.
  s.frames(30);
  EXPECT_EQ(s.animator->state(), "A");
  EXPECT_FLOAT_EQ(s.animator->normalized_time(), time);
  EXPECT_EQ(s.renderer->sprite.str(), "c1");
  EXPECT_THAT(s.log, ElementsAre("2:Tick"));

  s.engine().time().set_time_scale(1.0f);
  // The trigger set during the freeze was kept, not dropped, and is taken in the first frame where
  // time moves.
  s.frames(1);
  EXPECT_EQ(s.animator->state(), "B");
}

// --- parameters ------------------------------------------------------------------------------

class AnimatorParametersTest : public ::testing::Test {
 protected:
  // The defaults of the first three differ from false and 0, so a default that was not read would
  // show. With one state and no transitions, nothing can consume "jump".
  AnimatedStage s{R"({
    "parameters": [{"name": "grounded", "type": "bool", "default": true},
                   {"name": "speed", "type": "float", "default": 1.5},
                   {"name": "lives", "type": "int", "default": 3},
                   {"name": "jump", "type": "trigger"}],
    "clips": [{"name": "c", "frames": ["c0"]}],
    "states": [{"name": "Idle", "clip": "c"}]})"};
};

TEST_F(AnimatorParametersTest, StartAtTheirDefaultsAndIgnoreNamesTheyDoNotHave) {
  EXPECT_TRUE(s.animator->get_bool("grounded"));
  EXPECT_FLOAT_EQ(s.animator->get_float("speed"), 1.5f);
  EXPECT_EQ(s.animator->get_int("lives"), 3);
  EXPECT_FALSE(s.animator->get_trigger("jump"));

  s.animator->set_bool("nothing", true);
  s.animator->set_trigger("nothing");
  // A setter of another type is ignored, not converted: "speed" stays 1.5 and does not become 9.
  s.animator->set_int("speed", 9);  // a float parameter
  s.animator->set_float("lives", 9.0f);
  EXPECT_FALSE(s.animator->has_parameter("nothing"));
  EXPECT_FALSE(s.animator->get_bool("nothing"));
  EXPECT_FLOAT_EQ(s.animator->get_float("speed"), 1.5f);
  EXPECT_EQ(s.animator->get_int("lives"), 3);
  // Getters do not convert either: reading the float 1.5 as an int gives 0, not 1.
  EXPECT_EQ(s.animator->get_int("speed"), 0);
}

TEST_F(AnimatorParametersTest, TheDumpShowsControllerStateAndParameters) {
  // 0.25 is exact as a float, so it equals the 0.25 parsed from text below; a value such as 0.1
  // could differ after widening to double.
  s.animator->set_float("speed", 0.25f);
  s.animator->set_trigger("jump");
  s.frames(1);
  const Json dump = dump_state(s.engine());
  // Points into the dump, which must stay alive and unchanged while the pointer is in use. It
  // stays null if no Animator is found, and the assertion below stops the test before it is read.
  const Json* fields = nullptr;
  for (const auto& o : dump["objects"]) {
    for (const auto& c : o["components"]) {
      if (c["type"] == "Animator") fields = &c["fields"];
    }
  }
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ((*fields)["controller"], "hero");
  EXPECT_EQ((*fields)["state"], "Idle");
  // The whole object is compared, so a parameter missing from the dump or an extra one fails too.
  // "jump" is still true after a frame because no transition took it.
  EXPECT_EQ((*fields)["parameters"], Json::parse(R"({"grounded": true, "speed": 0.25, "lives": 3, "jump": true})"));
}

}  // namespace
}  // namespace torvund::testing
