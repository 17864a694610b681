/*
 * Checks that request models start with no field set, and that one wrapped in a Value is recovered
 * by its type as the same object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Models/RequestModels.h"
#include "Platform/Foundation/Value.h"

TEST(RequestModelsTest, HoldersStartEmptyAndTravelAsCommandInputs) {
    auto collect = std::make_shared<CollectRequestModel>();
    // Tests whether fields are set, not what they hold: a fileType of "" would already count as
    // present.
    EXPECT_FALSE(collect->code || collect->from || collect->fileId || collect->fileType || collect->method);

    collect->fileId = "42";
    collect->fileType = "";
    collect->method = 0;
    Value input = collect;
    auto received = input.objectAs<CollectRequestModel>();
    ASSERT_EQ(received, collect);
    EXPECT_EQ(received->className(), "CollectRequestModel");
    EXPECT_EQ(received->fileId, "42");
    // An empty text is a value: the engine tells it apart from a field never set.
    EXPECT_EQ(received->fileType, "");
    EXPECT_EQ(received->method, 0);
    EXPECT_FALSE(received->code.has_value());

    Value praise = std::make_shared<PraiseRequestModel>();
    // Asking for another model's type gives null, not a miscast object.
    EXPECT_EQ(praise.objectAs<CollectRequestModel>(), nullptr);
    EXPECT_EQ(praise.objectAs<PraiseRequestModel>()->className(), "PraiseRequestModel");
}
