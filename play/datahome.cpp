// The record's place when the game is started from the desktop menu: the user's data
// folder as the XDG base directory rules give it, never the home folder itself.
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "play/play.h"

static char dataHomeRecord[PATH_MAX];

[[noreturn]] static void DataHomeFailure(const char *what, int error) {
  char line[PATH_MAX + 200];
  snprintf(line, sizeof line, "%s: %s\n", what, strerror(error));
  ReportFailure(line);
  exit(error);
}

// $HOME, or the password database's home folder when HOME is unset or empty.
static const char *HomeFolder() {
  const char *home = getenv("HOME");
  if (home && home[0] != '\0') return home;
  const passwd *entry = getpwuid(getuid());
  return entry && entry->pw_dir && entry->pw_dir[0] != '\0' ? entry->pw_dir : nullptr;
}

// Creates every missing folder on the way to the file at `path`, private to the user as
// the base directory rules ask. A folder that exists already is left as it is.
static void CreateFoldersOf(char *path) {
  for (char *slash = strchr(path + 1, '/'); slash; slash = strchr(slash + 1, '/')) {
    *slash = '\0';
    if (mkdir(path, 0700) != 0 && errno != EEXIST) DataHomeFailure(path, errno);
    *slash = '/';
  }
}

void PlaceRecordInDataHome() {
  // A relative XDG_DATA_HOME is not valid and is ignored, as the rules say.
  const char *dataHome = getenv("XDG_DATA_HOME");
  int length;
  if (dataHome && dataHome[0] == '/') {
    length = snprintf(dataHomeRecord, sizeof dataHomeRecord, "%s/vgachess/%s", dataHome, DefaultRecordPath);
  } else {
    const char *home = HomeFolder();
    if (!home) DataHomeFailure("HOME", ENOENT);
    length = snprintf(dataHomeRecord, sizeof dataHomeRecord, "%s/.local/share/vgachess/%s", home, DefaultRecordPath);
  }
  if (length < 0 || size_t(length) >= sizeof dataHomeRecord) DataHomeFailure("XDG_DATA_HOME", ENAMETOOLONG);
  CreateFoldersOf(dataHomeRecord);
  recordPath = dataHomeRecord;
}
