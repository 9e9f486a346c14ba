#pragma once

#include "support/Windows.h"
#include "widgets/PageView.h"

/// Reading and clicking the pages of shown windows. Each helper first waits for the page; elements are named by CSS
/// selectors.
namespace pekova::test {

void waitForPage(PageView& view);
QVariant evaluate(PageView& view, const QString& script);
/// The text of each element that the selector finds and the page shows.
QStringList pageTexts(PageView& view, const QString& selector);
QString pageText(PageView& view, const QString& selector = "body");

/// Clicks with the mouse, and returns when the window has handled the click.
void clickInPage(PageView& view, const QString& selector, Qt::MouseButton button = Qt::LeftButton);
void doubleClickInPage(PageView& view, const QString& selector);
/// Presses the mouse button over the element and, once the condition holds, lets it go. False when it never held.
bool pressInPage(PageView& view, const QString& selector, const std::function<bool()>& whilePressed,
                 int milliseconds = 20000);
/// Clicks the element whose data-click is the id.
void clickCommand(PageView& view, const QString& id);

} // namespace pekova::test
