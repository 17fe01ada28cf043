#include "direr/direr3/Time.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "direr/direr3/Calendar.h"
#include "direr/direr3/PrintLog.h"

namespace Ormix {
namespace Direr {

namespace {

DirerString defaultTimeFormat("yyyy-MM-dd HH:mm:ss");
char defaultSeparator = '-';
bool defaultTwelveHour = false;
DateOrder defaultDateOrder = ymd;

bool isDateSeparator(char c)
{
    return c == '-' || c == '.' || c == '/';
}

bool isHourLetter(char c)
{
    return c == 'H' || c == 'h';
}

bool isDateLetter(char c)
{
    return c == 'y' || c == 'M' || c == 'd';
}

bool isPatternLetter(char c)
{
    return isDateLetter(c) || isHourLetter(c) || c == 'm' || c == 's' || c == 't';
}

int countOf(const char* text, char letter)
{
    int count = 0;
    for (; *text != '\0'; ++text)
        count += *text == letter;
    return count;
}

// Position of the first letter; a missing letter stands after every character.
size_t positionOf(const char* pattern, char letter)
{
    const char* found = strchr(pattern, letter);
    return found != nullptr ? static_cast<size_t>(found - pattern) : strlen(pattern);
}

// False when the first y, M and d stand in none of the three known orders.
bool dateOrderOf(const char* pattern, DateOrder& order)
{
    const size_t y = positionOf(pattern, 'y');
    const size_t m = positionOf(pattern, 'M');
    const size_t d = positionOf(pattern, 'd');
    if (y < m && m < d)
        order = ymd;
    else if (m < d && d < y)
        order = mdy;
    else if (d < m && m < y)
        order = dmy;
    else
        return false;
    return true;
}

DateOrder dateOrderOrDefault(const char* pattern)
{
    DateOrder order = ymd;
    if (!dateOrderOf(pattern, order))
        logError("setFormat dateFormat is invalid,set default separator: ymd \n");
    return order;
}

void appendNumber(char*& out, int value, int width)
{
    out += sprintf(out, "%0*d", width, value);
}

// Fields other than the year are two digits at most once normalised; an unnormalised value is
// held to that width so that the caller's buffer of four bytes per pattern character suffices.
void appendField(char*& out, int value, int letters)
{
    if (value < 0)
        value = 0;
    if (value > 99)
        value = 99;
    appendNumber(out, value, value >= 10 || letters > 1 ? 2 : 1);
}

int runLength(const char* at)
{
    int length = 1;
    if (isHourLetter(*at)) {
        while (isHourLetter(at[length]))
            ++length;
    } else {
        while (at[length] == *at)
            ++length;
    }
    return length;
}

struct DateField {
    char text[8];
    bool used;
};

struct DateTexts {
    char slot[3][8];
};

// The texts of the three date slots: the date order names the first, second and third field;
// fields whose letter the pattern lacks give way to the later ones in the first two slots.
DateTexts dateSlots(const CTime& time, const char* pattern, int flags)
{
    enum { year, month, day };
    const int years = countOf(pattern, 'y');
    const int months = countOf(pattern, 'M');
    const int days = countOf(pattern, 'd');
    DateField fields[3] = {{"", years > 0}, {"", months > 0}, {"", days > 0}};
    char* at = fields[year].text;
    if (years > 2)
        appendNumber(at, ((time.year % 10000) + 10000) % 10000, 4);
    else if (years > 0)
        appendNumber(at, ((time.year % 100) + 100) % 100, 2);
    at = fields[month].text;
    if (fields[month].used)
        appendField(at, time.month, months);
    at = fields[day].text;
    if (fields[day].used)
        appendField(at, time.day, days);

    const DateOrder order = (flags & CTime::dateOrderFromFormat) != 0 ? dateOrderOrDefault(pattern) : defaultDateOrder;
    const int sequences[3][3] = {{year, month, day}, {month, day, year}, {day, month, year}};
    const DateField& first = fields[sequences[order][0]];
    const DateField& second = fields[sequences[order][1]];
    const DateField& third = fields[sequences[order][2]];

    DateTexts texts;
    const DateField& slot1 = first.used ? first : second.used ? second : third;
    const DateField& slot2 = first.used && second.used ? second : third;
    snprintf(texts.slot[0], sizeof(texts.slot[0]), "%s", slot1.text);
    snprintf(texts.slot[1], sizeof(texts.slot[1]), "%s", slot2.text);
    snprintf(texts.slot[2], sizeof(texts.slot[2]), "%s", third.text);
    return texts;
}

void trimTrailingBlanks(char* start, char*& end)
{
    while (end > start && end[-1] == ' ')
        --end;
    *end = '\0';
}

// Up to six numbers; digits too many for an int saturate. Returns how many were read.
int readNumbers(const char* text, int numbers[6])
{
    int count = 0;
    while (count < 6) {
        while (*text != '\0' && (*text < '0' || *text > '9'))
            ++text;
        if (*text == '\0')
            break;
        long long value = 0;
        for (; *text >= '0' && *text <= '9'; ++text)
            value = value * 10 + (*text - '0') > INT_MAX ? INT_MAX : value * 10 + (*text - '0');
        numbers[count++] = static_cast<int>(value);
    }
    return count;
}

} // namespace

void CTime::format(char* out, const char* pattern, int flags) const
{
    if (out == nullptr) {
        logError("buf is NULL!!\n");
        return;
    }
    *out = '\0';
    if (pattern == nullptr)
        return;
    const DateTexts dates = dateSlots(*this, pattern, flags);
    const bool twelveHour =
        (flags & twelveHourFromFormat) != 0 ? strchr(pattern, 'h') != nullptr : defaultTwelveHour;
    int printedHour = hour;
    if (twelveHour && hour > 12)
        printedHour = hour - 12;
    else if (twelveHour && hour == 0)
        printedHour = 12;

    char* end = out;
    int dateRun = 0;
    for (const char* at = pattern; *at != '\0';) {
        const char c = *at;
        const int length = isPatternLetter(c) ? runLength(at) : 1;
        if (isDateSeparator(c)) {
            *end++ = (flags & keepSeparators) != 0 ? c : defaultSeparator;
            *end = '\0';
        } else if (isDateLetter(c)) {
            if (dateRun < 3)
                end += sprintf(end, "%s", dates.slot[dateRun]);
            ++dateRun;
        } else if (isHourLetter(c)) {
            appendField(end, printedHour, length);
        } else if (c == 'm') {
            appendField(end, minute, length);
        } else if (c == 's') {
            appendField(end, second, length);
        } else if (c == 't') {
            if (twelveHour)
                end += sprintf(end, "%s", hour < 12 ? "AM" : "PM");
            else
                trimTrailingBlanks(out, end);
        } else {
            *end++ = c;
            *end = '\0';
        }
        at += length;
    }
}

bool CTime::parse(const char* text, const char* pattern)
{
    if (text == nullptr)
        text = "";
    if (pattern == nullptr)
        pattern = "";
    int numbers[6] = {0, 0, 0, 0, 0, 0};
    bool ok = readNumbers(text, numbers) == 6;
    if (!ok)
        logError("this:%p CTime parser input information is not enough.\n", static_cast<void*>(this));

    if (ok) {
        DateOrder order = ymd;
        if (dateOrderOf(pattern, order)) {
            const int yearAt[3] = {0, 2, 2};
            const int monthAt[3] = {1, 0, 1};
            const int dayAt[3] = {2, 1, 0};
            year = numbers[yearAt[order]];
            month = numbers[monthAt[order]];
            day = numbers[dayAt[order]];
        }
        hour = numbers[3];
        minute = numbers[4];
        second = numbers[5];
    }

    if (ok && strchr(pattern, 'h') != nullptr) {
        if (hour > 12) {
            logError("this:%p CTime parser input hour format is not accord with real value format.\n",
                     static_cast<void*>(this));
            ok = false;
        } else if (strstr(text, "PM") != nullptr) {
            if (hour != 12)
                hour += 12;
        } else if (strstr(text, "AM") != nullptr) {
            if (hour == 12)
                hour = 0;
        } else {
            logError("this:%p 12 hours time point is unclear.\n", static_cast<void*>(this));
            ok = false;
        }
    }

    if (!ok) {
        year = month = day = hour = minute = second = 0;
        return false;
    }
    normalizeDateTime(*this);
    return true;
}

void CTime::setFormat(const char* pattern)
{
    if (pattern == nullptr)
        pattern = "";
    // A fresh string swapped in: gcc 12 reports a false -Wfree-nonheap-object inside flex_string's assign.
    DirerString(pattern).swap(defaultTimeFormat);
    if (strchr(pattern, '.') != nullptr) {
        defaultSeparator = '.';
    } else if (strchr(pattern, '/') != nullptr) {
        defaultSeparator = '/';
    } else {
        defaultSeparator = '-';
        if (strchr(pattern, '-') == nullptr)
            logError("setFormat separator is invalid,set default separator: - \n");
    }
    defaultTwelveHour = strchr(pattern, 'h') != nullptr;
    defaultDateOrder = dateOrderOrDefault(pattern);
}

void CTime::setFormat(const DirerString& pattern)
{
    setFormat(pattern.c_str());
}

DirerString CTime::getFormat()
{
    return defaultTimeFormat;
}

char CTime::getSeparator()
{
    return defaultSeparator;
}

bool CTime::isTwelveHour()
{
    return defaultTwelveHour;
}

DateOrder CTime::getDateOrder()
{
    return defaultDateOrder;
}

} // namespace Direr
} // namespace Ormix
