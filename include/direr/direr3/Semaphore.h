#ifndef DIRER_DIRER3_SEMAPHORE_H
#define DIRER_DIRER3_SEMAPHORE_H

namespace Ormix {
namespace Direr {

struct SemaphoreInternal;

// Counting semaphore (maximum count 2147483647). Every operation returns 0 on success, -1 otherwise.
class CSemaphore {
public:
    explicit CSemaphore(int initialCount = 0);
    ~CSemaphore();
    CSemaphore(const CSemaphore&) = delete;
    CSemaphore& operator=(const CSemaphore&) = delete;

    int pend();
    int pend(unsigned int timeoutMs);
    int tryPend();
    int post();

private:
    SemaphoreInternal* m_internal;
};

} // namespace Direr
} // namespace Ormix

#endif
