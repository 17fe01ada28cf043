#ifndef NORVAK_TESTS_SPARSEFILE_H
#define NORVAK_TESTS_SPARSEFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A sparse file of size bytes (it takes no disk), zero but for each piece's bytes at its offset.
bool makeSparseFile(const std::string& path, uint64_t size,
                    const std::vector<std::pair<uint64_t, std::string>>& pieces);
// count bytes of the file from offset as stored, fewer at its end; "<missing>" without the file.
std::string readAt(const std::string& path, uint64_t offset, size_t count);

} // namespace TestSupport

#endif
