#include "platform/Http.h"

#include "support/TestServer.h"
#include "support/Windows.h"

namespace pekova::test {
namespace {

std::optional<QByteArray> fetch(const HttpRequest& request)
{
    QObject owner;
    std::optional<std::optional<QByteArray>> answer;
    httpGet(&owner, request, [&](std::optional<QByteArray> body) { answer.emplace(std::move(body)); });
    EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::nullopt);
}

TEST(HttpTest, OnlyAGoodAnswerInTimeGivesABody)
{
    TestServer server;
    server.serve("/rates", "3.71");
    server.serveCutShort("/cut", "3.71");
    EXPECT_EQ(fetch({server.address() + "/rates?day=1"}), "3.71");
    EXPECT_EQ(fetch({server.address() + "/absent"}), std::nullopt);
    EXPECT_EQ(fetch({server.address() + "/cut"}), std::nullopt);

    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    EXPECT_EQ(
        fetch({.url = u"http://127.0.0.1:%1/"_s.arg(silent.serverPort()), .timeLimit = std::chrono::milliseconds(50)}),
        std::nullopt);
}

} // namespace
} // namespace pekova::test
