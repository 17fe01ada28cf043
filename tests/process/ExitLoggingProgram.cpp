// Logs while the process ends: the object below is built before the logger's first line, so the
// exit list destroys it after everything the logger built on first use.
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

} // namespace

// Argument: the log file's path.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    char option[] = "-logpath";
    char* command[] = {option, argv[1]};
    Ormix::Direr::setLogFilter(2, command);
    Ormix::Direr::logInfo("line from main\n");
    if (!staticThread.createThread() || !staticThread.destroyThread())
        return 3;
    return 0;
}
