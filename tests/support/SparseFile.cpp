/*
 * Writes large, mostly empty files and reads small stretches of them back through the Win32 file
 * calls. Both functions open the file, move its pointer with the same 64-bit seek, and close it
 * before returning, so no handle outlives a call.
 */
#include "SparseFile.h"

#include <windows.h>
#include <winioctl.h>

namespace TestSupport {

namespace {

bool moveTo(HANDLE file, uint64_t offset)
{
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return SetFilePointerEx(file, distance, nullptr, FILE_BEGIN) != FALSE;
}

} // namespace

bool makeSparseFile(const std::string& path, uint64_t size,
                    const std::vector<std::pair<uint64_t, std::string>>& pieces)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Files are sparse anyway under Wine; Windows needs to be told.
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    // The length is set first, so the gaps between pieces read as zeros; a piece reaching past
    // size would still lengthen the file.
    bool made = moveTo(file, size) && SetEndOfFile(file);
    for (const auto& piece : pieces) {
        DWORD written = 0;
        // Once a step has failed, made stays false and the remaining pieces are skipped; a short
        // write counts as failure too.
        made = made && moveTo(file, piece.first) &&
               WriteFile(file, piece.second.data(), static_cast<DWORD>(piece.second.size()), &written, nullptr) &&
               written == piece.second.size();
    }
    CloseHandle(file);
    return made;
}

std::string readAt(const std::string& path, uint64_t offset, size_t count)
{
    // Sharing for writing lets this open succeed while another handle still has the file open for
    // writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(count, '\0');
    DWORD got = 0;
    // A failed seek or read gives an empty string, just as an offset at the end of the file does.
    if (!moveTo(file, offset) || !ReadFile(file, &bytes[0], static_cast<DWORD>(count), &got, nullptr))
        got = 0;
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

} // namespace TestSupport
