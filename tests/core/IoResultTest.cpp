// What a file operation's result carries over from a Status.

#include "storage/IoResult.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(ResultFromStatus, CarriesTheFailureOver)
{
    const Status failed(IoError{"web.lst", "read", "Input/output error"});
    const Result<std::string> result(failed);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().file, "web.lst");
    EXPECT_EQ(result.error().action, "read");
    EXPECT_EQ(result.error().reason, "Input/output error");
    EXPECT_FALSE(result.status().ok());
}

// A success has no value to give: a result made from one would be taken for
// a failure with an empty file name and reason, or crash at value().
TEST(ResultFromStatus, RefusesASuccessInEveryBuild)
{
    EXPECT_DEATH((void)Result<std::string>(Status::success()), "a successful Status was taken for a failed Result");
}

}  // namespace
}  // namespace velmora
