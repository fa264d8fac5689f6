// The layouts of the certificate sections and what each model asks.
#include <gtest/gtest.h>

#include "store/notes_sections.h"

namespace tav::notes {
namespace {

TEST(CertificateSections, RecordOneKeepsEveryFieldAtItsPositions) {
    const Certificate c{"4", "LA LAGUNA", "15-07-18", "  1", " 12", "EL DIA", "01-06-18", "02-06-18", "2",
                        " 10", " 60", "  3", " 30", " 75"};
    const std::string record = certificateRecord(c);
    ASSERT_EQ(static_cast<int>(record.size()), kCertificateRecordWidth);
    EXPECT_EQ(record,
              "4LA LAGUNA      15-07-18  1 12EL DIA         01-06-1802-06-182 10 60  3 30 75");
    const Certificate back = readCertificate(record);
    EXPECT_EQ(certificateRecord(back), record);
    EXPECT_EQ(back.newspaper, "EL DIA         ");
    EXPECT_EQ(back.approvedShare, " 75");
    // A short record reads blank where it ends.
    EXPECT_EQ(readCertificate("1PLACE").signedOn, "        ");
}

TEST(CertificateSections, MeetingDateReplacesOnlyItsPositions) {
    EXPECT_EQ(meetingRecord("", "30-06-18"), std::string(17, ' ') + "30-06-18" + std::string(53, ' '));
    const std::string stored = std::string(17, 'x') + "01-01-18" + std::string(53, 'y');
    EXPECT_EQ(meetingRecord(stored, "30-06-18"), std::string(17, 'x') + "30-06-18" + std::string(53, 'y'));
    EXPECT_EQ(meetingDate(stored), "01-01-18");
}

TEST(CertificateSections, WhatEachModelAsksAndWrites) {
    struct Case {
        char model;
        bool universal, notice, publicCall, limitedCall, sole, audit;
        int records;
    } cases[] = {
        {'1', true, false, false, false, false, false, 3}, {'2', true, false, false, false, false, true, 3},
        {'3', false, true, true, false, false, false, 5},  {'4', false, true, true, false, false, true, 5},
        {'5', false, true, false, true, false, false, 4},  {'6', false, true, false, true, false, true, 4},
        {'7', false, false, false, false, true, false, 3}, {'8', false, false, false, false, true, true, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(universalMeeting(c.model), c.universal) << c.model;
        EXPECT_EQ(calledByNotice(c.model), c.notice) << c.model;
        EXPECT_EQ(publicCompanyCall(c.model), c.publicCall) << c.model;
        EXPECT_EQ(limitedCompanyCall(c.model), c.limitedCall) << c.model;
        EXPECT_EQ(soleShareholder(c.model), c.sole) << c.model;
        EXPECT_EQ(audited(c.model), c.audit) << c.model;
        EXPECT_EQ(certificateRecords(c.model), c.records) << c.model;
    }
    EXPECT_EQ(threeCharNumber(7), "  7");
    EXPECT_EQ(threeCharNumber(100), "100");
}

}  // namespace
}  // namespace tav::notes
