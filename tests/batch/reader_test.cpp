// The batch reader on inputs that put line ends, long lines and NULs at every place
// against the chunk edges: each case is read with chunks of a few sizes and a few line
// limits, and held against what it must give (fuzz/batch_reader_check.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/batch_reader_check.h"

namespace skyglean::batchtest {
namespace {

using namespace std::string_literals;

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(BatchReader, LinesComeWholeNumberedAndBounded) {
  const std::string cases[] = {
      "",
      "\n",
      "\n\n\n",
      "METAR KXYZ",  // the last line without its newline
      repeated("METAR KXYZ 121756Z\n", 40),
      "short\n" + std::string(300, 'x') + "\nafter\n",  // a long line between short ones
      std::string(300, 'x') + "\nafter",                // ... first, and at the end
      "before\n" + std::string(300, 'x'),
      std::string(16, 'x') + "\n" + std::string(17, 'y') + "\n",  // the limit and one past
      "METAR KXYZ\0"s + std::string(5000, '\0') + "\nnext\n",     // a NUL and much after it
      std::string(10000, '\0'),                                   // zeros without an end
      "a\0b\nc\0\0\nd\n"s,
      repeated(std::string(100, 'z') + "\n", 5) + "tail",
      // Long lines one after another, and a long one before a long one not yet ended:
      // each is named in turn, and the lines after them keep their numbers.
      repeated(std::string(30, 'q') + "\n", 20) + std::string(70, 'q'),
      repeated("\n\n" + std::string(3, 'r'), 50),
      repeated(std::string(20, 's') + "\nMETAR\n", 10),
      std::string(64, 'k') + "\n" + std::string(51, 'k') + "\n" +
          repeated(std::string(54, 'k') + "\n", 3),
  };
  for (const std::string& input : cases) {
    for (const std::size_t chunk : {1u, 3u, 8u, 25u, 64u}) {
      for (const std::size_t limit : {0u, 5u, 16u, 40u, 100u}) {
        for (const bool regular : {true, false}) {
          SCOPED_TRACE(std::to_string(input.size()) + " bytes, chunk " + std::to_string(chunk) +
                       ", limit " + std::to_string(limit) + (regular ? "" : ", pipe"));
          EXPECT_EQ(check::readerFault(input, {chunk, limit, regular}), "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace skyglean::batchtest
