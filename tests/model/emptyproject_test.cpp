/*
 * Checks that storing default project settings together with an empty design graph produces
 * exactly the 50 bytes below, so any change in the content, order or length of StoreProject's
 * output for an empty project fails here.
 */
#include "model/designgraph.h"
#include "model/projectfile.h"

#include <gtest/gtest.h>

TEST(EmptyProject, IsTheFiftyBytesOfTheFormat)
{
    CDesignGraph graph;
    const std::string bytes = StoreProject(CProjectSettings {}, graph);
    // The explicit length of 50 is needed because the literal holds zero bytes, and constructing
    // from a bare char pointer would stop at the first of them.
    const std::string expected("\x72\x6A\x0F\x00"
                               "\x00"
                               "\x00"
                               "\x00\x00\x00\x00"
                               "\x07LAYER_0"
                               "\x80\x07\x00\x00"
                               "\x38\x04\x00\x00"
                               "\x25\x25\x26\x00"
                               "\x00\x00\x00\x00"
                               "\x00\x00\x00\x00"
                               "\x01\x00\x00\x00"
                               "\x01\x00\x00\x00"
                               "\xFF\x00\x00\x00",
        50);
    EXPECT_EQ(bytes, expected);
}
