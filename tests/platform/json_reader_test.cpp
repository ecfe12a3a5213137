// The JSON reader every loader goes through: the same values as nlohmann's own parser, errors
// as one short line with the line and column, limits that stop the reading at once, and
// streamed lists that keep nothing of their elements.

#include "platform/core/json_reader.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace torvund::testing {
namespace {

using Json = nlohmann::json;

std::string error_of(const std::string& text, JsonLimits limits = {}) {
  try {
    (void)read_json_text(text, limits);
  } catch (const JsonError& e) {
    return e.what();
  }
  return "(read without an error)";
}

TEST(JsonReader, ReadsWhatTheLibraryReads) {
  const std::string text =
      R"({"a": [1, -2, 3.5, true, null, "x"], "b": {"c": {}, "d": []}, "a2": "\u00e9", "big": 18446744073709551615})";
  EXPECT_EQ(read_json_text(text, {}), Json::parse(text));
  EXPECT_EQ(read_json_text("7", {}), Json(7));
  // A key given twice keeps its last value, as the library's parser does.
  EXPECT_EQ(read_json_text(R"({"k": 1, "k": 2})", {}), Json::parse(R"({"k": 2})"));
}

struct BadText {
  const char* name;
  std::string text;
  std::string message;
};

class JsonReaderErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(JsonReaderErrors, AreOneShortLineWithThePlace) {
  const std::string message = error_of(GetParam().text);
  EXPECT_EQ(message, GetParam().message);
  EXPECT_LT(message.size(), 240u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderErrors,
    ::testing::Values(
        // The library's words after its position, whole: its quote holds a colon too.
        BadText{"bad_literal", R"({"a": 1, "flag": tru })",
                "bad JSON at line 1, column 21: syntax error while parsing value - invalid literal; last read: "
                "'\"flag\": tru '"},
        BadText{"second_line", "{\"a\": 1,\n  , }",
                "bad JSON at line 2, column 3: syntax error while parsing object key - unexpected ','; expected string "
                "literal"},
        BadText{
            "not_a_number", R"({"x": NaN})",
            "bad JSON at line 1, column 7: syntax error while parsing value - invalid literal; last read: '\"x\": N'"},
        BadText{"number_overflow", R"([1, 1e400])", "bad JSON at line 1, column 9: number overflow parsing '1e400'"},
        BadText{"empty", "",
                "bad JSON at line 1, column 1: syntax error while parsing value - unexpected end of input; "
                "expected '[', '{', or a literal"},
        // A string that never closes is quoted only in part, and bytes that are not plain text
        // do not reach the terminal.
        BadText{"unclosed_string", "[\"" + std::string(100000, 'a'),
                "bad JSON at line 1, column 100003: syntax error while parsing value - invalid string: missing closing "
                "quote; last read: '\"" +
                    std::string(73, 'a') + "..."},
        BadText{"control_byte", "[\"a\x01\"]",
                "bad JSON at line 1, column 4: syntax error while parsing value - invalid string: control character "
                "U+0001 (SOH) must be escaped to \\u0001; last read: '\"a<U+0001>'"}),
    [](const ::testing::TestParamInfo<BadText>& p) { return std::string(p.param.name); });

TEST(JsonReader, NestingPastTheLimitStopsAtTheFirstLevelTooMany) {
  EXPECT_NO_THROW((void)read_json_text(std::string(8, '[') + std::string(8, ']'), JsonLimits{8}));
  EXPECT_EQ(error_of(std::string(9, '[') + std::string(9, ']'), JsonLimits{8}), "nested deeper than 8 levels");
  // The rest of the text is never read: no syntax error past the limit shows.
  EXPECT_EQ(error_of(std::string(9, '[') + "garbage", JsonLimits{8}), "nested deeper than 8 levels");
}

TEST(JsonReader, MemoryPastTheLimitIsRefused) {
  std::string objects = "[";
  for (int i = 0; i < 100000; ++i) objects += "{},";
  objects.back() = ']';
  const JsonLimits small{8, std::size_t{1} << 20};
  EXPECT_EQ(error_of(objects, small), "would take more than 1 MiB of memory once read");
  EXPECT_NO_THROW((void)read_json_text(objects, JsonLimits{8, std::size_t{64} << 20}));
}

TEST(JsonReader, StreamedListsHandOverEachElementAndKeepNone) {
  std::vector<std::pair<std::string, Json>> got;
  const std::string text =
      R"({"seed": 3, "events": [{"frame": 1, "keys": [1, 2]}, 5, "x"], "hashes": [[]], "other": [1, 2]})";
  const Json j = read_json_text(text, {}, {"events", "hashes"}, [&](const std::string& list, std::size_t i, Json&& e) {
    EXPECT_EQ(i, list == "events" ? got.size() : 0u);
    got.emplace_back(list, std::move(e));
  });
  EXPECT_EQ(j, Json::parse(R"({"seed": 3, "events": [], "hashes": [], "other": [1, 2]})"));
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].second, Json::parse(R"({"frame": 1, "keys": [1, 2]})"));
  EXPECT_EQ(got[1].second, Json(5));
  EXPECT_EQ(got[2].second, Json("x"));
  EXPECT_EQ(got[3], (std::pair<std::string, Json>{"hashes", Json::array()}));

  // Only what is kept counts against the limit: a long streamed list fits in a small one.
  std::string events = R"({"events": [)";
  for (int i = 0; i < 100000; ++i) events += R"({"frame": 1, "key": "A", "down": true},)";
  events.back() = ']';
  events += "}";
  std::size_t count = 0;
  EXPECT_NO_THROW((void)read_json_text(events, JsonLimits{8, std::size_t{1} << 20}, {"events"},
                                       [&](const std::string&, std::size_t, Json&&) { ++count; }));
  EXPECT_EQ(count, 100000u);
}

}  // namespace
}  // namespace torvund::testing
