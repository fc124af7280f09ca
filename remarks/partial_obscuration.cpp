// The phenomenon of a partial obscuration of the body: the body's layer group (FEW000,
// SCT///, ...) repeated in the remarks right after the weather code that causes it.
#include <string_view>

#include "lex/code_index.h"
#include "lex/report_code.h"
#include "remarks/decoders.h"
#include "remarks/weather_codes.h"

namespace skyglean {

bool parseRmkPartialObscuration(Groups groups, DecodedMetar& m, int obscurationCount, int& index) {
  const std::string_view layer = groups[0];
  if (layer.empty() || !isPartialObscurationLayer(layer)) return false;

  // Only two body entries exist: a further repetition is consumed without effect.
  const int k = obscurationCount;
  if (k < 0 || k >= 2) {
    index += 1;
    return false;
  }
  const std::size_t entry = static_cast<std::size_t>(k);
  // The remarks must repeat the body's groups in the body's order.
  const std::string_view amount = textOf(m.partialObscurationAmt[entry]);
  if (amount.empty() || amount != layer) {
    index += 1;
    return false;
  }

  const std::string_view phenomenon = groups[-1];
  if (phenomenon.empty()) return false;
  index += 1;
  if (!isCodeOf<recentWxCodes>(phenomenon)) return false;
  return setText(m.partialObscurationPhenom[entry], phenomenon);
}

}  // namespace skyglean
