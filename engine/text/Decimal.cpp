/*
 * Numbers become a digit string plus a point position here, and rounding then works on the decimal
 * digits instead of on binary values. The builders and RoundDecimals finish with Trim wherever
 * they change digits, which keeps the form that IsZero relies on.
 */
#include "engine/text/Decimal.h"

#include <cstdio>
#include <cstdlib>

namespace eng::text::detail {

namespace {

void Trim(Decimal& d) {
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    // Each leading zero dropped moves the point left: "0012" with point 4 becomes "12" with point
    // 2.
    d.point -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

}  // namespace

Decimal FromFloating(double value, int significant) {
    Decimal d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%+.*e", significant - 1, value);
    // "+d.ddddde+XX"
    d.negative = buf[0] == '-';
    const char* p = buf + 1;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    // The exponent form has one digit before its point and 0.digits has none, hence the + 1:
    // 1.5e+00 gives "15" with point 1.
    d.point = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    Trim(d);
    return d;
}

Decimal FromInteger(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating as unsigned also gives the magnitude of the lowest int64_t, which int64_t itself
    // cannot hold.
    const uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

Decimal RoundDecimals(Decimal d, int decimals) {
    if (d.IsZero()) return d;
    // The count of digits that survive: 12.345 has point 2, so two decimals keep 4.
    const int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return d;
    if (keep < 0) {
        d.digits.clear();
        Trim(d);
        return d;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<size_t>(i)] == '9') {
                d.digits[static_cast<size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran off the front, as when 9.96 to one place turns "99" into "00" and then
        // "100" with point 2. With keep at 0 the loop does not run, and 0.6 becomes 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    Trim(d);
    return d;
}

std::string IntegerDigits(const Decimal& d) {
    if (d.point <= 0) return "";
    std::string out = d.digits.substr(0, static_cast<size_t>(d.point));
    out.append(static_cast<size_t>(d.point) - out.size(), '0');
    return out;
}

char FractionDigit(const Decimal& d, int i) {
    const int at = d.point + i;
    if (at < 0 || at >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<size_t>(at)];
}

}  // namespace eng::text::detail
