// A record that the game flushes must be in the browser's storage before the game goes on,
// as it would be on disk. The page's file system saves a directory kept in storage on a
// full fsync, and the program waits for the save while the page runs on; fdatasync does
// nothing there. In the page the one is therefore the other.
#include <unistd.h>

extern "C" int fdatasync(int fd) { return fsync(fd); }
