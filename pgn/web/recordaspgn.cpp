// The browser page's PGN download: the record converted into a file the page then offers.
#include <cstdio>

#include "pgn/pgn.h"

extern "C" int WebRecordAsPgn(const char *recordPath, const char *pgnPath) {
  FILE *out = fopen(pgnPath, "wb");
  if (!out) return 1;
  const int code = ConvertFile(recordPath, out);
  return fclose(out) == 0 ? code : 1;
}
