// The one signature of the decoders the body walk and the remarks walk call, and the
// decoder of a group that is one word and sets one flag.
#pragma once

#include <string_view>

#include "lex/group_list.h"
#include "skyglean/decoded_metar.h"

namespace skyglean {

// A decoder takes the groups seen from the current one (groups[0] is the group offered
// to it, an empty view when there is none), the record, the walk's group index and the
// next free entry of what it fills (a decoder that fills no entries leaves it alone).
// It returns true when it accepts, having moved the index past every group it consumed
// and the entry past every entry it filled.
using GroupDecoder = bool (*)(Groups groups, DecodedMetar& m, int& index, int& entry);

// A group that is `Word` exactly, case included, sets `Flag`; a second one sets it
// again.
template <const std::string_view& Word, short DecodedMetar::*Flag>
bool flagWord(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) noexcept {
  if (groups[0] != Word) return false;
  m.*Flag = 1;
  ++index;
  return true;
}

// A group that is one of `Words` exactly, case included, sets `Flag`.
template <const auto& Words, short DecodedMetar::*Flag>
bool flagWords(Groups groups, DecodedMetar& m, int& index, int& /*entry*/) noexcept {
  for (const std::string_view word : Words) {
    if (groups[0] == word) {
      m.*Flag = 1;
      ++index;
      return true;
    }
  }
  return false;
}

}  // namespace skyglean
