#include "core/Html.h"

namespace pekova {

Html& Html::open(const char* tag, Attributes attributes)
{
    openTags_.push_back(tag);
    return single(tag, attributes);
}

Html& Html::close()
{
    markup_.append(u"</").append(QLatin1StringView(openTags_.back())).append(u'>');
    openTags_.pop_back();
    return *this;
}

Html& Html::element(const char* tag, const QString& content, Attributes attributes)
{
    return open(tag, attributes).text(content).close();
}

Html& Html::single(const char* tag, Attributes attributes)
{
    markup_.append(u'<').append(QLatin1StringView(tag));
    for (const auto& [name, value] : attributes) {
        if (value.isNull())
            continue;
        markup_.append(u' ').append(QLatin1StringView(name)).append(u"=\"");
        text(value);
        markup_.append(u'"');
    }
    markup_.append(u'>');
    return *this;
}

Html& Html::text(const QString& text)
{
    const auto special = [](QChar c) { return c == u'<' || c == u'>' || c == u'&' || c == u'"'; };
    if (std::ranges::any_of(text, special))
        markup_.append(text.toHtmlEscaped());
    else
        markup_.append(text);
    return *this;
}

Html& Html::glyph(const QString& name)
{
    return element("i", {}, {{"class", u"glyph"_s}, {"data-glyph", name}});
}

Html& Html::append(const Html& fragment)
{
    markup_.append(fragment.markup_);
    return *this;
}

QString Html::page(const PageHead& head) const
{
    Html page;
    page.markup_.reserve(markup_.size() + 2048);
    page.markup_.append(u"<!DOCTYPE html>");
    page.open("html", {{"lang", "he"}, {"dir", "rtl"}}).open("head").single("meta", {{"charset", "utf-8"}});
    page.single("meta", {{"http-equiv", "Content-Security-Policy"},
                         {"content", "default-src pekova:; style-src pekova: 'unsafe-inline'; img-src pekova: data:"}});
    page.element("title", head.title);
    for (const QString& style : QStringList{"styles/theme.css", "styles/page.css"} + head.styles)
        page.single("link", {{"rel", "stylesheet"}, {"href", u'/' + style}});
    page.open("style").markup_.append(QString(head.css).remove(u'<'));
    page.close();
    for (const QString& script : QStringList{"scripts/bridge.js"} + head.scripts)
        page.element("script", {}, {{"src", u'/' + script}, {"defer", flagAttribute(true)}});
    page.close().open("body", {{"class", head.bodyClass}});
    page.single("input", {{"type", "hidden"}, {"id", "theID"}});
    page.single("input", {{"type", "button"}, {"style", "display: none"}, {"id", "notifier"}});
    page.append(*this).close().close();
    return std::move(page.markup_);
}

} // namespace pekova
