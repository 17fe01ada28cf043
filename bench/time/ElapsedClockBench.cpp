// Prints the cost of one getElapsedMilliseconds call, alone and with 8 threads reading at once.
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "direr/direr3/Time.h"

namespace {

const int callsPerThread = 2000000;

// Divides the wall time by one thread's calls, not by the calls of all threads: 20 ms with 8
// threads gives 20,000,000 / 2,000,000 = 10 ns.
double nanosecondsPerCall(int threads)
{
    std::vector<std::thread> readers;
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < threads; ++t) {
        readers.emplace_back([] {
            // The volatile store keeps the compiler from discarding the results of the calls.
            volatile uint64_t sink = 0;
            for (int i = 0; i < callsPerThread; ++i)
                sink = Ormix::Direr::CTime::getElapsedMilliseconds();
            (void)sink;
        });
    }
    // The clock is read after the last join, so starting and joining the threads count too.
    for (std::thread& reader : readers)
        reader.join();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / callsPerThread;
}

} // namespace

int main()
{
    for (int threads : {1, 8})
        printf("getElapsedMilliseconds, %d thread(s): %.1f ns per call (wall time per thread)\n", threads,
               nanosecondsPerCall(threads));
    return 0;
}
