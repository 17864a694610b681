/*
 * Formats and parses dates with an ICU formatter built from three settings: pattern, time zone and
 * locale. Changing a setting goes through rebuild(), which makes the ICU formatter anew; if that
 * fails, none is held, and writing gives the empty text and reading no date. Reading first tries
 * the formatter's own zone strictly, then falls back to a GMT reading to recognise a wall-clock
 * time that the zone skips. Both ways end in readDate(), which applies the clock's range.
 */
#include "Platform/Foundation/DateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include "Platform/Foundation/IcuSupport.h"

// Kept out of the header so that its users need no ICU headers. The destructor and the moves are
// defaulted in this file because unique_ptr needs the complete type to delete it.
struct DateFormatter::Engine {
    // Null when the pattern is not valid.
    std::unique_ptr<icu::SimpleDateFormat> format;
};

namespace {

std::unique_ptr<icu::SimpleDateFormat> makeFormat(std::string_view pattern,
                                                  std::unique_ptr<icu::TimeZone> zone, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), makeIcuLocale(locale), status);
    if (U_FAILURE(status)) return nullptr;
    // getCalendar() gives only a const calendar, so a clone is changed and handed back; the adopt
    // calls take ownership, hence release(). The zone is kept in the calendar, so it is set on the
    // one just adopted.
    std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
    // Without this ICU takes the last occurrence of a time that a clock change repeats.
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    format->adoptCalendar(calendar.release());
    format->adoptTimeZone(zone.release());
    // A lenient formatter would read February 30 as a day in March. Strictness also makes a
    // skipped time fail to parse, which dateFromString() needs to reach its second reading.
    format->setLenient(false);
    return format;
}

std::optional<UDate> parseWhole(const icu::SimpleDateFormat& format, const icu::UnicodeString& text) {
    icu::ParsePosition position(0);
    UDate result = format.parse(text, position);
    // ICU stops without an error once the pattern is satisfied: with "yyyy-MM-dd", the text
    // "2016-03-01x" ends at index 10 of 11 and is refused here.
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length()) return std::nullopt;
    return result;
}

// Reads the wall-clock fields of `gmtInstant` (as a GMT reading of the text gave them) as a time in
// `zone`, rolling a time that the zone skips forward by the gap.
UDate wallTimeInZone(UDate gmtInstant, const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar gmt(*icu::TimeZone::getGMT(), status);
    // Left lenient, unlike the formatter's calendar, so a skipped time is resolved instead of
    // refused: it is taken with the offset before the change.
    icu::GregorianCalendar local(zone, status);
    if (U_FAILURE(status)) return gmtInstant;
    gmt.setTime(gmtInstant, status);
    // A new calendar holds the current time; clearing it leaves only the copied fields to decide
    // the result.
    local.clear();
    // The era goes along because years count within it: 1 BC and AD 1 both have the year 1.
    for (auto field : {UCAL_ERA, UCAL_YEAR, UCAL_MONTH, UCAL_DATE, UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND,
                       UCAL_MILLISECOND}) {
        local.set(field, gmt.get(field, status));
    }
    UDate result = local.getTime(status);
    // ICU calls do nothing once the status has failed, so one check covers the whole copy.
    return U_SUCCESS(status) ? result : gmtInstant;
}

// A text names a time as any outside source does: one past the clock's range is no date.
std::optional<Date> readDate(UDate milliseconds) {
    // UDate is a double, so the division keeps the fraction: 1500 milliseconds become 1.5 seconds.
    return Date::fromTimeIntervalSince1970(milliseconds / 1000);
}

}  // namespace

DateFormatter::DateFormatter(std::string_view dateFormat)
    : DateFormatter(dateFormat, TimeZone::defaultTimeZone(), Locale::currentLocale()) {}

DateFormatter::DateFormatter(std::string_view dateFormat, const TimeZone& zone, const Locale& locale)
    : dateFormat_(dateFormat), timeZone_(zone), locale_(locale), engine_(std::make_unique<Engine>()) {
    rebuild();
}

DateFormatter::~DateFormatter() = default;

// The engine cannot be shared or copied through its unique_ptr, so a copy builds its own from the
// settings.
DateFormatter::DateFormatter(const DateFormatter& other)
    : DateFormatter(other.dateFormat_, other.timeZone_, other.locale_) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    // The temporary selects the move assignment, so this does not call itself.
    if (this != &other) *this = DateFormatter(other);
    return *this;
}

DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

void DateFormatter::setDateFormat(std::string_view dateFormat) {
    dateFormat_ = dateFormat;
    rebuild();
}

void DateFormatter::setTimeZone(const TimeZone& zone) {
    timeZone_ = zone;
    rebuild();
}

void DateFormatter::setLocale(const Locale& locale) {
    locale_ = locale;
    rebuild();
}

void DateFormatter::rebuild() {
    // A moved-from formatter has no engine; using a setter gives it one again.
    if (!engine_) engine_ = std::make_unique<Engine>();
    engine_->format = makeFormat(dateFormat_, makeIcuTimeZone(timeZone_), locale_);
}

std::string DateFormatter::stringFromDate(Date date) const {
    if (!engine_ || !engine_->format) return {};
    icu::UnicodeString out;
    icu::FieldPosition ignored;
    UErrorCode status = U_ZERO_ERROR;
    engine_->format->format(toUDate(date), out, ignored, status);
    return U_SUCCESS(status) ? toUtf8(out) : std::string();
}

std::optional<Date> DateFormatter::dateFromString(std::string_view text) const {
    if (!engine_ || !engine_->format) return std::nullopt;
    icu::UnicodeString unicodeText = toUnicode(text);
    if (auto instant = parseWhole(*engine_->format, unicodeText)) return readDate(*instant);

    // The text may name a wall-clock time that the zone skips. If it reads in GMT, which skips
    // nothing, its fields are valid and the zone was the obstacle.
    std::unique_ptr<icu::SimpleDateFormat> inGmt(engine_->format->clone());
    // The zone is changed on a clone, so the formatter keeps its own for later calls and for the
    // conversion below.
    inGmt->setTimeZone(*icu::TimeZone::getGMT());
    auto gmtInstant = parseWhole(*inGmt, unicodeText);
    if (!gmtInstant) return std::nullopt;
    return readDate(wallTimeInZone(*gmtInstant, engine_->format->getTimeZone()));
}

// Builds an ICU formatter on each call; for many dates, keep one DateFormatter instead.
std::string formatDate(Date date, std::string_view dateFormat) {
    return DateFormatter(dateFormat).stringFromDate(date);
}

std::optional<Date> parseDate(std::string_view text, std::string_view dateFormat) {
    return DateFormatter(dateFormat).dateFromString(text);
}
