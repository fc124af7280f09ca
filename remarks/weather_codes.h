// The weather codes of the beginning/ending-of-weather remark, in their search order.
#pragma once

#include <array>
#include <string_view>

namespace skyglean {

// 99 codes; some stand twice. The order decides which code a group begins with.
extern const std::array<std::string_view, 99> recentWxCodes;

}  // namespace skyglean
