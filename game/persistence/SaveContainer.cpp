/*
 * Turns the saved game into JSON text and back, and puts that text in the preference store under
 * one key. Reading runs cheap checks on the raw text first, then parses it, then lets the field
 * reader fill a container that already holds the defaults; the first failure ends it with null.
 * The date functions at the end give the field writer and reader their text form of a time point.
 */
#include "game/persistence/SaveContainer.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <limits>

#include "engine/json/RapidJson.h"

#include "engine/json/JsonLimits.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/SaveJson.h"

namespace game {
namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2200;

// ---- dates ------------------------------------------------------------------------------------

bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
    if (at + count > text.size())
        return false;
    // from_chars stops at the first character that is no digit, so the end check demands exactly
    // `count` characters: "7:" fails for a count of 2. It does accept a minus sign, which is why
    // ParseDateTime also tests hour, minute and second for being below zero.
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
    if (error != std::errc() || end != text.data() + at + count)
        return false;
    at += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

}  // namespace

SaveContainer::SaveContainer(std::string version, Progression::TimePoint now)
    : appVersion(std::move(version)) {
    progression.savedDateTime = now;
}

std::string SaveContainer::ToJson() const {
    rapidjson::StringBuffer buffer;
    save_json::Writer writer(buffer);
    save_json::JsonFieldWriter(writer).Write(*this);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::unique_ptr<SaveContainer> SaveContainer::FromJson(std::string_view text, Progression::TimePoint now,
                                                       std::string* error) {
    // Callers that only need the verdict pass a null `error`, as SaveCopies does.
    auto fail = [error](std::string reason) -> std::unique_ptr<SaveContainer> {
        if (error)
            *error = std::move(reason);
        return nullptr;
    };
    // The length is tested first, so the scans and the copy below work on at most
    // kMaxDocumentBytes.
    if (text.size() > kMaxDocumentBytes) {
        return fail("the document is " + std::to_string(text.size()) + " bytes long, over the limit of " +
                    std::to_string(kMaxDocumentBytes));
    }
    // The in-place parser takes a NUL as the end of its input, so whatever followed one would be
    // dropped unnoticed.
    if (text.find('\0') != std::string_view::npos)
        return fail("the document holds a NUL character");
    if (engine::JsonNestingDepth(text, kMaxDepth) > kMaxDepth) {
        return fail("the document is nested more than " + std::to_string(kMaxDepth) + " levels deep");
    }
    // Parsed in place on a copy: the strings of the document then need no copies of their own.
    // Iteratively, so no input can drive the parser's own recursion.
    std::string buffer(text);
    // The document's strings point into `buffer`, so the buffer must outlive it and stay
    // unchanged. The reader copies strings into the container, which can therefore outlive both.
    rapidjson::Document document;
    document.ParseInsitu<rapidjson::kParseIterativeFlag>(buffer.data());
    if (document.HasParseError()) {
        return fail(std::string("not JSON (") + rapidjson::GetParseError_En(document.GetParseError()) +
                    " at offset " + std::to_string(document.GetErrorOffset()) + ")");
    }
    if (!document.IsObject())
        return fail("the document is not a JSON object");

    // The version starts empty and the save time is `now`; both stay so when the text gives no
    // usable value.
    auto container = std::make_unique<SaveContainer>(std::string(), now);
    save_json::JsonFieldReader reader;
    reader.ReadRoot(document, *container);
    // A failed read may have filled some fields already, so the container is dropped whole.
    if (reader.failed())
        return fail(reader.error());
    return container;
}

void SaveContainer::Save(engine::Prefs& prefs) const {
    prefs.SetString(kStorageKey, ToJson());
}

std::unique_ptr<SaveContainer> SaveContainer::Load(const engine::Prefs& prefs, Progression::TimePoint now,
                                                   std::string* error) {
    return FromJson(prefs.GetString(kStorageKey), now, error);
}

std::string FormatLocalDateTime(Progression::TimePoint time) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the remainder from 0 to 9999999 ticks even for times
    // before 1970. A remainder of 0.123456 s is 1234560 ticks.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto ticks = duration_cast<duration<long long, std::ratio<1, 10'000'000>>>(time - seconds).count();
    const std::time_t whole = system_clock::to_time_t(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    const char sign = offsetMinutes < 0 ? '-' : '+';
    // The sign is printed on its own, so hours and minutes are split from the magnitude: -210
    // minutes gives '-' and 210, printed as "-03:30".
    const int offset = (offsetMinutes < 0 ? -offsetMinutes : offsetMinutes) % (24 * 60);

    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ticks), sign, offset / 60, offset % 60);
    return text;
}

// `*time` is written only on success, so a caller's value survives a text that is refused.
bool ParseDateTime(std::string_view text, Progression::TimePoint* time) {
    using namespace std::chrono;
    std::size_t at = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, second))
        return false;

    long long ticks = 0;  // 100 ns units
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            // Digits past the seventh are read but dropped, and fewer are padded below: ".5"
            // becomes 5000000 ticks, ".123456789" becomes 1234567.
            if (digits < 7)
                ticks = ticks * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0)
            return false;
        for (int i = digits; i < 7; ++i)
            ticks *= 10;
    }

    int offsetMinutes = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int hours, minutes;
        if (!ReadDigits(text, at, 2, hours) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minutes))
            return false;
        // The sign covers hours and minutes alike: "-03:30" is -(3 * 60 + 30) = -210.
        offsetMinutes = sign * (hours * 60 + minutes);
    } else {
        return false;  // a local time without its offset cannot be placed
    }
    // Anything left after the offset makes the whole text invalid.
    if (at != text.size())
        return false;

    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() refuses days such as 30 February. Second 60, a leap second, is let through and
    // rolls into the next minute. The year limits apply to the year as written, before the offset
    // is taken off.
    if (year < kFirstYear || year > kLastYear || !date.ok() || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60)
        return false;
    // Local time is UTC plus the offset, so the offset is subtracted: 07:46 at +01:00 is 06:46
    // UTC.
    const auto utc =
        sys_days(date) + hours(hour) + minutes(minute) + seconds(second) - minutes(offsetMinutes);
    *time = time_point_cast<system_clock::duration>(utc) +
            duration_cast<system_clock::duration>(duration<long long, std::ratio<1, 10'000'000>>(ticks));
    return true;
}

}  // namespace game
