// The decoders' shortcuts for the common shapes of a group must give exactly what the
// step-by-step reading gives: the same answer, the same index and the same record,
// byte for byte, for groups in those shapes and for every near miss around them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "body/decoders.h"
#include "skyglean/decode.h"
#include "support/test_support.h"

namespace skyglean {
namespace {

// Every group of up to `maxLength` characters over a small alphabet is too many, so
// take a fixed sample of them, biased to the short lengths the shapes have.
std::vector<std::string> sampleGroups(const std::string& alphabet, std::size_t maxLength,
                                      int count) {
  std::mt19937 random(11);
  std::vector<std::string> groups;
  for (int i = 0; i < count; ++i) {
    const std::size_t len = 1 + random() % maxLength;
    std::string g;
    for (std::size_t k = 0; k < len; ++k) g += alphabet[random() % alphabet.size()];
    groups.push_back(g);
  }
  return groups;
}

// Every combination of the parts, in order.
std::vector<std::string> combine(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> out = {""};
  for (const auto& choices : parts) {
    std::vector<std::string> next;
    for (const std::string& head : out) {
      for (const std::string& c : choices) next.push_back(head + c);
    }
    out = next;
  }
  return out;
}

// The records a decoder is tried on: blank, and holding a whole report, so that a
// field written with its old value still shows up as written in one of them.
std::vector<DecodedMetar> baseRecords() {
  DecodedMetar full;
  EXPECT_EQ(DcdMETAR("METAR KXYZ 121756Z 27015G25KT 180V240 1/2SM 0800NE R04/1200FT -RA "
                     "FEW000 BKN020 M12/M08 Q1013",
                     full),
            kDecodeOk);
  return {test::blankRecord(), full};
}

using Decoder = std::function<bool(const test::GroupFixture&, DecodedMetar&, int&)>;

void expectSame(const std::vector<std::string>& lines, const Decoder& fast,
                const Decoder& stepByStep) {
  const std::vector<DecodedMetar> bases = baseRecords();
  int accepted = 0;
  for (const std::string& line : lines) {
    const test::GroupFixture fixture(line);
    for (const DecodedMetar& base : bases) {
      DecodedMetar a = base;
      DecodedMetar b = base;
      int ia = 0;
      int ib = 0;
      const bool ra = fast(fixture, a, ia);
      const bool rb = stepByStep(fixture, b, ib);
      ASSERT_EQ(ra, rb) << line;
      ASSERT_EQ(ia, ib) << line;
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << line;
      accepted += ra ? 1 : 0;
    }
  }
  // The inputs do reach the accepting paths.
  EXPECT_GT(accepted, 0);
}

Decoder onGroup(bool (*decode)(std::string_view, DecodedMetar&, int&)) {
  return [decode](const test::GroupFixture& f, DecodedMetar& m, int& index) {
    return decode(f.group(0), m, index);
  };
}

TEST(FastPaths, WindAgreesWithTheStepByStepReading) {
  std::vector<std::string> groups =
      combine({{"", "270", "VRB", "VR", "27", "2701", "V0B"},
               {"", "0", "15", "115", "1155", "1X"},
               {"", "G", "G2", "G25", "G130", "G1000", "GX5"},
               {"", "KT", "KMH", "MPS", "K", "KTT", "MP", "KMHX", "MPSKT", "G"}});
  for (const std::string& g : sampleGroups("0123456789VRBGKTMPSH", 12, 40000)) groups.push_back(g);
  expectSame(groups, onGroup(parseWind), onGroup(parseWindStepByStep));
}

TEST(FastPaths, TemperatureAgreesWithTheStepByStepReading) {
  std::vector<std::string> groups = combine({{"", "M", "MM", "X"},
                                             {"", "1", "12", "123", "A"},
                                             {"", "/", "//"},
                                             {"", "M", "MM", "X"},
                                             {"", "0", "08", "083", "B"}});
  for (const std::string& g : sampleGroups("0123456789M/X", 9, 40000)) groups.push_back(g);
  expectSame(groups, onGroup(parseTemperature), onGroup(parseTemperatureStepByStep));
}

TEST(FastPaths, AltimeterAgreesWithTheStepByStepReading) {
  std::vector<std::string> groups = combine({{"", "A", "Q", "X", "a"},
                                             {"", "2", "29", "299", "2992", "29921", "2.9"},
                                             {"", ".", "2", "X"}});
  for (const std::string& g : sampleGroups("AQ0123456789.X", 8, 40000)) groups.push_back(g);
  expectSame(groups, onGroup(parseAltimeter), onGroup(parseAltimeterStepByStep));
}

TEST(FastPaths, VisibilityAgreesWithTheStepByStepReading) {
  // The group may be followed by the fraction of a mile that completes it.
  std::vector<std::string> groups =
      combine({{"", "0", "1", "10", "100", "1000", "9999", "4900", "1/", "1/2", "3/16", "1/0",
                "1/00", "M1/4", "<1/4", "X"},
               {"", "SM", "KM", "S", "M", "SMX", "NE", "/"},
               {"", " 1/2SM", " 3/4", " 0800"}});
  for (const std::string& g : sampleGroups("0123456789/SMK N", 9, 40000)) groups.push_back(g);
  expectSame(
      groups,
      [](const test::GroupFixture& f, DecodedMetar& m, int& index) {
        return parseVisibility(f.at(0), m, index);
      },
      [](const test::GroupFixture& f, DecodedMetar& m, int& index) {
        return parseVisibilityStepByStep(f.at(0), m, index);
      });
}

}  // namespace
}  // namespace skyglean
