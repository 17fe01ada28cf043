// gcc 12 cannot see that Loki's storage never frees its shared empty string and warns where the
// string's growth is inlined; the warning is given at the allocator header's location, so it is
// silenced before any header.
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"

#include "direr/direr3/FileFind.h"

#include <algorithm>
#include <cstring>

#include "direr/direr3/DirerString.h"
#include "direr/direr3/FileDefaultOpt.h"
#include "direr/direr3/FileSystem.h"

namespace Ormix {
namespace Direr {

namespace {

const uint16_t attribReadOnly = 0x01;
const uint16_t attribHidden = 0x02;
const uint16_t attribDirectory = 0x10;
const uint16_t attribReparsePoint = 0x400;

} // namespace

struct CFileFind::Internal {
    int32_t m_findId;
    FileInfo m_fileInfo;
    IFileSystem* m_opt;
    DirerString m_root;

    // A back end that finds nothing leaves the root as the entry's name.
    void presetNameToRoot()
    {
        memset(m_fileInfo.name, 0, sizeof(m_fileInfo.name));
        memcpy(m_fileInfo.name, m_root.data(), std::min(m_root.size(), sizeof(m_fileInfo.name) - 1));
    }
};

CFileFind::CFileFind() : m_internal(new Internal)
{
    m_internal->m_findId = -1;
    memset(&m_internal->m_fileInfo, 0, sizeof(m_internal->m_fileInfo));
    m_internal->m_opt = FileDefaultOpt::instance();
}

CFileFind::~CFileFind()
{
    CFileFind::close();
    delete m_internal;
}

bool CFileFind::findFile(const char* pattern)
{
    close();
    if (pattern == nullptr) {
        m_internal->m_root.clear();
        return false;
    }
    const char* lastSeparator = strrchr(pattern, '/');
    const char* lastBackslash = strrchr(pattern, '\\');
    if (lastSeparator == nullptr || (lastBackslash != nullptr && lastBackslash > lastSeparator))
        lastSeparator = lastBackslash;
    if (lastSeparator != nullptr)
        m_internal->m_root = DirerString(pattern, lastSeparator + 1 - pattern);
    else
        m_internal->m_root.clear();
    m_internal->m_opt = findFileSystem(pattern);
    m_internal->presetNameToRoot();
    m_internal->m_findId = m_internal->m_opt->findfirst(pattern, &m_internal->m_fileInfo);
    return m_internal->m_findId != -1;
}

bool CFileFind::findNextFile()
{
    m_internal->presetNameToRoot();
    return m_internal->m_opt->findnext(m_internal->m_findId, &m_internal->m_fileInfo) != -1;
}

void CFileFind::close()
{
    if (m_internal->m_findId == -1)
        return;
    m_internal->m_opt->findclose(m_internal->m_findId);
    m_internal->m_findId = -1;
}

uint64_t CFileFind::getLength()
{
    return m_internal->m_fileInfo.size;
}

std::string CFileFind::getFileName()
{
    const char* name = m_internal->m_fileInfo.name;
    return std::string(name, strnlen(name, sizeof(m_internal->m_fileInfo.name)));
}

std::string CFileFind::getFilePath()
{
    return std::string(m_internal->m_root.data(), m_internal->m_root.size()) + CFileFind::getFileName();
}

bool CFileFind::isReadOnly()
{
    return (m_internal->m_fileInfo.attrib & attribReadOnly) != 0;
}

bool CFileFind::isDirectory()
{
    return (m_internal->m_fileInfo.attrib & attribDirectory) != 0;
}

bool CFileFind::isHidden()
{
    return (m_internal->m_fileInfo.attrib & attribHidden) != 0;
}

bool CFileFind::isNormal()
{
    return m_internal->m_fileInfo.attrib == 0;
}

bool CFileFind::isReparsePoint()
{
    return (m_internal->m_fileInfo.attrib & attribReparsePoint) != 0;
}

} // namespace Direr
} // namespace Ormix
