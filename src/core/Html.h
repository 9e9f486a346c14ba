#pragma once

#include "platform/Literals.h"

#include <QStringList>

#include <vector>

namespace pekova {

/// What a page needs beside its body. Every page has styles/page.css and the bridge.
struct PageHead {
    QString title;
    /// Paths below resources/, such as "styles/ribbon.css" and "scripts/ribbon.js". Pages run no other script.
    QStringList styles;
    QStringList scripts;
    QString bodyClass;
    /// Rules that the program works out, such as a paper size. Never a user's text.
    QString css;
};

/// Writes HTML. Texts and attribute values are always escaped; tags and attribute names are literals.
///
/// An element with the attribute data-click, data-double-click or data-right-click sends its value to the window
/// (PageView::clicked), unless it is disabled or has the class "disabled".
class Html {
public:
    struct Attribute {
        const char* name;
        /// With a null value the attribute is left out.
        QString value;
    };
    using Attributes = std::initializer_list<Attribute>;

    /// Closes its element when it goes out of scope.
    class [[nodiscard]] Scope {
    public:
        explicit Scope(Html& html) : html_(html) {}
        Scope(const Scope&) = delete;
        ~Scope() { html_.close(); }

    private:
        Html& html_;
    };

    Html& open(const char* tag, Attributes attributes = {});
    /// Closes the element that was opened last.
    Html& close();
    Scope scope(const char* tag, Attributes attributes = {}) { return Scope(open(tag, attributes)); }
    /// A whole element that holds a text.
    Html& element(const char* tag, const QString& text, Attributes attributes = {});
    /// An element without an end, such as br, col, img or input.
    Html& single(const char* tag, Attributes attributes = {});
    Html& text(const QString& text);
    /// A glyph of the icon font, by its name.
    Html& glyph(const QString& name);
    Html& append(const Html& fragment);

    const QString& markup() const { return markup_; }
    /// The whole document, right to left, with what was written as its body.
    QString page(const PageHead& head = {}) const;

private:
    QString markup_;
    std::vector<const char*> openTags_;
};

/// The value of an attribute that is either there or not, such as checked or disabled.
inline QString flagAttribute(bool on)
{
    return on ? u""_s : QString();
}

} // namespace pekova
