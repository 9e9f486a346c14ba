#include "support/Pages.h"

#include "support/QtInput.h"
#include "widgets/Page.h"

#include <QJsonDocument>
#include <QPointer>
#include <QWebEngineView>

namespace pekova::test {
namespace {

QString quoted(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) + "[0]";
}

/// Gives nothing when the view went away meanwhile.
QVariant run(const QPointer<PageView>& view, const QString& script)
{
    const auto result = std::make_shared<std::optional<QVariant>>();
    view->page()->runJavaScript(script, [result](const QVariant& value) { *result = value; });
    if (!waitUntil([&] { return result->has_value() || !view; }))
        throw std::runtime_error("The page does not answer");
    return result->value_or(QVariant());
}

/// Scrolls to the element, and waits until that was drawn, since the engine aims clicks by what it drew last.
QPoint aimAt(PageView& view, const QString& selector)
{
    const QVariant point = evaluate(view, uR"((() => {
        const element = [...document.querySelectorAll(%1)].find(e => e.getClientRects().length);
        if (!element)
            return null;
        element.scrollIntoViewIfNeeded();
        window.drawn = false;
        window.releasesAwaited = 0;
        window.onmouseup = () => --window.releasesAwaited;
        requestAnimationFrame(() => requestAnimationFrame(() => window.drawn = true));
        const box = element.getBoundingClientRect();
        return [(Math.max(box.left, 0) + Math.min(box.right, innerWidth)) / 2, box.y + box.height / 2];
    })())"_s.arg(quoted(selector)));
    if (point.toList().size() != 2)
        throw std::runtime_error("The page shows no " + selector.toStdString());
    EXPECT_TRUE(waitUntil([&] { return evaluate(view, "window.drawn").toBool(); }));
    return {point.toList()[0].toInt(), point.toList()[1].toInt()};
}

void clickTimes(PageView& view, const QString& selector, Qt::MouseButton button, int times)
{
    const QPoint point = aimAt(view, selector);
    evaluate(view, u"window.releasesAwaited = %1"_s.arg(times));
    QWidget* canvas = view.findChild<QWebEngineView*>()->focusProxy();
    // The engine counts clicks by their times, and QTest leaves a long pause after each release.
    QTest::mouseClick(canvas, button, {}, point);
    if (times == 2) {
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        QTest::mouseClick(canvas, button, {}, point);
    }

    const QPointer<PageView> alive(&view);
    const auto arrived = [&] {
        return !alive || !alive->isReady() || !alive->isEnabled() ||
               run(alive, "window.releasesAwaited || 0").toInt() <= 0;
    };
    EXPECT_TRUE(waitUntil(arrived)) << "The click was lost: " << selector.toStdString();
    // The click's message travels by another way than the answers to scripts.
    letEventsRun(30);
    if (alive && alive->isReady())
        run(alive, "0");
    settle();
}

} // namespace

void waitForPage(PageView& view)
{
    if (!waitUntil([&] { return view.isReady(); }, 60000))
        throw std::runtime_error("This page was never shown: " + view.objectName().toStdString());
}

QVariant evaluate(PageView& view, const QString& script)
{
    waitForPage(view);
    return run(&view, script);
}

QStringList pageTexts(PageView& view, const QString& selector)
{
    return evaluate(view, u"[...document.querySelectorAll(%1)].filter(e => e.getClientRects().length)"
                          ".map(e => e.innerText.trim())"_s.arg(quoted(selector)))
        .toStringList();
}

QString pageText(PageView& view, const QString& selector)
{
    return pageTexts(view, selector).join(u'\n');
}

void clickInPage(PageView& view, const QString& selector, Qt::MouseButton button)
{
    clickTimes(view, selector, button, 1);
}

void doubleClickInPage(PageView& view, const QString& selector)
{
    clickTimes(view, selector, Qt::LeftButton, 2);
}

bool pressInPage(PageView& view, const QString& selector, const std::function<bool()>& whilePressed, int milliseconds)
{
    const QPoint point = aimAt(view, selector);
    QWidget* canvas = view.findChild<QWebEngineView*>()->focusProxy();
    QTest::mousePress(canvas, Qt::LeftButton, {}, point);
    const bool held = waitUntil(whilePressed, milliseconds);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, point);
    settle();
    return held;
}

void clickCommand(PageView& view, const QString& id)
{
    clickInPage(view, u"[data-click=\"%1\"]"_s.arg(QString(id).replace("\\", "\\\\").replace("\"", "\\\"")));
}

} // namespace pekova::test
