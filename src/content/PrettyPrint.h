#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Localization.h"

namespace fl {

// Short display strings for numbers and durations, and the localised text lookup windows use.
// Large numbers become a mantissa below 1000 plus a suffix per power of 1000; the suffixes come
// from the localisation ("exp3", "exp6", ...) so each language picks its own letters. Output never
// depends on the process locale: the decimal point is always ".".
class PrettyPrint {
public:
    struct TimeInfo {
        int Days = 0;
        int Hours = 0;
        int Minutes = 0;
        int Seconds = 0;

        TimeInfo() = default;
        // Seconds round up to whole seconds. NaN counts as 0 and durations beyond the int range
        // saturate, so a broken timer shows a wrong number rather than corrupting the split.
        explicit TimeInfo(float seconds);
    };

    // Keeps `localization` (it must outlive its use here) and reads the suffixes for its
    // current language.
    static void Init(Localization& localization);
    // Re-reads the suffixes, for after a language change.
    static void UpdateLocalization();
    // The current language's text for `token`, or `token` itself. Before Init there are no
    // tables, so every token reads as itself.
    static std::string ToLocalized(std::string_view token);

    // (mantissa, exp) with value = mantissa * 1000^exp and mantissa < 1000 for exp > 0.
    static std::pair<double, int> GetMantissaAndExp(double value);

    // Mantissa written with a .NET-style digit pattern ("0.##", "0.00", "#,##0"): 0 and #
    // placeholders, one ".", "," grouping in the integer digits, literal text before or after the
    // digits; halves round away from zero. A suffixed mantissa is padded to at least four
    // characters ("1.00K", "12.0K") so the counter does not jitter.
    static std::string ToFormattedString(float value, std::string_view format);
    // Whole-number mantissa plus suffix ("1K"). A mantissa that fits no int (NaN, infinity, or a
    // huge negative value) is written as the most negative int.
    static std::string ToFormattedRoundedString(double value);

    static TimeInfo ToTimeInfo(float timeInSeconds) { return TimeInfo(timeInSeconds); }
    static std::string ToTimeStr(float timeInSeconds, int maxValuesCount, bool printZeros, bool printSuffix);
    // Days, hours, minutes, seconds, colon-separated ("1:0:0") or with localised unit suffixes
    // ("1DD 1HH"); at most maxValuesCount units (0 or less: no limit).
    static std::string ToTimeStr(const TimeInfo& time, int maxValuesCount, bool printZeros, bool printSuffix);

    // The pattern formatter on its own (no suffix handling).
    static std::string FormatNumber(double value, std::string_view format);

private:
    static std::string Suffix(int exp);

    static inline Localization* _localization = nullptr;
    static inline std::vector<std::string> _localizedPrefixes;
};

}  // namespace fl
