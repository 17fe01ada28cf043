#include "direr/direr3/ErrorMessage.h"

#include "Singleton.h"

namespace Ormix {
namespace Direr {

namespace {

const char emptyText[] = "";

} // namespace

ErrorMessageTable* ErrorMessageTable::instance()
{
    return Singleton<ErrorMessageTable>::instance();
}

ErrorMessageTable::ErrorMessageTable() = default;

ErrorMessageTable::~ErrorMessageTable() = default;

const char* ErrorMessageTable::lookup(int code)
{
    CScopedLock lock(m_mutex);
    std::map<int, std::string>::const_iterator entry = m_texts.lower_bound(code);
    if (entry != m_texts.end() && entry->first == code)
        return entry->second.c_str();
    return emptyText;
}

void ErrorMessageTable::store(int code, const char* text)
{
    CScopedLock lock(m_mutex);
    m_texts[code] = text != nullptr ? text : emptyText;
}

const char* getErrorMessage(int code)
{
    return ErrorMessageTable::instance()->lookup(code);
}

DirerString getErrorMessageString(int code)
{
    ErrorMessageTable* table = ErrorMessageTable::instance();
    CScopedLock lock(table->m_mutex);
    return DirerString(table->lookup(code));
}

void setErrorMessage(int code, const char* text)
{
    ErrorMessageTable::instance()->store(code, text);
}

void setErrorMessage(int code, const DirerString& text)
{
    ErrorMessageTable::instance()->store(code, text.c_str());
}

} // namespace Direr
} // namespace Ormix
