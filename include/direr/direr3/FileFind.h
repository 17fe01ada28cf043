#ifndef DIRER_DIRER3_FILEFIND_H
#define DIRER_DIRER3_FILEFIND_H

#include <cstdint>
#include <string>

namespace Ormix {
namespace Direr {

// Enumerates the entries that match a pattern through the back end serving the pattern's path.
// Use: findFile, then read the entry and call findNextFile while the last call returned true;
// close (or destroy) ends the search. One thread at a time.
class CFileFind {
public:
    CFileFind();
    virtual ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // Ends an open search, then starts one for pattern; true when a first entry was found.
    virtual bool findFile(const char* pattern);
    virtual bool findNextFile();
    virtual void close();

    virtual uint64_t getLength();
    // The entry's name, and the pattern's folder part (through its last '/' or '\\') followed by it.
    virtual std::string getFileName();
    virtual std::string getFilePath();
    virtual bool isReadOnly();
    virtual bool isDirectory();
    virtual bool isHidden();
    // No attribute bit set.
    virtual bool isNormal();
    // A symbolic link or junction (attribute 0x400). Not virtual, so that the virtual table keeps
    // its layout for derived classes built against it.
    bool isReparsePoint();

private:
    struct Internal;
    Internal* m_internal;
};

} // namespace Direr
} // namespace Ormix

#endif
