#ifndef DIRER_DIRER3_ERRORMESSAGE_H
#define DIRER_DIRER3_ERRORMESSAGE_H

#include <map>
#include <string>

#include "direr/direr3/DirerString.h"
#include "direr/direr3/Mutex.h"

namespace Ormix {
namespace Direr {

// The process-wide texts of error codes. Entries are added or replaced, never removed.
class ErrorMessageTable {
public:
    static ErrorMessageTable* instance();

    ErrorMessageTable();
    ~ErrorMessageTable();
    ErrorMessageTable(const ErrorMessageTable&) = delete;
    ErrorMessageTable& operator=(const ErrorMessageTable&) = delete;

    // The code's text, or "" when it has none; never NULL. The pointer stays valid until the code's
    // text is next set.
    const char* lookup(int code);
    // NULL counts as "".
    void store(int code, const char* text);

private:
    friend DirerString getErrorMessageString(int code);

    CMutex m_mutex;
    std::map<int, std::string> m_texts;
};

// See ErrorMessageTable::lookup; while another thread may set the same code, use the string form.
const char* getErrorMessage(int code);
// A copy taken under the table's lock.
DirerString getErrorMessageString(int code);
void setErrorMessage(int code, const char* text);
void setErrorMessage(int code, const DirerString& text);

} // namespace Direr
} // namespace Ormix

#endif
