// Logs while the process ends: the object below is built before the logger's first line, so the
// exit list destroys it after everything the logger and the file layer built on first use.
#include <cstring>

#include "direr/direr3/LogConfig.h"
#include "direr/direr3/PrintLog.h"
#include "direr/direr3/Thread.h"

namespace {

struct LogsWhenDestroyed {
    ~LogsWhenDestroyed() { Ormix::Direr::logInfo("line from a static destructor\n"); }
};

LogsWhenDestroyed logsLast;

class IdleThread : public Ormix::Direr::CThread {
public:
    IdleThread() : CThread("ExitIdle", 64, 0, 0) {}

    void runBody() override
    {
        while (keepRunning())
            sleep(1);
    }
};

IdleThread staticThread;

void setLogFilter(std::initializer_list<const char*> words)
{
    char* command[4];
    int count = 0;
    for (const char* word : words)
        command[count++] = const_cast<char*>(word);
    Ormix::Direr::setLogFilter(count, command);
}

} // namespace

// Arguments: the log file's path, then "bysize" for the rotating mode with a limit of 1 KB, in which
// the destructor's line finds the file full and moves it aside (searching the log folder through the
// file layer, whose objects were made by the same search in main).
int main(int argc, char** argv)
{
    const bool rotating = argc == 3 && strcmp(argv[2], "bysize") == 0;
    if (argc != 2 && !rotating)
        return 2;
    setLogFilter({"-logpath", argv[1]});
    if (rotating)
        setLogFilter({"-logsavesetting", "bysize", "1", "3"});
    Ormix::Direr::logInfo("line from main\n");
    // Two lines of more than the limit: the second moves the first file aside already here, the
    // destructor's line the second one.
    for (int full = 0; rotating && full < 2; ++full)
        Ormix::Direr::logInfo("%01100d\n", full);
    if (!staticThread.createThread() || !staticThread.destroyThread())
        return 3;
    return 0;
}
