#include "direr/direr3/DirectoryTree.h"

#include <cstring>
#include <string>

#include "direr/direr3/File.h"
#include "direr/direr3/FileFind.h"
#include "direr/direr3/PrintLog.h"

namespace Ormix {
namespace Direr {

namespace {

const char* const invalidPathText = "the path is unvalid";
const size_t patternBufferSize = 1024;

bool endsWith(const char* text, size_t length, const char* tail)
{
    const size_t tailLength = strlen(tail);
    return length >= tailLength && memcmp(text + length - tailLength, tail, tailLength) == 0;
}

// The search pattern for everything in path: "path/*". False when it does not fit the buffer.
bool buildPattern(const char* path, char (&pattern)[patternBufferSize])
{
    const size_t length = strlen(path);
    const char* tail = "/*";
    if (endsWith(path, length, "/"))
        tail = "*";
    else if (endsWith(path, length, "/*"))
        tail = "";
    if (length + strlen(tail) >= patternBufferSize)
        return false;
    memcpy(pattern, path, length);
    strcpy(pattern + length, tail);
    return true;
}

} // namespace

bool makeDirectoryTree(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        logWarn("%s", invalidPathText);
        return false;
    }
    std::string full(path);
    if (full.back() == '/')
        full.pop_back();
    for (std::string::size_type at = full.find('/'); at != std::string::npos; at = full.find('/', at + 1)) {
        if (at > 0)
            CFile::makeDirectory(full.substr(0, at).c_str());
        if (at + 1 >= full.size())
            break;
    }
    return CFile::makeDirectory(full.c_str());
}

bool removeDirectoryTree(const char* path, bool removeSelf)
{
    char pattern[patternBufferSize];
    if (path == nullptr || path[0] == '\0' || !buildPattern(path, pattern)) {
        logWarn("%s", invalidPathText);
        return false;
    }
    CFileFind find;
    if (!find.findFile(pattern)) {
        logWarn("the path does not exist");
        return false;
    }
    do {
        const std::string name = find.getFileName();
        if (name == "." || name == "..")
            continue;
        const std::string entryPath = find.getFilePath();
        // A link or junction is a leaf: what it points at lies outside the tree. Only the link itself
        // is removed, a link to a directory with rmdir.
        if (find.isDirectory() && !find.isReparsePoint())
            removeDirectoryTree(entryPath.c_str(), true);
        else if (find.isDirectory())
            CFile::removeDirectory(entryPath.c_str());
        else
            CFile::remove(entryPath.c_str());
    } while (find.findNextFile());
    find.close();
    if (!removeSelf)
        return true;
    // Without its '*' the pattern is the directory's own path with a trailing '/'.
    pattern[strlen(pattern) - 1] = '\0';
    return CFile::removeDirectory(pattern);
}

} // namespace Direr
} // namespace Ormix
