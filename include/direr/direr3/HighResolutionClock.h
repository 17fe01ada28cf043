#ifndef DIRER_DIRER3_HIGHRESOLUTIONCLOCK_H
#define DIRER_DIRER3_HIGHRESOLUTIONCLOCK_H

namespace Ormix {
namespace Direr {

// The zero of the elapsed-time clocks. The library builds one instance at load; building another
// moves the zero to that moment, and must happen while no other thread reads the clock.
class HighResolutionClock {
public:
    HighResolutionClock();

    static double ticksPerMicrosecond;
    static double startMicroseconds;
};

} // namespace Direr
} // namespace Ormix

#endif
