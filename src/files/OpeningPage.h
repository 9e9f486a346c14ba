#pragma once

#include "core/Html.h"
#include "files/ServerAnswers.h"

namespace pekova {

/// The id of the element that holds the news.
inline const QString newsPanelId = u"infodiv1"_s;

/// `site` is the address of the maker's web site; without one the page has no links to it.
QString openingPage(const QStringList& recentFiles, const QString& site);
/// What the news panel holds when there is news. Pictures are looked for in `pictureFolder`.
Html newsPanel(const std::vector<NewsItem>& news, const QString& pictureFolder);

} // namespace pekova
