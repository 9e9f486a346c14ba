#pragma once

#include <QColor>
#include <QString>

class QWidget;

/// The look of all three programs. The style sheets know each colour by its name: @accent in the windows' sheet, and
/// var(--accent) in pages.
namespace pekova::theme {

inline constexpr QColor accent{0x1f, 0x6a, 0x87};
inline constexpr QColor accentHover{0x2a, 0x7f, 0xa0};
inline constexpr QColor accentDark{0x17, 0x52, 0x69};
inline constexpr QColor accentSoft{0xe3, 0xf0, 0xf6};
inline constexpr QColor selection{0xc4, 0xe1, 0xf2};
/// A button that stays down.
inline constexpr QColor active{0xd9, 0x6f, 0x13};

inline constexpr QColor window{0xf4, 0xf6, 0xf8};
inline constexpr QColor surface{0xff, 0xff, 0xff};
inline constexpr QColor stripe{234, 241, 249};
inline constexpr QColor header{0xe6, 0xec, 0xf1};
inline constexpr QColor border{0xc3, 0xcd, 0xd6};
inline constexpr QColor gridLine{0xdf, 0xe5, 0xea};
/// The background of a task pane, and of its buttons under the mouse.
inline constexpr QColor pane{0x24, 0x37, 0x42};
inline constexpr QColor paneHover{0x37, 0x51, 0x60};
inline constexpr QColor paneText{0xe9, 0xf0, 0xf4};

inline constexpr QColor text{0x1c, 0x28, 0x30};
inline constexpr QColor mutedText{0x5b, 0x6b, 0x77};
inline constexpr QColor disabledText{0x9a, 0xa6, 0xaf};

inline constexpr QColor income{0x1e, 0x7d, 0x46};
inline constexpr QColor incomeSoft{0xe1, 0xf4, 0xe7};
inline constexpr QColor expense{0xc0, 0x39, 0x2f};
inline constexpr QColor expenseSoft{0xfc, 0xe7, 0xe5};
inline constexpr QColor warning{0xc7, 0x7c, 0x02};
inline constexpr QColor warningSoft{0xff, 0xf5, 0xd6};

inline constexpr int fontPixels = 14;
inline constexpr int spacing = 8;
inline constexpr int margin = 18;

/// Gives the application its style, font, palette and style sheet.
void apply();
/// The colours as a page's CSS variables.
QString pageVariables();
/// Picks a widget's rule in the style sheet. Labels: "title", "heading", "muted", "error", "notice". Buttons:
/// "primary", "green", "red", "flat", "link". Frames: "card", "separator".
void setLook(QWidget* widget, const char* look);

} // namespace pekova::theme
