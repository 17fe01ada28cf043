#ifndef DIRER_DIRER3_LOGCONFIG_H
#define DIRER_DIRER3_LOGCONFIG_H

#include <cstdint>
#include <map>
#include <string>

#include "direr/direr3/Print.h"

namespace Ormix {
namespace Direr {

// Applies one command given as a command line: argv[0] is the option ("-loglevel", "-logmodule",
// "-logtime", "-logthread", "-logversion", "-logfunction", "-logpath", "-logsize",
// "-logmodulestatistics", "-logsavesetting"), the rest its values. Options are case-sensitive,
// values ("on", "off", "none", "byday", "bysize") are not. No arguments, or "-h" alone, prints the
// usage on standard output; a command that fits no form changes nothing.
void setLogFilter(int argc, char** argv);

// Stores all 32 bytes and applies the 13 flags to the next header.
void setPrintOptions(const PrintOptions& options);
// Fills options with the stored record; returns 0.
int getPrintOptions(PrintOptions& options);

// Bytes logged per module name while "-logmodulestatistics" is on; each count stops at 4294967295.
typedef std::map<std::string, uint64_t> ModuleStatistics;
ModuleStatistics getModuleStatistics();

} // namespace Direr
} // namespace Ormix

#endif
