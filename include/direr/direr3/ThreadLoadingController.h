#ifndef DIRER_DIRER3_THREADLOADINGCONTROLLER_H
#define DIRER_DIRER3_THREADLOADINGCONTROLLER_H

#include <cstdint>
#include <map>

#include "direr/direr3/Mutex.h"
#include "direr/direr3/Thread.h"

namespace Ormix {
namespace Direr {

// Two shares and the tick counters that interleave them.
struct LoadRatio {
    uint32_t shareA;
    uint32_t shareB;
    uint32_t countA;
    uint32_t countB;
};

template <class T>
class Singleton;

// The process-wide time-critical thread that steps every load ratio once a millisecond; it runs
// exactly while the table holds entries.
class CThreadLoadingController : public CThread {
public:
    static CThreadLoadingController* instance();
    ~CThreadLoadingController() override;

    // Inserts or replaces the ratio (its counters restart) and starts the thread when it is not looping.
    void putRatio(uint64_t key, uint32_t shareA, uint32_t shareB);
    // Removes the ratio; stops the thread when the table is left empty.
    void dropRatio(uint64_t key);

    void runBody() override;

private:
    friend class Singleton<CThreadLoadingController>;
    CThreadLoadingController();
    // Starts the thread when the table has entries and it is not looping, stops it when the table is empty.
    void followTable();

    CMutex mutex;
    std::map<uint64_t, LoadRatio> ratios;
};

} // namespace Direr
} // namespace Ormix

#endif
