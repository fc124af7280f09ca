// The rows of the remarks walk, one per remark decoder in the order they are offered a
// group: the decoder's name, its filter, how it is called and how an acceptance is
// booked. Seen from outside the walk so that the filters can be held against the
// decoders.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lex/group_list.h"
#include "record/text_fields.h"
#include "remarks/remark_filter.h"

namespace skyglean {

// The walk's state for one remarks section.
struct RemarkWalk {
  int index = 0;
  int recentWxCount = 0;
  int obscurationCount = 0;
};

using RemarkDecode = bool (*)(Groups, DecodedMetar&, RemarkWalk&);

// How an acceptance is booked.
enum class Booking {
  Counted,             // counted per decoder; a second acceptance puts the fields it owns
                       // (record/fields.h) back to missing
  BeginEndWx,          // fills the next recentWx entry; the driver moves the index
  PartialObscuration,  // fills the next partial-obscuration phenomenon
};

struct RemarkDecoder {
  const char* name;  // the owner of its fields in the field table
  // The groups the decoder can act on. Any other group it refuses with the index and
  // the record untouched, so the walk need not call it.
  RemarkFilter filter;
  RemarkDecode decode;
  Booking booking;
};

// A set of rows, bit D for row D.
using DecoderSet = std::uint64_t;

// The rows in the order of the walk.
std::span<const RemarkDecoder> remarkDecoders() noexcept;

// The rows whose filters let `group` through: those the walk offers it to.
DecoderSet remarkCandidates(std::string_view group) noexcept;

}  // namespace skyglean
