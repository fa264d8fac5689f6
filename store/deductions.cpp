#include "store/deductions.h"

namespace tav {

namespace {

Amount sum(const DeductionRecord& r, int from, int to) {
    Amount total;
    for (int k = from; k <= to; ++k) total += r[k];
    return total;
}

bool anyNonZero(const DeductionRecord& r, int from, int to) {
    for (int k = from; k <= to; ++k)
        if (!r[k].isZero()) return true;
    return false;
}

}  // namespace

void refreshDeductionDigest(DeductionDigest& d, char digit, const DeductionRecord& r) {
    switch (digit) {
        case '1':
            d[1] = r[1];
            d[2] = sum(r, 2, 8);
            d[3] = sum(r, 9, 34);
            d[4] = Amount();
            break;
        case '2':
            d[5] = sum(r, 63, 70);
            d[6] = sum(r, 1, 51);
            d[7] = r[53];
            break;
        case '3':
            d[8] = sum(r, 1, 12);
            d[24] = sum(r, 14, 27);
            break;
        case '4':
            d[10] = r[24];
            for (int k = 1; k <= 6; ++k) d[10 + k] = r[k];
            d[17] = r[7] + sum(r, 8, 22);
            d[18] = Amount();
            break;
        case '7':
            d[28] = sum(r, 12, 18);
            d[32] = sum(r, 46, 48);
            d[33] = r[44];
            break;
        case '8':
            d[29] = sum(r, 15, 23);
            d[30] = sum(r, 24, 26);
            d[31] = sum(r, 13, 14);
            break;
        default: break;
    }
}

void markDeductionPages(Workspace& ws, char digit, const DeductionRecord& r) {
    auto mark = [&ws](int n) { ws.M_REGDEDU[n] = "+"; };
    const Amount zero;
    switch (digit) {
        case '1':
            if (sum(r, 2, 8) > zero) mark(3);
            if (sum(r, 9, 34) > zero) mark(4), mark(5);
            break;
        case '2':
            if (sum(r, 1, 51) > zero) mark(4), mark(5);
            if (sum(r, 63, 70) > zero) mark(5);
            break;
        case '3':
            if (anyNonZero(r, 1, 13)) mark(6);
            if (anyNonZero(r, 14, 27)) mark(2);
            break;
        case '4':
            if (anyNonZero(r, 1, 22)) mark(3);
            break;
        case '5': mark(ws.M_REGTRIBU == "4" ? 7 : 1); break;
        case '6':
            if (anyNonZero(r, 15, 31)) ws.M_RESERCAN = "+";
            break;
        case '7': mark(1); break;
        case '8': mark(2); break;
        default: break;
    }
}

}  // namespace tav
