// The batch reader on inputs that put line ends, long lines, NULs and date lines at
// every place against the chunk edges: each case is read with chunks of a few sizes and
// a few line limits, as it is and compressed (whole, in two members, cut short), and
// held against what it must give (fuzz/batch_reader_check.h).
#include <gtest/gtest.h>

#include <initializer_list>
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

// Lines of these lengths, each ended.
std::string linesOf(std::initializer_list<int> lengths) {
  std::string text;
  for (const int n : lengths) text += std::string(static_cast<std::size_t>(n), 'x') + "\n";
  return text;
}

TEST(BatchReader, LinesComeWholeNumberedAndBounded) {
  const std::string cases[] = {
      "", "\n", "\n\n\n",
      "METAR KXYZ",  // the last line without its newline
      repeated("METAR KXYZ 121756Z\n", 40),
      "short\n" + std::string(300, 'x') + "\nafter\n",  // a long line between short ones
      std::string(300, 'x') + "\nafter",                // ... first, and at the end
      "before\n" + std::string(300, 'x'),
      std::string(16, 'x') + "\n" + std::string(17, 'y') + "\n",  // the limit and one past
      "METAR KXYZ\0"s + std::string(5000, '\0') + "\nnext\n",     // a NUL and much after it
      std::string(10000, '\0'),                                   // zeros without an end
      "a\0b\nc\0\0\nd\n"s, repeated(std::string(100, 'z') + "\n", 5) + "tail",
      // Long lines one after another, and a long one before a long one not yet ended:
      // each is named in turn, and the lines after them keep their numbers.
      repeated(std::string(30, 'q') + "\n", 20) + std::string(70, 'q'),
      // Long and short lines mixed, as in a damaged archive: the lines after each long
      // one are carried to the next chunk, which must not read more for a buffer grown
      // once (the chunks grew without bound).
      linesOf({16, 101, 0,  16, 155, 22, 9,  5,   8,  5,  8,  10, 15, 8,  5,  4,  24, 1,
               45, 1,   4,  10, 23,  1,  48, 33,  22, 18, 11, 16, 18, 11, 16, 18, 11, 16,
               18, 11,  16, 18, 16,  30, 16, 801, 8,  5,  8,  24, 11, 8,  5,  15}),
      repeated("\n\n" + std::string(3, 'r'), 50), repeated(std::string(20, 's') + "\nMETAR\n", 10),
      std::string(64, 'k') + "\n" + std::string(51, 'k') + "\n" +
          repeated(std::string(54, 'k') + "\n", 3),
      // Date lines before reports, past empty lines and chunk edges, and one at the end.
      repeated("2022/10/01 01:55\n\n KXYZ 010155Z\n2022/10/01 02:55\n\t\r\n", 6) +
          "2022/10/01 03:55=\r\n",
      repeated("2022/10/01 01:55\n" + std::string(45, 'x') + "\nKXYZ\n", 4),
      "\xef\xbb\xbfMETAR KXYZ\nMETAR\n",  // a byte-order mark
      "\xef\xbb\xbf", "\xef\xbb",
      "\xff\xfeM\0E\0\n\0"s,    // UTF-16 text
      "\x1f\x8b\x08garbage\n",  // gzip's magic before what is not gzip data
  };
  using check::Form;
  for (const std::string& input : cases) {
    for (const std::size_t chunk : {1u, 3u, 8u, 25u, 33u, 64u}) {
      for (const std::size_t limit : {0u, 5u, 10u, 16u, 40u, 100u}) {
        for (const bool regular : {true, false}) {
          for (const auto& [form, cut] : {std::pair{Form::Plain, 0u},
                                          {Form::Gzip, 0u},
                                          {Form::TwoMembers, 11u},
                                          {Form::CutShort, 1u},
                                          {Form::CutShort, 20u},
                                          {Form::CutShort, 31u}}) {
            SCOPED_TRACE(std::to_string(input.size()) + " bytes, chunk " + std::to_string(chunk) +
                         ", limit " + std::to_string(limit) + (regular ? "" : ", pipe") +
                         ", form " + std::to_string(static_cast<int>(form)) + ", cut " +
                         std::to_string(cut));
            EXPECT_EQ(check::readerFault(input, {chunk, limit, regular, form, cut}), "");
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace skyglean::batchtest
