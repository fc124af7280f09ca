// skyglean_corpus_digest: writes the digest of a report corpus (format in
// corpus/digest.h) to standard output. tests/corpus/rewrite-digest.sh runs it.
#include <cstdio>
#include <string>
#include <vector>

#include "corpus/digest.h"

int main(int argc, char** argv) {
  namespace cd = skyglean::corpusdigest;
  const char* corpus = argc > 1 ? argv[1] : SKYGLEAN_CORPUS_DIR "/real-world.txt";
  std::vector<std::string> reports;
  if (argc > 2 || !cd::readLines(corpus, reports)) {
    std::fprintf(stderr, "usage: skyglean_corpus_digest [CORPUS]  (cannot read %s)\n", corpus);
    return 1;
  }
  std::string out;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    out += cd::formatDigestLine(cd::digestReport(reports[i], static_cast<long long>(i) + 1));
    out += '\n';
  }
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
