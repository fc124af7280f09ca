// The states of the body walk, in the order of the report code, and the shape of the
// groups each state's decoder can do anything with. Shared by the driver and by the
// test that holds the two tables against each other.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "body/decoders.h"

namespace skyglean::body {

using GroupDecoder = bool (*)(std::string_view, DecodedMetar&, int&);
using ListDecoder = bool (*)(Groups, DecodedMetar&, int&);

enum class Step {
  Offer,      // offer the current group to onGroup
  OfferList,  // offer the groups from the current one to onList
  Station,    // like Offer; a refusal before any station was accepted ends the decode
  RvrLoop,    // runway visual ranges, one entry per group
  WxLoop,     // present-weather groups, counted in entries
};

struct BodyState {
  Step step;
  GroupDecoder onGroup;
  ListDecoder onList;
  int next;
};

inline constexpr int kLastState = 17;
inline constexpr int kSkip = 99;  // the group has been offered to every decoder
inline constexpr int kPartialObscurationState = 14;

// clang-format off
inline constexpr BodyState kStates[kLastState + 1] = {
    /*  0 */ {Step::Offer,     parseReportType,      nullptr,                 1},
    /*  1 */ {Step::Station,   parseStationId,       nullptr,                 2},
    /*  2 */ {Step::Offer,     parseNil,             nullptr,                 3},
    /*  3 */ {Step::Offer,     parseCor,             nullptr,                 4},
    /*  4 */ {Step::Offer,     parseObsTime,         nullptr,                 5},
    /*  5 */ {Step::Offer,     parseNil,             nullptr,                 6},
    /*  6 */ {Step::Offer,     parseAuto,            nullptr,                 7},
    /*  7 */ {Step::Offer,     parseCor,             nullptr,                 8},
    /*  8 */ {Step::Offer,     parseWind,            nullptr,                 9},
    /*  9 */ {Step::Offer,     parseVariableWindDir, nullptr,                10},
    /* 10 */ {Step::Offer,     parseCavok,           nullptr,                11},
    /* 11 */ {Step::OfferList, nullptr,              parseVisibility,        12},
    /* 12 */ {Step::RvrLoop,   nullptr,              nullptr,                13},
    /* 13 */ {Step::WxLoop,    nullptr,              nullptr,                15},
    /* 14 */ {Step::OfferList, nullptr,              parsePartialObscuration, 15},
    /* 15 */ {Step::OfferList, nullptr,              parseSkyCondition,      16},
    /* 16 */ {Step::Offer,     parseTemperature,     nullptr,                17},
    /* 17 */ {Step::Offer,     parseAltimeter,       nullptr,            kSkip},
};
// clang-format on

// The groups a state's decoder may accept, or write anything for while refusing: a
// first character and a length. Any other group is refused untouched, so the walk
// passes such a state by without the call. A wide net is enough; each decoder
// still makes its own tests.
enum FirstChar : unsigned {
  kListed = 0,    // only the characters listed
  kDigit = 1,     // a digit 0 to 9, or one listed
  kLetter = 2,    // a letter A to Z or a to z, or one listed
  kAnyFirst = 4,  // any character
};

struct GroupShape {
  unsigned first;               // FirstChar flags
  std::string_view firstChars;  // further characters that may begin the group
  std::size_t minLength;
  std::size_t maxLength;
};

inline constexpr std::size_t kAnyLength = static_cast<std::size_t>(-1);

// clang-format off
inline constexpr GroupShape kShapes[kLastState + 1] = {
    /*  0 report type   */ {kListed,          "MS",             5, 5},
    // A refused station may end the decode: the station state sees every group.
    /*  1 station       */ {kAnyFirst,        "",               1, kAnyLength},
    /*  2 NIL           */ {kListed,          "N",              3, 3},
    /*  3 COR           */ {kListed,          "C",              3, 3},
    /*  4 time          */ {kDigit,           "",               4, 7},
    /*  5 NIL           */ {kListed,          "N",              3, 3},
    /*  6 AUTO          */ {kListed,          "A",              4, 4},
    /*  7 COR           */ {kListed,          "C",              3, 3},
    /*  8 wind          */ {kDigit,           "V",              7, kAnyLength},
    /*  9 variable wind */ {kDigit,           "V",              1, kAnyLength},
    /* 10 CAVOK         */ {kListed,          "C",              5, 5},
    // Four digits and a compass word that is off the scale store the word: every
    // digit-first group reaches the decoder.
    /* 11 visibility    */ {kDigit,           "M<",             1, kAnyLength},
    /* 12 runway range  */ {kListed,          "R",              7, kAnyLength},
    // A group's leading phenomena are stored even when its rest is refused: every
    // group that can begin with one reaches the decoder.
    /* 13 weather       */ {kListed,          "+-BDFGHIMPRSTV", 2, kAnyLength},
    /* 14 partial obsc. */ {kListed,          "FSB",            6, 6},
    /* 15 sky condition */ {kDigit,           "CSVOFB",         3, kAnyLength},
    /* 16 temperature   */ {kDigit | kLetter, "/",              2, kAnyLength},
    /* 17 altimeter     */ {kListed,          "AQ",             5, kAnyLength},
};
// clang-format on

// A set of states, one bit per state.
using StateSet = std::uint32_t;
static_assert(kLastState < 32);

inline constexpr StateSet stateBit(int state) { return StateSet{1} << state; }

// Lengths are told apart up to this one; longer groups share its entry.
inline constexpr std::size_t kLongGroup = 16;

struct ShapeIndex {
  std::array<StateSet, 256> byFirst{};
  std::array<StateSet, kLongGroup + 1> byLength{};
};

// kShapes turned around: for each first character and each length, the states that
// may take such a group.
inline constexpr ShapeIndex kShapeIndex = [] {
  ShapeIndex index;
  for (int s = 0; s <= kLastState; ++s) {
    const GroupShape& shape = kShapes[s];
    for (int c = 0; c < 256; ++c) {
      const bool digit = c >= '0' && c <= '9';
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      const bool listed = shape.firstChars.find(static_cast<char>(c)) != std::string_view::npos;
      if ((shape.first & kAnyFirst) || ((shape.first & kDigit) && digit) ||
          ((shape.first & kLetter) && letter) || listed)
        index.byFirst[static_cast<std::size_t>(c)] |= stateBit(s);
    }
    for (std::size_t len = 0; len <= kLongGroup; ++len) {
      // The last entry stands for every length from kLongGroup on.
      const bool fits = len == kLongGroup ? shape.maxLength >= kLongGroup
                                          : len >= shape.minLength && len <= shape.maxLength;
      if (fits) index.byLength[len] |= stateBit(s);
    }
  }
  return index;
}();

static_assert(
    [] {
      for (const GroupShape& shape : kShapes) {
        if (shape.minLength > kLongGroup) return false;
        if (shape.maxLength != kAnyLength && shape.maxLength >= kLongGroup) return false;
      }
      return true;
    }(),
    "the length index tells lengths apart only below kLongGroup");

// The states that may take a group (which is not empty).
inline StateSet statesFor(std::string_view group) {
  const std::size_t len = group.size() < kLongGroup ? group.size() : kLongGroup;
  return kShapeIndex.byFirst[static_cast<unsigned char>(group[0])] & kShapeIndex.byLength[len];
}

// Where the walk goes from `state` when the current group fits none of the states
// from `state` up to the next one in `fits`: every state passed by would refuse it
// and hand it on to the one after. The partial-obscuration state is never reached
// that way, only from an accepted weather group.
inline int nextFitting(StateSet fits, int state) {
  const StateSet later = fits & ~stateBit(kPartialObscurationState) & ~((stateBit(state) << 1) - 1);
  return later == 0 ? kSkip : std::countr_zero(later);
}

}  // namespace skyglean::body
