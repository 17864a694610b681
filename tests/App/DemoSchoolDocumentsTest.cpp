/*
 * Checks what the demo school serves behind its addresses, not just that they answer. One test
 * asks the engine for the resource list, downloads each row's file and compares media type, title
 * and inner marks with the row; the other fetches three fixed pictures and reads their headers.
 * Both go through the ask and server of the base fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "App/DemoSchoolAsking.h"
#include "Platform/Graphics/ImageHeader.h"
#include "Platform/Http/ReplyJudging.h"
#include "Platform/Http/HttpSessionManager.h"
#include "Platform/UIKit/PdfPageText.h"

namespace {

const char* const kWordType = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

class DemoSchoolDocumentsTest : public DemoSchoolAsking {};

}  // namespace

TEST_F(DemoSchoolDocumentsTest, ServesEachStudyDocumentAsAFileOfItsKindWithItsTitle) {
    auto answer = ask([](KAVOEngine& e, Done d) {
        e.gainStudentResourceListFromClassAndSubscriptionWithTimeStamp(
            kCode, kSchool, kUser, "1", "", "", "", "1", "1", "100", kLater, listDone(d), ignored());
    });
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->payload.isArray());
    // The loop below would pass on an empty list, so this floor makes sure there are files to
    // check.
    ASSERT_GT(answer->payload.count(), 10u);
    HttpSessionManager http;
    for (const Value& row : answer->payload.array()) {
        std::string name = row["ResourceName"].string();
        std::string extension = row["ResourceExtension"].string();
        SCOPED_TRACE(name + "." + extension);
        HttpResponse file = http.synchronousGET(row["ResourceUrl"].string());
        ASSERT_EQ(file.status, 200);
        if (extension == "pdf") {
            EXPECT_EQ(mediaTypeOf(file.contentType), "application/pdf");
            auto read = readPdfPage(file.body);
            ASSERT_TRUE(read) << "a PDF poppler opens";
            EXPECT_EQ(read->title, name);
            ASSERT_GE(read->lines.size(), 2u) << "its title and a paragraph";
            EXPECT_EQ(read->lines[0], name);
        } else if (extension == "docx") {
            EXPECT_EQ(mediaTypeOf(file.contentType), kWordType);
            EXPECT_TRUE(file.body.starts_with("PK\x03\x04")) << "a zip, as a Word document is";
            EXPECT_NE(file.body.find("word/document.xml"), std::string::npos);
            // The title is looked for in the raw bytes of the zip, so it is found only while
            // word/document.xml is stored uncompressed and the title sits in a single text run.
            EXPECT_NE(file.body.find("<w:t>" + name + "</w:t>"), std::string::npos);
        } else {
            // What is neither pdf nor docx has to be mp3, so a new kind of file fails here until
            // it gets a branch.
            EXPECT_EQ(extension, "mp3");
            EXPECT_EQ(mediaTypeOf(file.contentType), "audio/mpeg");
        }
    }
}

TEST_F(DemoSchoolDocumentsTest, ServesTheChatsPortraitsAndATeachersPictureLargeEnoughToDrawOn) {
    const struct Case {
        const char* path;
        int smallestSide;
    } cases[] = {
        {"/imserver/images/System_Message.png", 40},
        {"/imserver/images/Default_Group_Portrait.png", 40},
        // A board as wide as the screen, at least.
        {"/images/homework.png", 320},
    };
    HttpSessionManager http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResponse picture = http.synchronousGET(server.url(c.path));
        ASSERT_EQ(picture.status, 200);
        EXPECT_EQ(mediaTypeOf(picture.contentType), "image/png");
        auto header = readImageHeader(picture.body);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->format, ImageHeader::Format::png);
        // The shorter side counts: 640 by 300 would fail a floor of 320.
        EXPECT_GE(std::min(header->width, header->height), c.smallestSide);
    }
}
