// The rows of the remarks walk, one per remark decoder in the order they are offered a
// group: the remark that owns the fields it writes, its filter, its decoder and how an
// acceptance is booked. Seen from outside the walk so that the filters can be held against the
// decoders.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "lex/group_decoder.h"
#include "lex/group_filter.h"
#include "record/remark_owner.h"
#include "record/text_fields.h"

namespace skyglean {

// How an acceptance is booked.
enum class Booking : std::size_t {
  Counted,             // counted per decoder; a second acceptance puts the fields it owns
                       // (record/fields.h) back to missing
  BeginEndWx,          // fills the next recentWx entries; the driver moves the index
  PartialObscuration,  // fills the next partial-obscuration phenomenon
  // Lists of the remarks the print-out does not show; the decoder fills the entries and
  // moves the entry and the index on.
  CloudOktas,  // fills the next cloudOktas entries
  Vicinity,    // fills the next vicinity entries
};

// The walk's state for one remarks section: the group index, and the next free entry
// of each booking that fills entries (a counted remark's is not read).
struct RemarkWalk {
  int index = 0;
  std::array<int, 5> nextEntry{};

  int& entryOf(Booking b) noexcept { return nextEntry[static_cast<std::size_t>(b)]; }
};

struct RemarkDecoder {
  Remark owner;  // of its fields in the field table; None for a row that fills entries
  // The groups the decoder can act on. Any other group it refuses with the index and
  // the record untouched, so the walk need not call it.
  GroupFilter filter;
  GroupDecoder decode;
  // A row that owns fields is counted; only the rows that fill entries say otherwise.
  Booking booking = Booking::Counted;
};

// A set of rows, bit D for row D.
using DecoderSet = RowSet;

// The rows in the order of the walk.
std::span<const RemarkDecoder> remarkDecoders() noexcept;

// The rows whose filters let `group` through: those the walk offers it to.
DecoderSet remarkCandidates(std::string_view group) noexcept;

}  // namespace skyglean
