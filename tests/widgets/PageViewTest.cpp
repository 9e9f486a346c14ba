#include "support/Pages.h"
#include "widgets/Page.h"

#include <QTcpServer>
#include <QTimer>
#include <QWebEngineLoadingInfo>

#include <csignal>

namespace pekova::test {
namespace {

using testing::ElementsAre;

class PageViewTest : public testing::Test {
protected:
    PageViewTest()
    {
        QObject::connect(&view, &PageView::clicked, [this](const QString& id) { clicks << id; });
        showWindow(view);
    }

    PageView view{"wb"};
    QStringList clicks;
};

TEST_F(PageViewTest, ClicksArriveOneByOneInOrder)
{
    Html html;
    html.open("div", {{"data-click", "first"}}).glyph("savings").text("ראשון").close();
    html.element("div", "כבוי", {{"data-click", "off"}, {"class", "disabled"}});
    html.element("div", "כפול", {{"id", "twice"}, {"data-double-click", "double"}, {"data-right-click", "right"}});
    view.setPage(html.page());

    clickCommand(view, "first");
    clickCommand(view, "off");
    doubleClickInPage(view, "#twice");
    clickInPage(view, "#twice", Qt::RightButton);
    EXPECT_THAT(clicks, ElementsAre("first", "double", "right"));
    screenshot(view, "page");

    clicks.clear();
    evaluate(view, "event_handler('a'); event_handler('b')");
    EXPECT_TRUE(waitUntil([&] { return clicks.size() == 2; }));
    EXPECT_THAT(clicks, ElementsAre("a", "b"));
}

TEST_F(PageViewTest, AUsersTextStaysText)
{
    const QString text = "<img src=x onerror=\"event_handler('x')\"> בע\"מ &amp; </script>";
    view.setPage(Html().element("p", text, {{"id", "shown"}, {"data-click", text}}).page({.title = text}));
    view.setContent("shown", Html().element("b", text));
    clickCommand(view, text);
    EXPECT_EQ(pageText(view, "#shown b"), text);
    EXPECT_THAT(clicks, ElementsAre(text));
}

TEST_F(PageViewTest, ALargePageLoadsAndKeepsItsPlaceWhenWrittenAgain)
{
    Html html;
    for (int row = 0; row < 3000; ++row)
        html.element("p", QString::number(row), {{"data-click", QString::number(row)}, {"title", QString(500, u'א')}});
    view.setPage(html.page());
    clickCommand(view, "2999");
    const int place = evaluate(view, "scrollY").toInt();
    ASSERT_GT(place, 0);

    view.setPage(Html().text("overtaken").page(), PageView::Scroll::ToStart);
    view.setPage(html.page(), PageView::Scroll::Keep);
    EXPECT_EQ(pageTexts(view, "p").size(), 3000);
    EXPECT_EQ(evaluate(view, "scrollY").toInt(), place);
    view.setPage(html.page());
    EXPECT_EQ(evaluate(view, "scrollY").toInt(), 0);
}

TEST_F(PageViewTest, APageWrittenWhileTheLastOneLoadsIsShownAndAnswers)
{
    for (const int rows : {10, 30, 100, 1000}) {
        Html earlier;
        for (int row = 0; row < rows; ++row)
            earlier.element("p", QString::number(row));
        view.setPage(Html().text("ריק").page());
        waitForPage(view);
        // The engine has begun to show the earlier page and is still reading it.
        bool written = false;
        const auto connection = QObject::connect(view.page(), &QWebEnginePage::urlChanged, [&] {
            if (!std::exchange(written, true))
                view.setPage(Html().element("p", "אחרון", {{"data-click", "last"}}).page());
        });
        view.setPage(earlier.page());
        const bool ready = waitUntil([&] { return view.isReady(); }, 5000);
        QObject::disconnect(connection);
        ASSERT_TRUE(ready) << rows << " rows";
        EXPECT_EQ(pageText(view, "p"), "אחרון");
    }
    clickCommand(view, "last");
    EXPECT_THAT(clicks, ElementsAre("last"));
}

TEST_F(PageViewTest, APageWhoseProcessDiedIsReportedAndCanBeShownAgain)
{
    view.setPage(Html().text("ראשון").page());
    waitForPage(view);
    bool failed = false;
    QObject::connect(&view, &PageView::failed, [&] { failed = true; });
    const auto renderer = pid_t(view.page()->renderProcessPid());
    ASSERT_GT(renderer, 0);
    kill(renderer, SIGKILL);
    EXPECT_TRUE(waitUntil([&] { return failed; }));

    view.setPage(Html().element("p", "שני", {{"data-click", "again"}}).page());
    clickCommand(view, "again");
    EXPECT_THAT(clicks, ElementsAre("again"));
}

TEST_F(PageViewTest, APageReachesNoNetwork)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = u"http://127.0.0.1:%1/"_s.arg(server.serverPort());
    QUrl followed;
    QObject::connect(&view, &PageView::linkClicked, [&](const QUrl& url) { followed = url; });

    view.setPage(Html().single("img", {{"src", address}}).element("a", "קישור", {{"href", address}}).page());
    clickInPage(view, "a");
    EXPECT_TRUE(waitUntil([&] { return followed == QUrl(address); }));
    EXPECT_EQ(pageText(view), "קישור");
    EXPECT_FALSE(server.hasPendingConnections());
}

} // namespace
} // namespace pekova::test
